#pragma once
// The speech bubble in which the game talks to the child: it pops open, types its text one
// character at a time, then closes by itself or waits for its Next button.
#include <functional>
#include <string>

#include "engine/object.h"
#include "engine/ref.h"
#include "engine/sequence.h"
#include "toolkit/singleton.h"

namespace eng {
class Label;
class SpriteRenderer;
}  // namespace eng

class CustomButton;

// Lives on an object of its own: the typing must keep running while the bubble is hidden at
// the start of an entry. All waits and tweens count game time.
class MessageBox : public Larkspur::Singleton<MessageBox> {
 public:
  eng::Ref<eng::GameObject> MessagePopUp;
  eng::Ref<eng::SpriteRenderer> Spr_MessagePopUp;
  eng::Ref<eng::Label> TextArea;
  std::string TempString;
  float TypingSpeed = 0.05f;  // seconds per character
  eng::Ref<eng::GameObject> UiBlock;
  eng::Ref<CustomButton> CustumBtn;
  eng::Ref<eng::GameObject> NextBtn;

  // With use_NextBtn the bubble stays up after typing until the Next button runs newaction;
  // without it the bubble closes 2 s after the last character.
  void EnterAnimation(std::string Messages, bool use_NextBtn, std::function<void()> newaction);
  void ExitAnimation();
  // Restarts the typing with a new text; CheckToOff keeps the bubble up after it.
  void SetMessage(std::string MessagesSend, bool CheckToOff);

 private:
  static eng::Sequence typing(eng::Ref<MessageBox> self, std::string text, bool CheckToOff);
  void showText();
  // Stops the bubble's running pop or close, so an old close cannot hide a new message.
  void stopBubbleTweens();
};
