/*
 * Runs one message from pop to close. EnterAnimation clears what the last message left running,
 * sets up the button and the closed bubble, and hands the text to SetMessage, which starts the
 * typing coroutine while tweens open the bubble. The coroutine grows TempString and copies it to
 * the label; unless told to keep the bubble up, it then calls ExitAnimation.
 */
#include "ui/message_box.h"

#include <utility>

#include "engine/engine.h"
#include "engine/node_tweens.h"
#include "engine/sprite.h"
#include "engine/touch_area.h"
#include "engine/ui.h"
#include "toolkit/extension_method.h"
#include "toolkit/voice.h"
#include "engine/property_tweens.h"
#include "ui/custom_button.h"

namespace {

constexpr float kPopSeconds = 0.15f;
constexpr float kPunchSeconds = 0.2f;
constexpr eng::Vec3 kPunch{0.2f, 0, 0};
constexpr int kPunchVibrato = 10;
constexpr float kPunchElasticity = 1;
constexpr eng::Vec3 kClosedScale{0, 1, 1};
constexpr eng::Vec3 kOpenScale{1, 1, 1};
constexpr float kBeforeTyping = 0.28f;
constexpr float kBeforeClosing = 2;

// Bytes of the UTF-8 character starting with `lead`, so a character is never shown half-typed.
std::size_t characterLength(unsigned char lead) {
  // Tested from the highest bound down, since a four-byte lead also passes the lower ones. ASCII
  // and continuation bytes count as one, so the typing loop moves on whatever the byte.
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

void MessageBox::EnterAnimation(std::string Messages, bool use_NextBtn, std::function<void()> newaction) {
  // An earlier message may still be waiting to close; left running, it would call ExitAnimation on
  // this one.
  StopAllCoroutines();
  if (auto* next = NextBtn.get()) {
    if (use_NextBtn) {
      if (auto* area = Larkspur::ExtensionMethod::Get2DCollider(*next)) area->setEnabled(true);
      next->SetActive(true);
      if (auto* button = CustumBtn.get()) button->action = std::move(newaction);
    } else {
      next->SetActive(false);
    }
  }
  if (auto* block = UiBlock.get()) block->SetActive(true);
  stopBubbleTweens();
  auto* bubble = MessagePopUp.get();
  if (bubble) bubble->setLocalScale(kClosedScale);
  if (auto* picture = Spr_MessagePopUp.get()) picture->color.a = 0;

  SetMessage(std::move(Messages), use_NextBtn);

  if (!bubble) return;
  bubble->SetActive(true);
  if (auto* picture = Spr_MessagePopUp.get()) eng::FadeTo(*picture, 1, kPopSeconds);
  // The punch waits for the pop to end, as both work on the bubble's scale.
  eng::DOScale(*bubble, kOpenScale, kPopSeconds).OnComplete([target = eng::Ref<eng::GameObject>(bubble)] {
    if (auto* popped = target.get()) eng::DOPunchScale(*popped, kPunch, kPunchSeconds, kPunchVibrato, kPunchElasticity);
  });
}

void MessageBox::ExitAnimation() {
  if (auto* next = NextBtn.get()) next->SetActive(false);
  StopAllCoroutines();
  stopBubbleTweens();
  if (auto* picture = Spr_MessagePopUp.get()) eng::FadeTo(*picture, 0, kPopSeconds);
  auto* bubble = MessagePopUp.get();
  if (!bubble) return;
  // UiBlock and the bubble stay active until the shrink has finished, 0.15 s later.
  eng::DOScale(*bubble, kClosedScale, kPopSeconds)
      .OnComplete([target = eng::Ref<eng::GameObject>(bubble), block = UiBlock] {
        if (auto* blocker = block.get()) blocker->SetActive(false);
        if (auto* closed = target.get()) closed->SetActive(false);
      });
}

void MessageBox::SetMessage(std::string MessagesSend, bool CheckToOff) {
  // The whole message is read aloud as its letters start to appear.
  Larkspur::Voice::Say(MessagesSend);
  TempString.clear();
  showText();
  StartCoroutine(typing(eng::Ref<MessageBox>(this), std::move(MessagesSend), CheckToOff));
}

// The text is taken by value because the coroutine outlives the SetMessage call that started it.
eng::Sequence MessageBox::typing(eng::Ref<MessageBox> self, std::string text, bool CheckToOff) {
  co_await eng::WaitGame(kBeforeTyping);
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = characterLength(static_cast<unsigned char>(text[at]));
    co_await eng::WaitGame(self->TypingSpeed);
    // For "é!" (three bytes) `at` goes 0, 2, 3, giving two typed steps. If the text ends in a
    // cut-off character, append stops at the end of the string.
    self->TempString.append(text, at, length);
    self->showText();
    at += length;
  }
  if (CheckToOff) co_return;
  co_await eng::WaitGame(kBeforeClosing);
  self->ExitAnimation();
}

void MessageBox::showText() {
  if (auto* label = TextArea.get()) label->text = TempString;
}

void MessageBox::stopBubbleTweens() {
  if (auto* bubble = MessagePopUp.get()) eng::DOKill(*bubble);
  if (auto* picture = Spr_MessagePopUp.get()) eng::Engine::current().tweens().Kill(picture);
}
