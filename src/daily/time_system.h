#pragma once
// The reward timer of the calendar: the waiting period between two presents on the device's
// wall clock, stored as date-time text so it runs on while the game is closed; the countdown and
// status labels of the popup; the day step when a period ends; and the popup opening (or just
// refreshing) itself when the main menu starts.
#include <functional>
#include <string>

#include "engine/object.h"
#include "engine/ref.h"
#include "engine/sequence.h"
#include "platform/local_date_time.h"

namespace eng {
class Button;
class Label;
class PopupAnimator;
}  // namespace eng

class Time_System : public eng::Component {
 public:
  LocalDateTime starttime;  // local time
  LocalDateTime endtime;
  bool in_progresss = false;
  eng::Ref<eng::Label> text_Time;    // the countdown, or "Claim"
  eng::Ref<eng::Label> text_String;  // the status line
  // Scene settings: the length of a period.
  int hours = 24;
  int minutes = 0;
  int seconds = 0;
  eng::Ref<eng::PopupAnimator> popup;
  eng::Ref<eng::Button> open;
  eng::Ref<eng::Button> close;
  std::string Reward_lock;    // the status line while a period runs
  std::string Reward_unlock;  // ... and when a present is waiting
  int Total_No_Of_Reward = 10;  // the day counter steps only while below it
  eng::Ref<eng::GameObject> Effect_btn;  // the calendar button's attention effect
  // The button that holds text_Time: it wears its face and takes a tap (claiming the day that
  // waits) only while the label says "Claim", so what looks tappable is.
  eng::Ref<eng::Button> Claim_btn;
  eng::Ref<eng::GameObject> Timer_look;     // the timer beside the countdown
  eng::Ref<eng::GameObject> Complete_look;  // in the timer's place once the last present is claimed
  std::string Reward_complete;              // the status line then
  // The calendar's part when a period ends and the day counter has stepped; set by the scene.
  std::function<void()> onDayReached;

  void Awake() override;
  void Start() override;

  // A new period from now; after every claim but day 9's.
  void start_timer();
  void Open_PopUp();
  void Close_PopUp();
  // Hides the popup at once, without animation or sound.
  void Close_PopUp2();
  void When_StartTime_Start();
  // After the calendar handed out day `day`'s present: the next period, or the glow gone once
  // the last present is claimed; the popup closes when the present is to be seen outside it.
  void presentClaimed(int day, bool closePopup);

 private:
  enum class Look { Claim, Countdown, Complete };

  LocalDateTime::Span period() const;
  void unlockStep();
  // No period runs: "Claim", or the finished calendar once day 9 is claimed.
  void claimTexts();
  void showLook(Look look);
  // "Inprogress" read by its meaning: 1 is a period running, anything else is not.
  static bool periodStored();
  // No period runs, yet the day reached is claimed and the calendar is not over: nothing would
  // ever bring the next day.
  bool stalled() const;
  // The stored period of an earlier run, with its damaged or impossible texts mended.
  void restorePeriod();
  void periodEnded();
  static eng::Sequence timer(eng::Ref<Time_System> self, int run);
  static eng::Sequence Displaytime(eng::Ref<Time_System> self, int run);

  // Each new timer or countdown replaces the one running, so a period ends once.
  int timerRun_ = 0;
  int displayRun_ = 0;
};
