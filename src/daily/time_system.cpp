#include "daily/time_system.h"

#include <chrono>
#include <cmath>
#include <optional>
#include <string>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/popup_animator.h"
#include "engine/ui.h"
#include "platform/date_time_text.h"
#include "platform/device.h"
#include "platform/player_prefs.h"
#include "platform/pref_keys.h"
#include "toolkit/game_manager.h"
#include "toolkit/pre_sounds.h"
#include "toolkit/pre_vibration.h"
#include "ui/ui_controller.h"

namespace {

constexpr const char* kClaim = "Claim";
constexpr const char* kAllDone = "All done!";
constexpr float kRefreshSeconds = 0.002f;
constexpr double kDueMargin = 1e-6;  // float steps that sum to a whole second end on it
constexpr std::int64_t kMsPerSecond = 1000;
constexpr std::int64_t kMsPerMinute = 60 * kMsPerSecond;
constexpr std::int64_t kMsPerHour = 60 * kMsPerMinute;
constexpr std::int64_t kMsPerDay = 24 * kMsPerHour;

LocalDateTime now() { return Device::current().now(); }
std::string asText(const LocalDateTime& time) { return formatDateTime(time, Device::current().culture()); }

void setText(const eng::Ref<eng::Label>& label, const std::string& text) {
  if (auto* live = label.get()) live->text = text;
}

void show(const eng::Ref<eng::GameObject>& object, bool shown) {
  if (auto* live = object.get()) live->SetActive(shown);
}

void clickFeedback() {
  Larkspur::PreSounds::Play(0);
  Larkspur::PreVibration::VibrationType(1, false);
}

// The time left as hours:minutes:seconds without leading zeros, rounded to the millisecond
// first ("1:5:9").
std::string clockText(double secondsLeft) {
  // For example, 3909.4 seconds become 3909400 ms, which gives 1 hour, 5 minutes and 9 seconds.
  // Hours wrap at 24, so a whole day would read "0:0:0"; Displaytime has a separate format for
  // periods with days in them.
  const auto ms = static_cast<std::int64_t>(std::llround(secondsLeft * 1000));
  return std::to_string(ms / kMsPerHour % 24) + ":" + std::to_string(ms / kMsPerMinute % 60) + ":" +
         std::to_string(ms / kMsPerSecond % 60);
}

// A stored period text read back: the device culture first, then ISO 8601; one error line
// naming the key when neither reads it.
std::optional<LocalDateTime> readStored(std::string_view key) {
  const std::string text = PlayerPrefs::GetString(key);
  auto read = readDateTime(text, Device::current().culture());
  if (!read)
    eng::log::error("daily reward: the stored \"" + std::string(key) + "\" " + eng::log::quoted(text) +
                    " is not a date and time; the present waits no longer");
  return read;
}

// While the calendar is open the device's back key opens no exit popup over it (the calendar's
// art would cover the exit's close, and neither could be closed).
void markPopupOpen(bool open) {
  if (auto* manager = GameManager::instacne.get()) manager->Is_any_Popup_Open = open;
}

}  // namespace

void Time_System::Awake() {
  RegisterOperation("Close_PopUp2", [this] { Close_PopUp2(); });
}

LocalDateTime::Span Time_System::period() const {
  return std::chrono::hours(hours) + std::chrono::minutes(minutes) + std::chrono::seconds(seconds);
}

void Time_System::unlockStep() {
  if (onDayReached) onDayReached();
}

void Time_System::presentClaimed(int day, bool closePopup) {
  if (day != 9) start_timer();
  // The last present: no period starts, and the glow that called for it goes.
  if (day == 9) show(Effect_btn, false);
  if (closePopup) Close_PopUp2();
}

void Time_System::claimTexts() {
  if (PlayerPrefs::GetInt(pref_keys::dayCollected(9)) != 0) {
    setText(text_String, Reward_complete);
    setText(text_Time, kAllDone);
    showLook(Look::Complete);
    return;
  }
  setText(text_String, Reward_unlock);
  setText(text_Time, kClaim);
  showLook(Look::Claim);
}

void Time_System::showLook(Look look) {
  if (auto* button = Claim_btn.get()) {
    button->setEnabled(look == Look::Claim);
    if (auto* face = button->gameObject().GetComponent<eng::Image>()) face->setEnabled(look == Look::Claim);
  }
  show(Timer_look, look != Look::Complete);
  show(Complete_look, look == Look::Complete);
}

bool Time_System::periodStored() {
  const int stored = PlayerPrefs::GetInt(pref_keys::Inprogress);  // another kind is named by the store
  if (stored != 0 && stored != 1)
    eng::log::error("daily reward: the stored \"Inprogress\" " + std::to_string(stored) +
                    " is neither 0 nor 1; it reads as no period running");
  return stored == 1;
}

bool Time_System::stalled() const {
  const int day = PlayerPrefs::GetInt(pref_keys::Days);
  return day >= 1 && day < Total_No_Of_Reward && PlayerPrefs::GetInt(pref_keys::dayCollected(day)) != 0 &&
         PlayerPrefs::GetInt(pref_keys::dayCollected(9)) == 0;
}

void Time_System::Start() {
  using namespace pref_keys;
  if (!PlayerPrefs::HasKey(RewardGiven)) PlayerPrefs::SetString(RewardGiven, "no");
  if (PlayerPrefs::GetString(RewardGiven) == "yes") {
    show(Effect_btn, PlayerPrefs::GetInt(dayCollected(9)) == 0);
    claimTexts();
  } else {
    show(Effect_btn, false);
  }
  if (!PlayerPrefs::HasKey(Firsttime)) PlayerPrefs::SetString(Firsttime, "yes");

  if (PlayerPrefs::GetInt(tutorialsetup) == 0) {
    auto* controller = UIController::instace.get();
    const bool opensItself = PlayerPrefs::GetString(Firsttime) == "yes";
    if (opensItself) show(Effect_btn, false);
    if (controller) {
      controller->CloseAll();
      controller->OpenPopupAnimation(controller->CashBar_Ui.get(), {});
    }
    if (auto* panel = popup.get()) panel->Show();
    markPopupOpen(true);
    if (opensItself) {
      // The first day comes with the first start after the tutorial; later starts keep the day
      // the calendar has reached.
      if (PlayerPrefs::GetInt(Days) == 0) PlayerPrefs::SetInt(Days, 1);
      unlockStep();
      claimTexts();
    } else {
      // Shown for an instant only, which refreshes the day buttons.
      Invoke("Close_PopUp2", kRefreshSeconds);
      unlockStep();
    }
  }

  eng::Ref<Time_System> self(this);
  if (auto* button = open.get()) button->onClick.AddListener([self] {
      if (auto* live = self.get()) live->Open_PopUp();
    });
  if (auto* button = close.get()) button->onClick.AddListener([self] {
      if (auto* live = self.get()) live->Close_PopUp();
    });

  if (!PlayerPrefs::HasKey(Inprogress)) PlayerPrefs::SetInt(Inprogress, 0);
  if (periodStored()) {
    restorePeriod();
    in_progresss = true;
    StartCoroutine(timer(self, ++timerRun_));
    When_StartTime_Start();
  } else if (stalled()) {
    // The wait for the next day is over (its period was lost): the next day comes now.
    periodEnded();
  }
}

void Time_System::restorePeriod() {
  const auto start = readStored(pref_keys::starttime);
  const auto end = readStored(pref_keys::endtime);
  const LocalDateTime current = now();
  if (!start || !end) {
    // With the end set to now, timer finishes on its first frame and the day steps on as after a
    // full wait. The stored texts stay as they are until the next start_timer replaces them.
    endtime = current;
    starttime = current - period();
    return;
  }
  starttime = *start;
  endtime = *end;
  // With a 24-hour period, an end 5 hours ahead is kept, and so is one 2 hours in the past, whose
  // difference is negative. One 30 hours ahead is replaced.
  if (endtime - current <= period()) return;
  // The device clock went back after the claim: wait one period from now, not for years.
  eng::log::error("daily reward: the period ends at " + asText(endtime) + ", more than one period from now (" +
                  asText(current) + "); it ends one period from now");
  starttime = current;
  endtime = current + period();
  // Without this write, another restart could find the old end still too far off and begin the
  // wait afresh.
  PlayerPrefs::SetString(pref_keys::starttime, asText(starttime));
  PlayerPrefs::SetString(pref_keys::endtime, asText(endtime));
}

void Time_System::start_timer() {
  show(Effect_btn, false);
  PlayerPrefs::SetString(pref_keys::RewardGiven, "no");
  PlayerPrefs::SetInt(pref_keys::Inprogress, 1);
  starttime = now();
  // Derived from the start just read, not from a second look at the clock, so the two are exactly
  // one period apart. Both fields and the flag are set before the coroutines that read them are
  // started.
  endtime = starttime + period();
  in_progresss = true;
  const std::string startText = asText(starttime);
  const std::string endText = asText(endtime);
  PlayerPrefs::SetString(pref_keys::starttime, startText);
  PlayerPrefs::SetString(pref_keys::endtime, endText);
  eng::log::info("period start: " + startText);
  eng::log::info("period end: " + endText);
  StartCoroutine(timer(eng::Ref<Time_System>(this), ++timerRun_));
  When_StartTime_Start();
  // Only the status line is written here; the countdown label follows a frame later from
  // Displaytime.
  setText(text_String, Reward_lock);
}

eng::Sequence Time_System::timer(eng::Ref<Time_System> self, int run) {
  // Game seconds, counted in double precision: a day of 1/60 s steps in a float would end the
  // period minutes off. A period that has already ended ends on the next frame.
  double secondsLeft = std::chrono::duration<double>(self->endtime - now()).count();
  do {
    co_await eng::NextFrame();
    secondsLeft -= eng::Engine::current().time().deltaTime;
  } while (secondsLeft > kDueMargin);
  // An outdated timer still runs its loop to the end but fails this comparison. If runs 3 and 4
  // overlap, only run 4 steps the day.
  if (auto* live = self.get(); live && live->timerRun_ == run) live->periodEnded();
}

void Time_System::periodEnded() {
  using namespace pref_keys;
  in_progresss = false;
  eng::log::info("finised= ");
  PlayerPrefs::SetInt(Inprogress, 0);
  claimTexts();
  // With a limit of 10, a counter of 1 becomes 2 and one of 9 becomes 10. At 10 it stays, and
  // RewardGiven keeps the "no" that start_timer gave it.
  if (PlayerPrefs::GetInt(Days) < Total_No_Of_Reward) {
    PlayerPrefs::SetInt(Days, PlayerPrefs::GetInt(Days) + 1);
    PlayerPrefs::SetString(RewardGiven, "yes");
  }
  if (PlayerPrefs::GetInt(dayCollected(9)) == 0) {
    PlayerPrefs::SetString(Firsttime, "yes");
    show(Effect_btn, true);
  } else {
    show(Effect_btn, false);
  }
  // Has to follow the counter step, or it would unlock the previous day again instead of the one
  // just reached.
  unlockStep();
}

void Time_System::When_StartTime_Start() {
  if (in_progresss) {
    showLook(Look::Countdown);
    eng::log::info("starttime= " + asText(starttime));
    eng::log::info("endtime= " + asText(endtime));
    StartCoroutine(Displaytime(eng::Ref<Time_System>(this), ++displayRun_));
  } else {
    claimTexts();
    eng::log::info("starttime");
    eng::log::info("endtime");
  }
}

eng::Sequence Time_System::Displaytime(eng::Ref<Time_System> self, int run) {
  // The clock moves in whole milliseconds (and in the game's steps under the test clock): read
  // it a frame on, so a period just started shows its hours, not a whole day.
  co_await eng::NextFrame();
  if (!self || self->displayRun_ != run) co_return;
  const std::int64_t timeleft = (self->endtime - now()).count();
  // These parts are taken once and choose the format for as long as this countdown runs; only
  // totalsecondleft moves on. With 90 minutes left they are 0 days, 1 hour and 30 minutes, so
  // clockText is used and starts near "1:30:0".
  const std::int64_t days = timeleft / kMsPerDay;
  const std::int64_t hoursPart = timeleft / kMsPerHour % 24;
  const std::int64_t minutesPart = timeleft / kMsPerMinute % 60;
  double totalsecondleft = static_cast<double>(timeleft) / kMsPerSecond;

  for (;;) {
    auto* live = self.get();
    auto* panel = live ? live->popup.get() : nullptr;
    // A hidden popup ends the countdown for good, while the period itself goes on in timer.
    if (!live || live->displayRun_ != run || !panel || !panel->gameObject().activeInHierarchy()) co_return;
    std::string text;
    if (totalsecondleft <= 0) {
      eng::log::info("ends");
      // When the period ended in this same frame, its "Claim" stays.
      if (live->in_progresss) setText(live->text_Time, "ClAIM");
      // Only the label and this flag change here. The stored keys, the day counter and the unlock
      // are left to periodEnded.
      live->in_progresss = false;
      co_return;
    }
    if (days != 0) {
      eng::log::info("in days");
      text = std::to_string(days) + "d " + std::to_string(hoursPart) + "h ";
      co_await eng::WaitGame(static_cast<float>(minutesPart * 60));
      // Looked up again because the component may have gone, or a newer countdown begun, during
      // the wait.
      live = self.get();
      if (!live || live->displayRun_ != run) co_return;
    } else if (hoursPart != 0 || minutesPart != 0) {
      if (hoursPart == 0) eng::log::info("in minutes");
      text = clockText(totalsecondleft);
    } else {
      eng::log::info("in seconds");
      // Used when less than a minute was left at the start. The fraction is cut off, so 9.7
      // seconds read "0:0:9" and the last second "0:0:0".
      text = "0:0:" + std::to_string(static_cast<std::int64_t>(std::floor(totalsecondleft)));
    }
    eng::log::info("inupd");
    setText(live->text_Time, text);
    totalsecondleft -= eng::Engine::current().time().deltaTime;
    co_await eng::NextFrame();
  }
}

void Time_System::Open_PopUp() {
  clickFeedback();
  markPopupOpen(true);
  auto* controller = UIController::instace.get();
  if (controller) controller->CloseAll();
  if (auto* panel = popup.get()) panel->Show();
  if (controller) controller->OpenPopupAnimation(controller->CashBar_Ui.get(), {});
  When_StartTime_Start();
}

void Time_System::Close_PopUp() {
  clickFeedback();
  markPopupOpen(false);
  auto* controller = UIController::instace.get();
  if (controller) {
    controller->OpenAll();
    controller->ClosePopupAnimation(popup.get(), true, {});
  }
  eng::log::info("11111");
}

void Time_System::Close_PopUp2() {
  markPopupOpen(false);
  if (auto* controller = UIController::instace.get()) controller->OpenAll();
  if (auto* panel = popup.get()) panel->gameObject().SetActive(false);
}
