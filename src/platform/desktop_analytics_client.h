#pragma once
// The desktop's analytics client. Every event becomes one JSON object a line in
// DATA_DIR/analytics.jsonl, flushed at once:
//   {"seq":1,"t":12.5,"kind":"progression","status":"started","group":"Scene","level":"3_Wash Scene"}
//   {"seq":2,"t":12.5,"kind":"custom","name":"Scene","params":{"Number":"3_Wash Scene","Status":"Started"}}
//   {"seq":3,"t":20.0,"kind":"ad","adType":"interstitial","placement":"...","adId":"0","provider":"..."}
// seq counts from 1 for each client; t is the clock's seconds, rounded to milliseconds; "params"
// appears only when there are some, in the order they were sent. The file is made private to the
// user (0600); once a line would take it past rotateAtBytes it becomes analytics.jsonl.1 (replacing
// the one before) and a new file starts.
//
// Remote configuration comes from DATA_DIR/remote-config.json, a flat object of texts, read
// afresh for every answer. The client keeps no timers: a fetch is answered by the first
// deliverDueAnswers() call once the answer delay has passed on the clock, so the app calls it
// every frame. A missing file is an answer without values; a damaged one logs one error line,
// clears the values and reports failure.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/analytics_client.h"
#include "platform/analytics_settings.h"

class DesktopAnalyticsClient final : public AnalyticsClient {
 public:
  // Real seconds since launch (the app passes the engine's real time).
  using Clock = std::function<double()>;

  static constexpr const char* kEventsFileName = "analytics.jsonl";
  static constexpr const char* kRemoteConfigFileName = "remote-config.json";
  static constexpr double kAnswerDelaySeconds = 0.5;
  static constexpr const char* kPreviousSuffix = ".1";
  static constexpr std::uintmax_t kRotateBytes = 4u << 20;

  std::uintmax_t rotateAtBytes = kRotateBytes;

  // `platform` picks the settings the client reports at initialisation (the service it stands for).
  DesktopAnalyticsClient(std::filesystem::path dataDir, Clock clock, AnalyticsSettings settings = {},
                         AnalyticsPlatform platform = AnalyticsPlatform::Android,
                         double answerDelaySeconds = kAnswerDelaySeconds);

  void initialize() override;
  bool isInitialized() const override { return initialized_; }

  void customEvent(std::string name, Params params) override;
  void progressionEvent(ProgressionStatus status, std::string group, std::string level) override;
  void adEvent(std::string adType, std::string placement, std::string adId, std::string provider) override;

  void fetchRemoteConfig(std::function<void(bool ok)> done) override;
  std::optional<std::string> remoteValue(std::string_view key) override;

  // Answers the fetches whose delay has passed.
  void deliverDueAnswers();
  bool answersPending() const { return !pending_.empty(); }

  // While held, lines wait in memory; releasing writes them in order. The app holds them for a
  // frame, until the store has saved the frame's values, so no event reaches the log before
  // the values it reports.
  void holdLines() { holding_ = true; }
  void releaseLines();

  const std::filesystem::path& eventsFile() const { return eventsFile_; }

 private:
  struct PendingAnswer {
    double dueAt;
    std::function<void(bool ok)> done;
  };
  // The next event's seq and t.
  std::pair<long, double> stamp();
  void writeLine(const std::string& line);
  void rotate();
  bool readRemoteConfig();

  std::filesystem::path eventsFile_;
  std::filesystem::path remoteConfigFile_;
  Clock clock_;
  AnalyticsSettings settings_;
  AnalyticsPlatform platform_;
  double answerDelay_;
  bool initialized_ = false;
  long seq_ = 0;
  bool writeFailing_ = false;
  bool holding_ = false;
  std::vector<std::string> held_;
  std::uintmax_t eventsBytes_ = 0;
  std::map<std::string, std::string, std::less<>> remoteValues_;
  std::vector<PendingAnswer> pending_;
};
