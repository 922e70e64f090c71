#pragma once
// The game's one door to the analytics service: each operation takes plain texts (numbers as
// decimal text) and sends the service's events under fixed names, parameters and status words.
// One per scene, reached through Larkspur::Singleton<AnalyticsEvents>::Instance().
#include <string>

#include "toolkit/singleton.h"

enum class GameType { Game2D = 0, Game3D = 1 };

class AnalyticsEvents : public Larkspur::Singleton<AnalyticsEvents> {
 public:
  // Scene setting.
  GameType gameType = GameType::Game2D;
  // The name of level events: "Scene" for 2D, "Level" for 3D; set when the wrapper starts.
  std::string eventName;

  void Start() override;

  void LevelStarted(std::string levelNumber);
  void LevelCompleted(std::string levelNumber);
  void LevelRestarted(std::string levelNumber);
  void PlayBtnPress();
  void RateUs();
  void FoodUnlock(std::string FoodName);
  void DressUpUnlock(std::string DressName);
  void ProgressLevel(std::string level);
  void TotalOrders(std::string Orders);
  void DailyRward(std::string day);

 private:
  // A wrapper created by the first call of a scene is used before its Start: it starts then.
  void startOnce();
  void sendLevelEvent(const std::string& levelNumber, const char* status);
  // The events that also write a log line naming the event, its value and its status word.
  void sendLoggedEvent(const char* name, const char* valueParam, const std::string& value, const char* status);

  bool started_ = false;
};
