/*
 * Runs the scene's interface: start-up state, the cash display, keyboard input and button
 * handlers. Start loads the saved cash into _currentScore, and Update writes that field to the
 * label every frame. AddCash saves the new total at once and leaves a coroutine to move
 * _currentScore towards it. The button handlers shown here mostly give feedback and resume the
 * game before their own action, and those that lead to an outside page go through ParentalGate.
 */
#include "ui/ui_controller.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "ads/mob_ads_network.h"
#include "analytics/analytics_events.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/saturating.h"
#include "platform/player_prefs.h"
#include "platform/pref_keys.h"
#include "platform/url_setting.h"
#include "toolkit/game_manager.h"
#include "toolkit/loading_request.h"
#include "toolkit/pre_action.h"
#include "toolkit/pre_sounds.h"
#include "toolkit/pre_vibration.h"
#include "toolkit/singleton.h"
#include "ui/parental_gate.h"
#include "ui/tutorial_handle.h"

namespace {

eng::Ref<eng::AudioSource> makeClickPlayer(eng::GameObject& owner, const char* name,
                                           std::shared_ptr<const eng::AudioClip> clip) {
  // The source gets a child object of its own under the owner. A null clip leaves the source
  // without one.
  auto object = eng::GameObject::Create(name, &owner);
  auto& source = object->AddComponent<eng::AudioSource>();
  source.playOnAwake = false;
  source.loop = false;
  if (clip) source.clip = std::move(clip);
  return eng::Ref<eng::AudioSource>(&source);
}

}  // namespace

void UIController::Awake() {
  instace = eng::Ref<UIController>(this);
  NormalSound = makeClickPlayer(gameObject(), "NormalSound", NormalSoundClip);
  PlaySound = makeClickPlayer(gameObject(), "PlaySound", PlaySoundClip);
}

void UIController::Start() {
  if (!PlayerPrefs::HasKey(pref_keys::TotalCash)) PlayerPrefs::SetInt(pref_keys::TotalCash, 0);
  // Set directly, so the saved cash shows at once instead of counting up from zero.
  _currentScore = PlayerPrefs::GetInt(pref_keys::TotalCash);
  mainMenuScene_ = IsMainMenu;

  if (IsMainMenu) {
    // Must come before the read below: on a first start the missing key becomes 1, which is the
    // value the pointers need to act. A stored 0 is left alone, so a finished tutorial stays
    // finished.
    if (!PlayerPrefs::HasKey(pref_keys::tutorialsetup)) PlayerPrefs::SetInt(pref_keys::tutorialsetup, 1);
    for (auto* bar : {&MainMenuBar, &Takeoder_Ui, &CashBar_Ui, &ProgressBar_Ui})
      if (*bar) (*bar)->gameObject().SetActive(true);
    if (Daily_PopUp) Daily_PopUp->SetActive(true);
    if (PlayerPrefs::GetInt(pref_keys::tutorialsetup) != 0) {
      auto* tutorial = Larkspur::Singleton<TutorialHandle>::Instance();
      tutorial->HitActive(tutorial->resumeStep());
    }
  }

  GetCurrentSceneIndex = eng::Engine::current().activeSceneIndex();

  // When counts stands at 6 this makes it 7, so the popup opens and the count begins again. The
  // count also restarts in a scene that has no such popup.
  if (++counts > 6) {
    counts = 0;
    if (RateUs_PopUp) Open_RateUs();
  }

  // Only missing flags are written, so values saved earlier survive.
  for (int m = 1; m <= 4; ++m)
    if (!PlayerPrefs::HasKey(pref_keys::mFlag(m))) PlayerPrefs::SetInt(pref_keys::mFlag(m), 0);

  initSettings();

  if (auto* ads = MobAdsNetwork::instance.get()) {
    if (ShowBanner)
      ads->ShowBanner();
    else
      ads->HideBanner();
  }
}

void UIController::Update() {
  auto& engine = eng::Engine::current();
  const auto& input = engine.input();
  const auto* manager = GameManager::instacne.get();
  const bool toolkitPopupOpen = manager && manager->Is_any_Popup_Open;
  // Escape opens the exit popup only when the game is not paused and no toolkit popup is open, so
  // it cannot stack on top of one.
  if (input.GetKeyDown(eng::Key::Escape) && !GameManager::Pause && !toolkitPopupOpen && Exit_PopUp) Open_Exit();

  // Developer keys of a hardware keyboard.
  if (input.GetKeyDown(eng::Key::Q)) AddCash(500);
  if (input.GetKeyDown(eng::Key::C)) Open_IngredentPopup();
  if (input.GetKeyDown(eng::Key::X)) Close_IngredentPopup();

  if (txCash) txCash->text = std::to_string(_currentScore);

  if (input.GetKeyDown(eng::Key::L)) engine.time().timeScale = 1;
}

void UIController::AddCash(int newCash) {
  // Read from the store, not from _currentScore, which may be halfway through a count. With 100
  // saved, adding 50 and then 500 at once saves 150 and then 650; the second count starts at 150.
  const int old = PlayerPrefs::GetInt(pref_keys::TotalCash);
  _targetScore = eng::addSaturating(old, newCash);
  PlayerPrefs::SetInt(pref_keys::TotalCash, _targetScore);
  // The old run holds the same CountUp and leaves at its next step. The flag must be set before
  // _CashCor is replaced, or two runs would write _currentScore in turn.
  if (_CashCor) _CashCor->stopped = true;
  _CashCor = std::make_shared<CountUp>();
  StartCoroutine(countUp(eng::Ref<UIController>(this), _CashCor, old));
}

// Counts on scaled time, so the shown value stands still while a popup stops the game.
eng::Sequence UIController::countUp(eng::Ref<UIController> self, std::shared_ptr<CountUp> run, int from) {
  float elapsed = 0;
  for (;;) {
    // Looked up again after each wait, because the controller may have gone in the meantime.
    UIController* controller = self.get();
    if (!controller || run->stopped) co_return;
    const float duration = controller->increaseDuration;
    // Tested before time is added, so the last pass sets the exact target. A run that gets here
    // was not stopped, so the _CashCor it clears is its own.
    if (elapsed >= duration) {
      controller->_currentScore = controller->_targetScore;
      controller->_CashCor.reset();
      co_return;
    }
    elapsed += eng::Engine::current().time().deltaTime;
    // Worked out in double, as float cannot hold every whole number above 16,777,216. From 100 to
    // 150, half the duration gives t = 0.5 and shows 125.
    const double t = duration > 0 ? std::min(1.0, static_cast<double>(elapsed) / duration) : 1.0;
    controller->_currentScore = static_cast<int>(std::nearbyint(from + (controller->_targetScore - from) * t));
    co_await eng::NextFrame();
  }
}

void UIController::play(int sound) {
  // kClick is tested before the range; a negative number that is not kClick plays nothing.
  if (sound == kClick)
    click();
  else if (sound >= 0)
    Larkspur::PreSounds::Play(sound);
}

void UIController::click() {
  if (auto* source = NormalSound.get()) source->Play();
}

void UIController::RateNow() {
  Larkspur::PreVibration::VibrationType(1, false);
  click();
  GameManager::ResumeGame();
  // The event counts ratings, so it waits for the grown-up behind the gate and the page.
  if (MobAdsNetwork::instance)
    ParentalGate::Ask([] {
      // Looked up again, since the gate may be answered long after the check above.
      if (auto* facade = MobAdsNetwork::instance.get())
        facade->RateUs([] { Larkspur::Singleton<AnalyticsEvents>::Instance()->RateUs(); });
    });
  // Ask does not wait for an answer, so the rate popup closes whether or not the gate is passed.
  Close_RateUs();
}

void UIController::VisitUs() {
  Larkspur::PreVibration::VibrationType(1, false);
  click();
  // The address is copied into the action, which therefore does not need this controller when it
  // runs.
  ParentalGate::Ask([url = PrivacyURL] { openUrlSetting("PrivacyURL", url); });
}

void UIController::AcceptUs() {
  Larkspur::PreVibration::VibrationType(1, false);
  click();
  GameManager::ResumeGame();
  Close_Privacy();
}

void UIController::Quit() {
  Larkspur::PreVibration::VibrationType(1, false);
  // Resumed before quitting, so the pause does not outlast this call.
  GameManager::ResumeGame();
  Larkspur::PreAction::Quit();
}

void UIController::Home_Btn() {
  GameManager::ResumeGame();
  click();
  StartCoroutine(Larkspur::PreAction::LoadSceneWithLoading("2_Main Menu", 0.3f, ""));
}

void UIController::Replay_Btn(int) {
  GameManager::ResumeGame();
  click();
}

void UIController::Play_Btn() {
  // Checked here as well as in Next_Btn, so a repeated tap cannot raise Stop_Ad again.
  if (onetime) return;
  LoadingRequest::Stop_Ad = true;
  Next_Btn();
}

void UIController::Next_Btn() {
  if (onetime) return;
  Larkspur::PreVibration::VibrationType(1, false);
  GameManager::ResumeGame();
  if (auto* source = PlaySound.get()) source->Play();
  // From here on both Play_Btn and Next_Btn return at once, so a double tap plays the sound and
  // resumes the game a single time.
  onetime = true;
}
