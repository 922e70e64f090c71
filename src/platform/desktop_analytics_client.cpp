/*
 * Turns analytics events into JSON lines appended to a log file, and answers remote configuration
 * requests from a local file. An event is numbered and timed, then passes through writeLine, which
 * keeps it in memory while lines are held and otherwise appends it, first moving a full log aside.
 * Requests queue until deliverDueAnswers finds them due on the same clock; each answer rereads the
 * file into remoteValues_, where remoteValue looks things up.
 */
#include "platform/desktop_analytics_client.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/owned_file.h"
#include "engine/text_file.h"

namespace {

using Json = nlohmann::ordered_json;

Json lineHead(std::pair<long, double> stamp, const char* kind) {
  Json line;
  line["seq"] = stamp.first;
  line["t"] = stamp.second;
  line["kind"] = kind;
  return line;
}

}  // namespace

DesktopAnalyticsClient::DesktopAnalyticsClient(std::filesystem::path dataDir, Clock clock, AnalyticsSettings settings,
                                               AnalyticsPlatform platform, double answerDelaySeconds)
    : eventsFile_(dataDir / kEventsFileName),
      remoteConfigFile_(dataDir / kRemoteConfigFileName),
      clock_(clock ? std::move(clock) : Clock([] { return 0.0; })),
      settings_(std::move(settings)),
      platform_(platform),
      answerDelay_(answerDelaySeconds) {
  std::error_code ignored;
  // Bytes left by earlier runs count towards the limit, so the size is read once here and tracked
  // by hand afterwards. A file that does not exist yet sets the error code and counts as 0.
  const auto size = std::filesystem::file_size(eventsFile_, ignored);
  eventsBytes_ = ignored ? 0 : size;
}

// Every wrapper initialises the client again; only the first time says so.
void DesktopAnalyticsClient::initialize() {
  if (initialized_) return;
  initialized_ = true;
  eng::log::info("analytics: events go to " + eventsFile_.string() + "; " + settings_.describe(platform_));
}

std::pair<long, double> DesktopAnalyticsClient::stamp() {
  // Milliseconds are plenty, and the rounding keeps float noise out of the log.
  const double seconds = std::round(clock_() * 1000.0) / 1000.0;
  // The number is used up before the line is written, so a lost line leaves a gap in seq. Held
  // lines keep the time of their event, not of their release.
  return {++seq_, seconds};
}

void DesktopAnalyticsClient::customEvent(std::string name, Params params) {
  Json line = lineHead(stamp(), "custom");
  line["name"] = std::move(name);
  if (!params.empty()) {
    Json members = Json::object();
    for (auto& [key, value] : params) members[key] = std::move(value);
    line["params"] = std::move(members);
  }
  writeLine(line.dump());
}

void DesktopAnalyticsClient::progressionEvent(ProgressionStatus status, std::string group, std::string level) {
  Json line = lineHead(stamp(), "progression");
  line["status"] = std::string(progressionStatusWord(status));
  line["group"] = std::move(group);
  line["level"] = std::move(level);
  writeLine(line.dump());
}

void DesktopAnalyticsClient::adEvent(std::string adType, std::string placement, std::string adId,
                                     std::string provider) {
  Json line = lineHead(stamp(), "ad");
  line["adType"] = std::move(adType);
  line["placement"] = std::move(placement);
  line["adId"] = std::move(adId);
  line["provider"] = std::move(provider);
  writeLine(line.dump());
}

// A lost line must not stop the game; one error line per stretch of failures is enough.
void DesktopAnalyticsClient::writeLine(const std::string& line) {
  if (holding_) {
    held_.push_back(line);
    return;
  }
  // The 1 is the newline. Only going past the limit rotates: with 4194304, a file of 4194200 bytes
  // still takes a line of 103 but not one of 104. An empty file is not rotated, so a line longer
  // than the limit is still written whole.
  if (eventsBytes_ > 0 && eventsBytes_ + line.size() + 1 > rotateAtBytes) rotate();
  std::error_code error;
  if (owned_file::append(eventsFile_, line + '\n', error)) {
    eventsBytes_ += line.size() + 1;
    writeFailing_ = false;
    return;
  }
  if (!writeFailing_)
    eng::log::error("analytics: cannot write " + eventsFile_.string() + " (" + error.message() + "); events are lost");
  writeFailing_ = true;
}

void DesktopAnalyticsClient::releaseLines() {
  // Holding must end before the loop, or writeLine would put each line straight back into held_.
  holding_ = false;
  std::vector<std::string> lines = std::move(held_);
  held_.clear();
  for (const std::string& line : lines) writeLine(line);
}

// The previous file gives way to the current one, so the events of a long-played game take at
// most two files' worth of the device.
void DesktopAnalyticsClient::rotate() {
  std::filesystem::path previous = eventsFile_;
  previous += kPreviousSuffix;
  std::error_code error;
  std::filesystem::rename(eventsFile_, previous, error);
  if (error) eng::log::error("analytics: cannot move " + eventsFile_.string() + " aside (" + error.message() + ")");
  eventsBytes_ = 0;
}

void DesktopAnalyticsClient::fetchRemoteConfig(std::function<void(bool ok)> done) {
  // Even with a delay of 0 the answer waits for a deliverDueAnswers call; done never runs inside
  // this function.
  pending_.push_back({clock_() + answerDelay_, std::move(done)});
}

void DesktopAnalyticsClient::deliverDueAnswers() {
  if (pending_.empty()) return;
  const double now = clock_();
  // Due requests leave pending_ before the callbacks run, since a callback that fetches again
  // grows pending_. Asked at 10.0 with a delay of 0.5, a request still waits at 10.4 and is
  // answered at 10.5.
  std::vector<PendingAnswer> due;
  std::erase_if(pending_, [&](PendingAnswer& answer) {
    if (answer.dueAt > now) return false;
    due.push_back(std::move(answer));
    return true;
  });
  // An answer may ask again: new requests wait for a later call.
  for (auto& answer : due) {
    const bool ok = readRemoteConfig();
    if (answer.done) answer.done(ok);
  }
}

bool DesktopAnalyticsClient::readRemoteConfig() {
  // Clearing first means that a failed read, or a missing file, leaves no values from an earlier
  // answer.
  remoteValues_.clear();
  const TextFile file = readTextFile(remoteConfigFile_, kSettingsFileLimit);
  if (file.status == TextFile::Status::Missing) return true;  // nothing configured: every value stays at its default
  if (file.status == TextFile::Status::Unreadable) {
    eng::log::error("analytics: cannot read " + remoteConfigFile_.string() + " (" + file.reason +
                    "); remote values stay at their defaults");
    return false;
  }
  const auto root = Json::parse(file.text, nullptr, false);
  // Broken JSON is no object and fails here too. A single member that is not a text rejects the
  // whole file, so values are never taken in part.
  const bool flatTexts =
      root.is_object() && std::all_of(root.begin(), root.end(), [](const Json& value) { return value.is_string(); });
  if (!flatTexts) {
    eng::log::error("analytics: " + remoteConfigFile_.string() +
                    " is not a flat JSON object of texts; remote values stay at their defaults");
    return false;
  }
  for (const auto& [key, value] : root.items()) remoteValues_[key] = value.get<std::string>();
  return true;
}

std::optional<std::string> DesktopAnalyticsClient::remoteValue(std::string_view key) {
  const auto found = remoteValues_.find(key);
  if (found == remoteValues_.end()) return std::nullopt;
  return found->second;
}
