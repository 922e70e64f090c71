#pragma once
// The main menu's ten-day calendar: its popup in the screen controller's "Daily_PopUp" place
// (ten day cards, the countdown and the status line), the calendar and the reward timer with
// their scene settings, the attention glow on the calendar button "open", and the cash flight
// that the cash days start.
namespace scenes {

struct MainMenuControls;

void setupDailyReward(const MainMenuControls& menu);

}  // namespace scenes
