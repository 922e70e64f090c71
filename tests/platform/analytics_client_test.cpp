/*
 * Runs the desktop analytics client and its settings loader against a temporary folder and checks
 * the files, answers and log lines that come out. A test moves time by hand through the fixture's
 * clock value, which the clients read back through a lambda that captures the fixture, so a client
 * must not outlive it. Events go from a call to a line in analytics.jsonl, which is read back
 * whole; remote values go from remote-config.json through a fetch and a later delivery to
 * remoteValue. The settings tests build on the same fixture and add a map that stands in for the
 * process environment.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/log.h"
#include "platform/analytics_client.h"
#include "platform/analytics_settings.h"
#include "platform/desktop_analytics_client.h"
#include "store_test_support.h"

namespace {

namespace fs = std::filesystem;

// Truncating replaces the whole earlier text, so a test can rewrite one file between two fetches.
// The stream is closed on return, which puts the text on disk before the client reads it.
void writeFile(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::trunc);
  out << text;
}

// A file that cannot be opened gives an empty list, so a missing file shows up as a wrong count or
// a failed comparison.
std::vector<std::string> readLines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Every log line of any level, as the player's log file would get them.
struct AnalyticsClientTest : ::testing::Test {
  AnalyticsClientTest() {
    // An error goes into both lists: `all` serves the tests that search or count every line,
    // `errors` those that count failures. The sink captures this fixture, so it must not stay
    // installed after the fixture is gone.
    previousSink = eng::log::setSink([this](eng::log::Level level, std::string_view line) {
      all.emplace_back(line);
      if (level == eng::log::Level::Error) errors.emplace_back(line);
    });
  }
  // The destructor's body runs before the members are destroyed, so no line can reach the two
  // vectors once they are going away.
  ~AnalyticsClientTest() override { eng::log::setSink(std::move(previousSink)); }

  // The clock lambda reads `now` at each call, so assigning to `now` moves the time of clients
  // already made.
  DesktopAnalyticsClient makeClient(const fs::path& dataDir, AnalyticsSettings settings = {}) {
    return DesktopAnalyticsClient(dataDir, [this] { return now; }, std::move(settings));
  }
  // Fetches and delivers once the delay has passed; the answer's ok flag.
  std::optional<bool> fetch(DesktopAnalyticsClient& client) {
    // Stays empty when the callback is not called, which keeps "no answer" apart from "answered
    // false". The callback writes to this local by reference, so the delivery has to happen before
    // the return.
    std::optional<bool> answer;
    client.fetchRemoteConfig([&](bool ok) { answer = ok; });
    now += DesktopAnalyticsClient::kAnswerDelaySeconds;
    client.deliverDueAnswers();
    return answer;
  }

  TempDir dir;
  double now = 0;
  std::vector<std::string> all;
  std::vector<std::string> errors;
  eng::log::Sink previousSink;
};

TEST_F(AnalyticsClientTest, EventsAreWrittenOneJsonObjectALineInTheAgreedShapes) {
  auto client = makeClient(dir.path());
  // The first two events share this time and both show "t":12.5; only their sequence numbers tell
  // them apart.
  now = 12.5;
  client.progressionEvent(ProgressionStatus::Started, "Scene", "3_Wash Scene");
  client.customEvent("Scene", {{"Number", "3_Wash Scene"}, {"Status", "Started"}});
  now = 20.0;
  client.adEvent("interstitial", "2_Main Menu_To_3_Wash Scene", "0", "primary");
  now = 21.25;
  // With no parameters the "params" key is left out altogether instead of being written as an
  // empty object.
  client.customEvent("PlayBtnPressed", {});
  // Parameters keep the order they were sent in, not alphabetical order.
  client.customEvent("DailyReward", {{"Status", "Collected"}, {"Day", "3"}});
  client.progressionEvent(ProgressionStatus::Completed, "Scene", "4_Cook");

  // The client is still alive here, so each line has to be in the file by the time its call
  // returns. Whole strings are compared, which also fixes the order of the keys and the form of
  // the numbers: 20 is written as 20.0.
  EXPECT_EQ(readLines(dir.path() / "analytics.jsonl"),
            (std::vector<std::string>{
                R"({"seq":1,"t":12.5,"kind":"progression","status":"started","group":"Scene","level":"3_Wash Scene"})",
                R"({"seq":2,"t":12.5,"kind":"custom","name":"Scene","params":{"Number":"3_Wash Scene","Status":"Started"}})",
                R"({"seq":3,"t":20.0,"kind":"ad","adType":"interstitial","placement":"2_Main Menu_To_3_Wash Scene","adId":"0","provider":"primary"})",
                R"({"seq":4,"t":21.25,"kind":"custom","name":"PlayBtnPressed"})",
                R"({"seq":5,"t":21.25,"kind":"custom","name":"DailyReward","params":{"Status":"Collected","Day":"3"}})",
                R"({"seq":6,"t":21.25,"kind":"progression","status":"completed","group":"Scene","level":"4_Cook"})",
            }));
  EXPECT_TRUE(errors.empty());
}

// The app holds a frame's lines until the store has saved the values they report.
TEST_F(AnalyticsClientTest, HeldLinesReachTheLogOnlyWhenReleasedInTheirOrder) {
  auto client = makeClient(dir.path());
  client.customEvent("Before", {});
  // From here the lines are kept back but still numbered: the two held events become 2 and 3, and
  // the one sent after the release becomes 4.
  client.holdLines();
  client.customEvent("TotalOrders", {{"Orders", "7"}});
  client.customEvent("ProgressLevel", {{"Level", "3"}});
  // Only "Before" is in the file while the other two are held.
  EXPECT_EQ(readLines(dir.path() / "analytics.jsonl").size(), 1u);
  client.releaseLines();
  client.customEvent("After", {});
  EXPECT_EQ(readLines(dir.path() / "analytics.jsonl"),
            (std::vector<std::string>{
                R"({"seq":1,"t":0.0,"kind":"custom","name":"Before"})",
                R"({"seq":2,"t":0.0,"kind":"custom","name":"TotalOrders","params":{"Orders":"7"}})",
                R"({"seq":3,"t":0.0,"kind":"custom","name":"ProgressLevel","params":{"Level":"3"}})",
                R"({"seq":4,"t":0.0,"kind":"custom","name":"After"})",
            }));
}

TEST_F(AnalyticsClientTest, TimesAreRoundedToMillisecondsAndEachLaunchCountsFromOneInTheSameFile) {
  {
    // The block ends the first client before the second one opens the same file, as two launches
    // in a row would.
    auto first = makeClient(dir.path());
    now = 1.0 / 60 * 7;  // 0.11666...
    first.customEvent("A", {});
    // 3.0004 rounds to 3.000 and is written as 3.0, while 7/60 above rounds up to 0.117.
    now = 3.0004;
    first.customEvent("B", {});
  }
  auto second = makeClient(dir.path());
  // The second client appends after the first one's lines, and its count starts again at 1.
  now = 0;
  second.customEvent("C", {});
  EXPECT_EQ(readLines(dir.path() / "analytics.jsonl"), (std::vector<std::string>{
                                                            R"({"seq":1,"t":0.117,"kind":"custom","name":"A"})",
                                                            R"({"seq":2,"t":3.0,"kind":"custom","name":"B"})",
                                                            R"({"seq":1,"t":0.0,"kind":"custom","name":"C"})",
                                                        }));
}

TEST_F(AnalyticsClientTest, AnUnwritableLogCostsOneErrorLineAndWritingResumesWhenPossible) {
  // The folder does not exist, so the event file cannot be created in it. Three events of
  // different kinds then fail, but only the first failure is logged.
  const fs::path missing = dir.path() / "not-yet";
  auto client = makeClient(missing);
  client.customEvent("Lost1", {});
  client.progressionEvent(ProgressionStatus::Started, "Scene", "4_Cook");
  client.adEvent("reward", "x", "0", "p");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("analytics.jsonl"), std::string::npos);

  // Once the folder is there the next event is written without a new client, so the client has to
  // try again after a failure. The lost events used the numbers 1 to 3, which makes this one 4.
  fs::create_directory(missing);
  client.customEvent("Kept", {});
  // The lost events keep their numbers, so the gap shows in the file.
  EXPECT_EQ(readLines(missing / "analytics.jsonl"),
            std::vector<std::string>{R"({"seq":4,"t":0.0,"kind":"custom","name":"Kept"})"});
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(AnalyticsClientTest, RemoteValuesArriveAfterTheDelayAndAreReadAfreshForEachFetch) {
  auto client = makeClient(dir.path());
  writeFile(dir.path() / "remote-config.json", R"({"interstitialDisplay":"false","bannerDisplay":"true"})");
  // The file is already in place, but nothing is read from it until a fetch has been answered.
  EXPECT_EQ(client.remoteValue("interstitialDisplay"), std::nullopt);

  std::optional<bool> answer;
  now = 10;
  client.fetchRemoteConfig([&](bool ok) { answer = ok; });
  // With the delay at half a second, a fetch made at 10 is due at 10.5: 10.49 is too early, and
  // exactly 10.5 counts as due.
  now = 10.49;
  client.deliverDueAnswers();
  EXPECT_FALSE(answer.has_value());
  now = 10.5;
  client.deliverDueAnswers();
  EXPECT_EQ(answer, true);
  EXPECT_EQ(client.remoteValue("interstitialDisplay"), "false");
  EXPECT_EQ(client.remoteValue("bannerDisplay"), "true");
  EXPECT_EQ(client.remoteValue("openAppDisplay"), std::nullopt);

  // The new file lacks interstitialDisplay, and the old "false" must vanish with it: a fetch
  // replaces the whole set of values and does not merge into it.
  writeFile(dir.path() / "remote-config.json", R"({"openAppDisplay":"no"})");
  EXPECT_EQ(fetch(client), true);
  EXPECT_EQ(client.remoteValue("interstitialDisplay"), std::nullopt);
  EXPECT_EQ(client.remoteValue("openAppDisplay"), "no");

  fs::remove(dir.path() / "remote-config.json");
  EXPECT_EQ(fetch(client), true);  // nothing configured is an answer, not a failure
  EXPECT_EQ(client.remoteValue("openAppDisplay"), std::nullopt);
  EXPECT_TRUE(errors.empty());
}

TEST_F(AnalyticsClientTest, ADamagedRemoteConfigLogsOneErrorLineAndLeavesEveryValueAtItsDefault) {
  // The texts cover an empty file, broken or cut-off JSON, a root that is not an object, and
  // values that are not strings. Where a good bannerDisplay stands beside a bad
  // interstitialDisplay, the good one is dropped as well.
  for (const char* text : {"", "not json", R"(["bannerDisplay"])", R"("true")", R"({"bannerDisplay":false})",
                           R"({"bannerDisplay":"true","interstitialDisplay":1})", R"({"nested":{"a":"b"}})",
                           R"({"bannerDisplay":null})", R"({"bannerDisplay":"true")"}) {
    SCOPED_TRACE(text);
    auto client = makeClient(dir.path());
    // A good fetch comes first, so a value wrongly kept from it would show up as "false" in the
    // checks below.
    writeFile(dir.path() / "remote-config.json", R"({"bannerDisplay":"false"})");
    ASSERT_EQ(fetch(client), true);
    // Cleared so that the count of one belongs to this damaged text alone.
    errors.clear();

    writeFile(dir.path() / "remote-config.json", text);
    EXPECT_EQ(fetch(client), false);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(client.remoteValue("bannerDisplay"), std::nullopt);
    EXPECT_EQ(client.remoteValue("interstitialDisplay"), std::nullopt);
  }
}

TEST_F(AnalyticsClientTest, AFolderInPlaceOfTheRemoteConfigIsAnErrorLineAndTheDefaults) {
  auto client = makeClient(dir.path());
  // Something is there but cannot be read as a file, so the answer is false, unlike a missing
  // file, which counts as a good answer with no values.
  fs::create_directory(dir.path() / "remote-config.json");
  EXPECT_EQ(fetch(client), false);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("cannot read"), std::string::npos) << errors[0];
  EXPECT_EQ(client.remoteValue("bannerDisplay"), std::nullopt);
}

TEST_F(AnalyticsClientTest, TheEventFileIsPrivateAndRotatedAtItsSizeKeepingOnePreviousFile) {
  auto client = makeClient(dir.path());
  client.rotateAtBytes = 200;
  const fs::path current = dir.path() / "analytics.jsonl";
  const fs::path previous = dir.path() / "analytics.jsonl.1";
  // Each line here is under 50 bytes with its newline, so 200 bytes hold at most four and 30
  // events rotate the file several times. That also shows that an older previous file gets
  // replaced.
  for (int i = 0; i < 30; ++i) client.customEvent("E" + std::to_string(i), {});
  EXPECT_LE(fs::file_size(current), 200u);
  EXPECT_LE(fs::file_size(previous), 200u);
  EXPECT_EQ(readLines(current).back(), R"({"seq":30,"t":0.0,"kind":"custom","name":"E29"})");
  const auto newest = readLines(current);
  const auto older = readLines(previous);
  // The number expected is the one just before the current file's first. If the current file holds
  // 29 and 30, that is 31 - 2 - 1 = 28. The comma closes the number, and a position of 0 means the
  // line begins with this text.
  EXPECT_EQ(older.back().find(R"({"seq":)" + std::to_string(31 - static_cast<int>(newest.size()) - 1) + ","), 0u)
      << "the previous file ends just before the current one starts";
  // Both files are checked because the rotated one must stay private too: read and write for the
  // owner and nothing for anyone else.
  for (const fs::path& file : {current, previous})
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_TRUE(errors.empty());
}

TEST_F(AnalyticsClientTest, InitialisingTwiceIsHarmlessAndSaysSoOnce) {
  auto client = makeClient(dir.path());
  EXPECT_FALSE(client.isInitialized());
  client.initialize();
  client.initialize();
  EXPECT_TRUE(client.isInitialized());
  // Counts lines of every level, so neither making the client nor the second call may log
  // anything.
  EXPECT_EQ(all.size(), 1u);
}

TEST_F(AnalyticsClientTest, TheBuiltInClientRecordsNothingUntilAClientIsInstalled) {
  auto desktop = makeClient(dir.path());
  AnalyticsClient& builtIn = AnalyticsClient::current();
  builtIn.initialize();
  EXPECT_TRUE(builtIn.isInitialized());
  std::optional<bool> answer;
  builtIn.fetchRemoteConfig([&](bool ok) { answer = ok; });
  // The built-in client answers false inside the call itself, with no delivery step, so a caller
  // must be ready for its callback to run before the fetch returns.
  EXPECT_EQ(answer, false);
  EXPECT_EQ(builtIn.remoteValue("bannerDisplay"), std::nullopt);
  builtIn.customEvent("Nobody", {});

  // install returns the client that was installed before, and null stands for the built-in one.
  EXPECT_EQ(AnalyticsClient::install(&desktop), nullptr);
  EXPECT_EQ(&AnalyticsClient::current(), &desktop);
  AnalyticsClient::current().customEvent("Somebody", {});
  // Installing null brings the built-in client back. It has to happen before `desktop` goes out of
  // scope, or current() would refer to a destroyed object.
  EXPECT_EQ(AnalyticsClient::install(nullptr), &desktop);
  EXPECT_EQ(&AnalyticsClient::current(), &builtIn);
  // The one line is "Somebody"; the event sent to the built-in client left no trace in the file.
  EXPECT_EQ(readLines(dir.path() / "analytics.jsonl").size(), 1u);
}

// The settings source: a file in the data folder, overridden by the environment.
struct AnalyticsSettingsTest : AnalyticsClientTest {
  AnalyticsSettings load() {
    // The lookup is passed in, so these tests neither read nor change the real environment.
    // Nothing returned means the variable is not set.
    return AnalyticsSettings::load(dir.path(), [this](const std::string& name) -> std::optional<std::string> {
      const auto found = environment.find(name);
      if (found == environment.end()) return std::nullopt;
      return found->second;
    });
  }
  void writeSettings(const std::string& text) { writeFile(dir.path() / "analytics-settings.json", text); }
  std::map<std::string, std::string> environment;
};

TEST_F(AnalyticsSettingsTest, NothingConfiguredMeansDisabledAndEmpty) {
  const auto settings = load();
  for (auto platform : {AnalyticsPlatform::IOS, AnalyticsPlatform::Android, AnalyticsPlatform::Web}) {
    const auto values = settings.forPlatform(platform);
    EXPECT_FALSE(values.enabled);
    EXPECT_EQ(values.gameID, "");
    EXPECT_EQ(values.sdkKey, "");
  }
  // Having no settings at all is a normal state, so not even an informational line is logged.
  EXPECT_TRUE(all.empty());
}

TEST_F(AnalyticsSettingsTest, TheFileSetsEachPlatformAndTheEnvironmentWins) {
  writeSettings(R"({"androidEnabled":true,"androidGameID":"g-file","androidSDKKey":"k-file",)"
                R"("iosEnabled":true,"iosGameID":"ios-g","webSDKKey":"web-k"})");
  // Each platform mixes its sources differently: Android's key is replaced while its id stays from
  // the file, iOS is switched off by "0" although the file says true, and Web takes its id from
  // here and its key from the file.
  environment = {{"FOODSTALL_ANALYTICS_ANDROID_SDK_KEY", "k-env"},
                 {"FOODSTALL_ANALYTICS_IOS_ENABLED", "0"},
                 {"FOODSTALL_ANALYTICS_WEB_ENABLED", "true"},
                 {"FOODSTALL_ANALYTICS_WEB_GAME_ID", "web-g"}};
  const auto settings = load();
  EXPECT_TRUE(settings.androidEnabled);
  EXPECT_EQ(settings.androidGameID, "g-file");
  EXPECT_EQ(settings.androidSDKKey, "k-env");
  EXPECT_FALSE(settings.iosEnabled);
  EXPECT_EQ(settings.iosGameID, "ios-g");
  EXPECT_TRUE(settings.webEnabled);
  EXPECT_EQ(settings.webGameID, "web-g");
  EXPECT_EQ(settings.webSDKKey, "web-k");
  EXPECT_TRUE(errors.empty());
}

TEST_F(AnalyticsSettingsTest, BadSettingsLogOneLineEachAndKeepTheirDefaults) {
  // A string where a boolean belongs and a number where a string belongs each cost one line, and
  // the good values beside them are still used.
  writeSettings(R"({"androidEnabled":"yes","androidSDKKey":42,"androidGameID":"g","iosEnabled":true})");
  environment = {{"FOODSTALL_ANALYTICS_IOS_ENABLED", "on"}};
  const auto settings = load();
  EXPECT_FALSE(settings.androidEnabled);
  EXPECT_EQ(settings.androidSDKKey, "");
  EXPECT_EQ(settings.androidGameID, "g");
  EXPECT_TRUE(settings.iosEnabled);  // the bad environment value leaves the file's
  ASSERT_EQ(errors.size(), 3u);
  // The order is fixed too: the file's problems come first, then the environment's.
  EXPECT_NE(errors[0].find("androidEnabled"), std::string::npos);
  EXPECT_NE(errors[1].find("androidSDKKey"), std::string::npos);
  EXPECT_NE(errors[2].find("FOODSTALL_ANALYTICS_IOS_ENABLED"), std::string::npos);

  errors.clear();
  environment.clear();
  // Text that is not valid JSON costs one line for the whole file, and the key it started to give
  // is not used.
  writeSettings("{\"androidSDKKey\": \"unterminated");
  EXPECT_EQ(load().androidSDKKey, "");
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(AnalyticsSettingsTest, AFolderInPlaceOfTheSettingsFileIsAnErrorLineAndTheDefaults) {
  fs::create_directory(dir.path() / "analytics-settings.json");
  const auto settings = load();
  EXPECT_FALSE(settings.androidEnabled);
  EXPECT_EQ(settings.androidGameID, "");
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(AnalyticsSettingsTest, IdentifiersAndKeysNeverReachTheLogOrTheEventFile) {
  const std::string key = "SECRETKEY42";
  const std::string id = "GAMEID77";
  // Damaged forms first: their error lines must not quote what they could not read.
  for (const std::string& text : {"{\"androidSDKKey\": " + key + "}", "{\"androidSDKKey\": [\"" + key + "\"]}",
                                 "{\"androidGameID\": \"" + id + "\", \"androidSDKKey\": \"" + key + "\""}) {
    writeSettings(text);
    // The result is dropped because only the lines logged while reading matter here.
    load();
  }
  writeSettings(R"({"androidEnabled":true,"androidGameID":")" + id + R"(","androidSDKKey":")" + key + R"("})");
  environment = {{"FOODSTALL_ANALYTICS_WEB_SDK_KEY", key}};
  auto settings = load();
  // Makes sure the key was really read; otherwise finding no trace of it below would prove
  // nothing.
  ASSERT_EQ(settings.androidSDKKey, key);
  EXPECT_EQ(settings.describe(AnalyticsPlatform::Android), "Android service enabled, game id set, SDK key set");

  // The client is given the real settings, so it holds the key and the id while it logs and
  // writes.
  auto client = makeClient(dir.path(), settings);
  client.initialize();
  client.customEvent("Scene", {{"Number", "2_Main Menu"}});
  // At least one line for each of the three damaged texts, so the search below has error lines to
  // look through.
  ASSERT_GE(errors.size(), 3u);
  for (const auto& line : all) {
    EXPECT_EQ(line.find(key), std::string::npos) << line;
    EXPECT_EQ(line.find(id), std::string::npos) << line;
  }
  for (const auto& line : readLines(client.eventsFile())) EXPECT_EQ(line.find(key), std::string::npos) << line;
}

}  // namespace
