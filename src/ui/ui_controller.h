#pragma once
// The screen controller of a scene: its popups under one rule for game time and the pause flag,
// the main-menu bars around them, the cash counter, the click sounds, the navigation buttons,
// the device back key, the rate-us schedule and the settings panel.
#include <functional>
#include <memory>
#include <string>

#include "engine/audio.h"
#include "engine/object.h"
#include "engine/popup_animator.h"
#include "engine/sequence.h"
#include "engine/ui.h"

class UIController : public eng::Component {
 public:
  // The controller of the current scene (the one created last).
  static inline eng::Ref<UIController> instace;
  // Controller starts since the last rate-us prompt; lives for the process.
  static inline int counts = 0;

  bool IsMainMenu = true;

  // Settings panel: the slider layout, the toggle layout, or both.
  bool UseSlider = false;
  bool UseButtons = false;
  eng::Ref<eng::Slider> SoundSlider;
  eng::Ref<eng::Slider> MusicSlider;
  // Each toggle shows VolumeOn or VolumeOff on its own image.
  eng::Ref<eng::Button> BtnSound;
  eng::Ref<eng::Button> BtnMusic;
  eng::Ref<eng::Button> BtnVibration;
  eng::Ref<eng::Button> BtnVoice;  // in both layouts: the voice is on or off, it has no volume of its own
  std::string VolumeOn;
  std::string VolumeOff;
  int i1 = 1;  // sound toggle: 1 on, 2 off
  int i2 = 1;  // music toggle
  int i3 = 1;  // haptics toggle

  // The four main-menu bars.
  eng::Ref<eng::PopupAnimator> MainMenuBar;
  eng::Ref<eng::PopupAnimator> Takeoder_Ui;
  eng::Ref<eng::PopupAnimator> CashBar_Ui;
  eng::Ref<eng::PopupAnimator> ProgressBar_Ui;

  // The popups; a scene leaves empty the ones it does not have.
  eng::Ref<eng::PopupAnimator> Setting_PopUp;
  eng::Ref<eng::PopupAnimator> Exit_PopUp;
  eng::Ref<eng::PopupAnimator> RateUs_PopUp;
  eng::Ref<eng::PopupAnimator> Privacy_PopUp;
  eng::Ref<eng::PopupAnimator> Dressup_PopUp;
  eng::Ref<eng::PopupAnimator> CustumerReview_PopUp;
  eng::Ref<eng::PopupAnimator> Shop_PopUp;
  eng::Ref<eng::PopupAnimator> ItemInfo_PopUp;
  eng::Ref<eng::PopupAnimator> Order_PopUp;
  eng::Ref<eng::PopupAnimator> ItemUnlock_PopUp;
  eng::Ref<eng::PopupAnimator> IngredentPopup_PopUp;
  eng::Ref<eng::PopupAnimator> Requirement_PopUp;
  // Runs once the wardrobe popup is shown: the main menu's wardrobe turns to its first tab.
  std::function<void()> DressShown;

  eng::Ref<eng::GameObject> Daily_PopUp;
  eng::Ref<eng::GameObject> UiBlocker;

  std::shared_ptr<const eng::AudioClip> NormalSoundClip;
  std::shared_ptr<const eng::AudioClip> PlaySoundClip;
  eng::Ref<eng::AudioSource> NormalSound;
  eng::Ref<eng::AudioSource> PlaySound;

  bool ShowBanner = true;
  bool onetime = false;
  int GetCurrentSceneIndex = 0;

  // Cash counter.
  eng::Ref<eng::Label> txCash;
  float increaseDuration = 0.5f;
  struct CountUp {
    bool stopped = false;
  };
  std::shared_ptr<CountUp> _CashCor;  // the count-up in progress, or none
  int _currentScore = 0;
  int _targetScore = 0;

  std::string PrivacyURL;

  void Awake() override;
  void Start() override;
  void Update() override;

  void AddCash(int newCash);

  void OpenPopupAnimation(eng::PopupAnimator* Popup, std::function<void()> action);
  void ClosePopupAnimation(eng::PopupAnimator* Popup, bool WanttoOff, std::function<void()> action);
  void CloseAll();
  void OpenAll();

  void Open_Setting();
  void Close_Setting();
  void Open_Exit();
  void Close_Exiit();
  void Open_RateUs();
  void Close_RateUs();
  void Open_PrivayPopup();
  void Close_Privacy();
  void Open_DressPopup();
  void Close_Dress();
  void Open_CustmerReviePopup();
  void Close_CustumerRevie();
  void Open_ShopPopup();
  void Close_Shop();
  void Open_Iteminfo();
  void Close_ItemInfo();
  void Open_Oder();
  void Close_Order();
  void Open_Intemunlock();
  void Close_ItemUnlock();
  void Open_IngredentPopup();
  void Close_IngredentPopup();
  void Open_Requrement();
  void Close_Requirement();

  void RateNow();
  void VisitUs();
  void AcceptUs();
  void Quit();
  void Home_Btn();
  void Replay_Btn(int i);
  void Play_Btn();
  void Next_Btn();

  // Settings panel.
  void OnValueChange();
  void ClickSoundPlus();
  void ClickSoundNeg();
  void ClickMusicPlus();
  void ClickMusicNeg();
  void Sound_ClickBtn();
  void Music_ClickBtn();
  void Vibration_ClickBtn();
  void Voice_ClickBtn();
  void PauseAudioListner();
  void UnPauseAudioListner();

 private:
  // IsMainMenu as the scene set it; accepting an order clears IsMainMenu until the order is
  // left again.
  bool mainMenuScene_ = false;
  void tutorialHit(int from, int to);
  // Which main-menu bars a popup takes away while it is open.
  enum class Bars { None, Three, Four };
  // What a popup operation plays: the click player, a numbered scene sound, or nothing.
  static constexpr int kClick = -1;
  static constexpr int kSilent = -2;
  struct PopupOpen {
    int sound = kClick;
    int haptic = 1;
    bool stopsTime = true;
    Bars bars = Bars::Four;
    std::function<void()> shown = {};  // runs once the popup is shown, before the bars move
  };
  struct PopupClose {
    int sound = kClick;
    Bars bars = Bars::Four;
  };

  void openPopup(const eng::Ref<eng::PopupAnimator>& popup, const char* name, PopupOpen steps);
  void closePopup(const eng::Ref<eng::PopupAnimator>& popup, const char* name, PopupClose steps);
  void forEachBar(Bars bars, const std::function<void(eng::PopupAnimator*)>& action);
  void play(int sound);
  void click();
  static eng::Sequence countUp(eng::Ref<UIController> self, std::shared_ptr<CountUp> run, int from);

  void initSettings();
  void initSliderLayout();
  void initToggleLayout();
  void initVoiceToggle();
  void applySliderVolumes();
  void stepVolume(bool sound, float step);
  void clickFollowsSoundSetting();
  void showToggle(const eng::Ref<eng::Button>& toggle, bool on);
};
