#pragma once
// A general selection screen: a row of items, some covered by a lock overlay that a rewarded
// ad removes for good, a gallery button shown only when the device allows access to pictures,
// and selection buttons that give feedback and remember the chosen number. No scene of the
// game wires it in today; a screen that wants one sets these fields and binds its buttons.
//
// Lock keys: SelectionSeceneName + n ("Lock"/"UnLock") for overlay n (from 1), and
// SelectionSeceneName + "cr" + n for selection button n.
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/sequence.h"

class SelectionScreen : public eng::Component {
 public:
  static constexpr const char* kWriteStorage = "android.permission.WRITE_EXTERNAL_STORAGE";
  static constexpr const char* kReadImages = "android.permission.READ_MEDIA_IMAGES";
  static constexpr float kWarningSeconds = 2;

  bool LockToItems = true;
  std::string SelectionSeceneName;
  int LockActive = 1;
  int LockActive2 = 1;
  int ClickOnItem = 1;
  std::vector<eng::Ref<eng::GameObject>> LockItems;
  eng::Ref<eng::GameObject> WatchADPOpUp;
  eng::Ref<eng::GameObject> WarrningPop;
  std::vector<eng::Ref<eng::GameObject>> Btns;
  bool once = false;
  eng::Ref<eng::GameObject> gallerybtn;
  // Sent with the rewarded request; it reaches analytics in the ad events.
  std::string Placement = "SelectionScreen_UnlockItem";

  void Start() override;

  void Open_WatchPopUP(int i);
  void Close_WatchPopUp();
  // The offer's watch button: feedback, then the facade's rewarded ad with GetReward and
  // FailedTogetReward as its ends.
  void YesWantToWAtchAD();
  void GetReward();
  void FailedTogetReward();

  void MaleLoadScene(int i);
  void FemaleLoadScene();
  void LoadCircleScene(int i);
  void SetCharacterNumber(int i);
  void SetLevelNumber(int i);
  void LoadScene(int i);
  void SendEvent(int events);

 private:
  eng::Sequence warning();
};
