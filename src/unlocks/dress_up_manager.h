#pragma once
// The dress-up room: the keeper's dress, hair and hat and the stall's table. Each category
// remembers its chosen option number (from 1) in its key ("Item1" dress, "Item2" hair,
// "Item3" hat, "Item4" table), shows that option's look and marks its button as pressed.
// Every scene with a manager shows the stored look when it starts; a scene without the
// buttons or the tabs (the delivery and eating scenes) leaves those arrays empty, and a
// category without looks is not shown there at all.
// Which options may be chosen is the lock overlays' business; the manager tests no lock.
// Reached through Larkspur::Singleton<DressUpManager>::Instance().
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/popup_animator.h"
#include "engine/ref.h"
#include "toolkit/singleton.h"

namespace eng {
class Button;
}

class DressUpManager : public Larkspur::Singleton<DressUpManager> {
 public:
  using Buttons = std::vector<eng::Ref<eng::Button>>;
  using Looks = std::vector<eng::Ref<eng::GameObject>>;

  eng::Color normalColor{1, 1, 1, 1};
  eng::Color pressColor{1, 1, 1, 1};
  std::vector<eng::Ref<eng::PopupAnimator>> popUiUps;  // the tab panels
  Buttons UiButton;                                    // the tab buttons, same order
  Buttons UiDressButton;
  Looks dress;
  Buttons UiHairButton;
  Looks hairs;
  Buttons UiHatsButton;
  Looks hats;
  Buttons UiTableButton;
  Looks table;

  void Start() override;

  // Tab n (from 1): every panel plays its closing animation, then panel n its opening one.
  void OpenTab(int n);
  void OpenTab2(int n);  // the same without sound and haptic

  // The option buttons: option n of the category, with a sound and a light haptic. Choosing a
  // dress also ends the dress-up tutorial ("tutorialsetup2" = 0).
  void ChoicDress(int n);
  void ChoicHair(int n);
  void ChoicHats(int n);
  void ChoicTable(int n);
  // Silent choices, used when the manager starts.
  void ChoicDress2(int n);
  void ChoicHair2(int n);
  void ChoicHats2(int n);
  void ChoicTable2(int n);

 private:
  struct Category {
    std::string_view name;
    int slot;  // the key is "Item" + slot
    Looks& looks;
    Buttons& buttons;
  };
  Category dressCategory() { return {"dress", 1, dress, UiDressButton}; }
  Category hairCategory() { return {"hair", 2, hairs, UiHairButton}; }
  Category hatCategory() { return {"hat", 3, hats, UiHatsButton}; }
  Category tableCategory() { return {"table", 4, table, UiTableButton}; }

  void choose(const Category& category, int n);
  void chooseWithFeedback(const Category& category, int n);
  void markSelection(Buttons& buttons, int n);
  void openTab(int n);
};
