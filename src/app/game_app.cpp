#include "app/game_app.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <random>
#include <string_view>

#include "app/autoplay.h"
#include "app/monkey_player.h"
#include "app/recording_analytics_client.h"
#include "app/remembered_window.h"
#include "app/run_files.h"
#include "app/script_runner.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/owned_file.h"
#include "engine/random.h"
#include "engine/headless/headless_backend.h"
#include "engine/sdl/url_opener.h"
#include "engine/sdl/window_backend.h"
#include "platform/ad_settings.h"
#include "platform/analytics_settings.h"
#include "platform/desktop_analytics_client.h"
#include "platform/device.h"
#include "platform/instance_lock.h"
#include "platform/local_ad_card.h"
#include "platform/local_ad_network.h"
#include "platform/player_prefs.h"
#include "platform/private_files.h"
#include "platform/sqlite_preference_store.h"
#include "platform/test_clock.h"
#include "engine/text_file.h"
#include "scenes/scene_list.h"
#include "toolkit/voice.h"
#include "ui/parental_gate.h"

namespace fs = std::filesystem;

namespace {

constexpr float kMonkeyRewardedSeconds = 2;
constexpr double kLockLookSeconds = 1;

}  // namespace

fs::path findAssetRoot(const char* argv0) {
  // The variable is taken without a look at the folder; only the one beside the binary is checked.
  if (const char* env = std::getenv("FOODSTALL_ASSETS"); env && *env) return env;
  if (argv0) {
    std::error_code ec;
    // Symbolic links are resolved first, so a link to the binary finds the assets beside the real
    // file. Asking for "art" inside keeps an unrelated folder named assets from being picked.
    auto beside = fs::weakly_canonical(fs::path(argv0), ec).parent_path() / "assets";
    if (!ec && fs::is_directory(beside / "art")) return beside;
  }
  return FOODSTALL_SOURCE_ASSETS;
}

struct GameRun::State {
  const CommandLine options;
  std::unique_ptr<LogFile> logFile;
  eng::log::Sink previousSink;
  struct RestoreSink {
    State& state;
    ~RestoreSink() {
      // Without a log file no sink was swapped, so there is none to put back.
      if (state.logFile) eng::log::setSink(std::move(state.previousSink));
    }
  } restoreSink{*this};
  std::optional<script::Parsed> parsedScript;
  fs::path dataDir;
  std::unique_ptr<InstanceLock> instanceLock;
  double lockKeptAt = 0;  // real seconds of the run when the lock was last looked at
  std::unique_ptr<SqlitePreferenceStore> store;
  struct ReleaseStore {
    ~ReleaseStore() { PlayerPrefs::Use(nullptr); }
  } releaseStore;
  DesktopDevice device;
  Device* previousDevice = nullptr;
  struct RestoreDevice {
    State& state;
    ~RestoreDevice() { Device::install(state.previousDevice); }
  } restoreDevice{*this};
  std::unique_ptr<eng::sdl::Backend> backend;
  eng::sdl::WindowBackend* window = nullptr;  // the backend, when it is a window
  struct RememberWindow {
    State& state;
    ~RememberWindow() {
      if (state.window) rememberWindow(state.dataDir, state.window->windowedSize());
    }
  } rememberWindowSize{*this};
  std::unique_ptr<eng::Engine> engine;
  std::unique_ptr<DesktopAnalyticsClient> analytics;
  std::unique_ptr<RecordingAnalyticsClient> recordedAnalytics;  // the monkey's view of the events
  AnalyticsClient* previousAnalytics = nullptr;
  struct RestoreAnalytics {
    State& state;
    ~RestoreAnalytics() {
      // A run that stopped before the client was made has no previous client noted; without this
      // check it would install null over the one in place. The ads guard below checks for the same
      // reason.
      if (state.analytics) AnalyticsClient::install(state.previousAnalytics);
    }
  } restoreAnalytics{*this};
  std::unique_ptr<LocalAdNetwork> ads;
  AdPlatform::Services previousAds;
  struct RestoreAds {
    State& state;
    ~RestoreAds() {
      if (state.ads) AdPlatform::install(state.previousAds);
    }
  } restoreAds{*this};
  std::optional<AutoPlayer> autoplayer;
  std::optional<ScriptRunner> runner;
  std::optional<MonkeyPlayer> monkey;
  double lastFrameWork = 0;  // wall seconds of the last engine step and picture
  std::chrono::steady_clock::time_point workStart;  // of the frame's engine step
  int exitCode = 0;
  bool started = false;

  explicit State(const CommandLine& commandLine) : options(commandLine) {}
  // False with exitCode set when the run cannot start.
  bool start(const fs::path& assetRoot);
  // The steps of the start; those that can fail set exitCode and say false.
  bool openLog();
  bool readScript();
  bool openDataFolder();  // the folder's lock and the store
  std::optional<std::uint32_t> seedRandomness();
  void readNetworkSetting();
  bool openBackend(const fs::path& assetRoot);
  void startServices();  // the engine, analytics, the ad network and the test clock
  void prepareScenes(const fs::path& assetRoot);
  void startPlayers(std::optional<std::uint32_t> seed);  // autoplay, the monkey, a script
  // A picture the player asked for is theirs alone, as the log is.
  bool saveScreenshot(const std::string& path) {
    makeParentFolder(path);
    private_files::createFile(path);
    return backend->saveScreenshot(path);
  }
};

bool GameRun::State::start(const fs::path& assetRoot) {
  if (!openLog() || !readScript() || !openDataFolder()) return false;
  const std::optional<std::uint32_t> seed = seedRandomness();
  readNetworkSetting();
  if (!openBackend(assetRoot)) return false;
  startServices();
  prepareScenes(assetRoot);
  startPlayers(seed);

  // The start-up scene's first writes land together, as every frame's do.
  PreferenceStore::Group firstWrites(*store);
  engine->LoadSceneNow(0);
  return true;
}

bool GameRun::State::openLog() {
  if (options.logFile) {
    makeParentFolder(*options.logFile);
    private_files::createFile(*options.logFile);
    logFile = std::make_unique<LogFile>(*options.logFile);
    if (!logFile->ok()) {
      std::fprintf(stderr, "foodstall: cannot write the log file %s\n", options.logFile->c_str());
      logFile.reset();
      exitCode = 2;
      return false;
    }
    previousSink = eng::log::setSink([this](eng::log::Level level, std::string_view line) { logFile->write(level, line); });
  }
  return true;
}

bool GameRun::State::readScript() {
  if (options.script) {
    const TextFile file = readTextFile(*options.script, kScriptFileLimit);
    if (file.status != TextFile::Status::Read) {
      std::fprintf(stderr, "foodstall: cannot read the script %s (%s)\n", options.script->c_str(),
                   file.status == TextFile::Status::Missing ? "no such file" : file.reason.c_str());
      exitCode = 2;
      return false;
    }
    parsedScript = script::parse(file.text);
    if (!parsedScript->ok()) {
      std::fprintf(stderr, "foodstall: %s: %s\n", options.script->c_str(), parsedScript->error.c_str());
      exitCode = 2;
      return false;
    }
  }
  return true;
}

bool GameRun::State::openDataFolder() {
  dataDir = options.dataDir ? fs::path(*options.dataDir) : fs::path(defaultDataDir());
  instanceLock = std::make_unique<InstanceLock>(dataDir);
  if (instanceLock->outcome() == InstanceLock::Outcome::Busy) {
    std::fprintf(stderr, "foodstall: another game is already running on the data folder %s\n", dataDir.c_str());
    exitCode = 1;
    return false;
  }
  store = std::make_unique<SqlitePreferenceStore>(dataDir);
  PlayerPrefs::Use(store.get());
  return true;
}

std::optional<std::uint32_t> GameRun::State::seedRandomness() {
  // The monkey names its seed when a promise breaks, so it always has one.
  const std::optional<std::uint32_t> seed =
      options.monkey ? std::optional<std::uint32_t>(options.seed.value_or(std::random_device{}())) : options.seed;
  if (seed) eng::random::seed(*seed);
  else eng::random::seedFromDevice();
  return seed;
}

void GameRun::State::readNetworkSetting() {
  // FOODSTALL_NETWORK=none plays the game as if the device were offline.
  if (const char* network = std::getenv("FOODSTALL_NETWORK")) {
    if (std::string_view(network) == "none") device.forcedReachability = NetworkReachability::NotReachable;
    else if (*network) eng::log::error("FOODSTALL_NETWORK: unknown value " + eng::log::quoted(network) + " (only 'none' is known)");
  }
  previousDevice = Device::install(&device);
}

bool GameRun::State::openBackend(const fs::path& assetRoot) {
  if (options.headless) {
    auto headless = std::make_unique<eng::headless::HeadlessBackend>(assetRoot);
    headless->setDrawEveryFrame(!options.autoplay && !options.monkey);
    backend = std::move(headless);
  } else {
    auto opened = std::make_unique<eng::sdl::WindowBackend>(assetRoot, loadRememberedWindow(dataDir));
    if (!opened->ok()) {  // the backend said why
      exitCode = 1;
      return false;
    }
    device.urlOpener = eng::sdl::openURL;
    opened->onApplicationPause = [this](bool paused) {
      if (ads) ads->applicationPaused(paused);
      device.applicationPaused(paused);
    };
    window = opened.get();
    backend = std::move(opened);
  }
  return true;
}

void GameRun::State::startServices() {
  engine = std::make_unique<eng::Engine>();
  analytics = std::make_unique<DesktopAnalyticsClient>(
      dataDir, [this] { return engine->time().realtimeSinceStartup; }, AnalyticsSettings::load(dataDir));
  if (options.monkey) recordedAnalytics = std::make_unique<RecordingAnalyticsClient>(*analytics);
  previousAnalytics = AnalyticsClient::install(recordedAnalytics ? static_cast<AnalyticsClient*>(recordedAnalytics.get()) : analytics.get());
  const bool offline = device.forcedReachability == NetworkReachability::NotReachable;
  AdSettings adSettings = loadAdSettings(dataDir);
  // The monkey watches short videos unless the folder's ad settings say otherwise; the
  // full-screen ads come as a player gets them, paced by the default caps.
  if (options.monkey && !fs::exists(dataDir / "ads.json")) adSettings.rewardedSeconds = kMonkeyRewardedSeconds;
  ParentalGate::enabled = adSettings.parentalGate;
  local_ads::askGrownUp = [](std::function<void()> passed) { ParentalGate::Ask(std::move(passed)); };
  ads = std::make_unique<LocalAdNetwork>(std::move(adSettings), dataDir, offline);
  previousAds = AdPlatform::install(ads->services());
  engine->onSceneLoaded = [](int, const std::string& name) { eng::log::info("scene: " + name); };
  // The test clock moves with this run's engine (and stands still once it is gone).
  if (auto testClock = TestClock::fromEnvironment())
    device.clock = [testClock = *testClock, this] {
      return testClock.at(engine ? engine->time().realtimeSinceStartup : 0);
    };
}

void GameRun::State::prepareScenes(const fs::path& assetRoot) {
  registerGameScenes(*engine);
  Larkspur::Voice::setLines(loadVoiceLines(assetRoot));
#ifndef __EMSCRIPTEN__
  // A browser would copy every kept raster into its saved folder; it rasterises instead.
  std::error_code rastersError;
  if (owned_file::makeFolder(dataDir / "rasters", rastersError)) backend->keepRastersIn(dataDir / "rasters");
  else eng::log::warning("art: cannot make " + (dataDir / "rasters").string() + " (" + rastersError.message() + "); rasters are not kept for the next start");
#endif
  backend->attach(*engine);
}

void GameRun::State::startPlayers(std::optional<std::uint32_t> seed) {
  if (options.autoplay) autoplayer.emplace(*options.autoplay, options.seed.value_or(0));
  if (options.monkey) monkey.emplace(*options.monkey, *seed, *recordedAnalytics);
  if (parsedScript)
    runner.emplace(parsedScript->lines, [this](const std::string& path) { return saveScreenshot(path); });
}

GameRun::GameRun(const CommandLine& options, const fs::path& assetRoot) : state_(std::make_unique<State>(options)) {
  state_->started = state_->start(assetRoot);
}

// Members go in reverse order: the runners, the ad network, the analytics client, the engine,
// the backend, the device, the store, the log: each outlives what uses it.
GameRun::~GameRun() = default;

bool GameRun::started() const { return state_->started; }
int GameRun::exitCode() const { return state_->exitCode; }
// The device is a member of State itself, so this reference is good even after a failed start,
// when the pointers below may be null.
DesktopDevice& GameRun::device() { return state_->device; }
SqlitePreferenceStore* GameRun::store() { return state_->store.get(); }
eng::Engine* GameRun::engine() { return state_->engine.get(); }
eng::sdl::Backend* GameRun::backend() { return state_->backend.get(); }

// The frame's writes are one transaction, on the device before its picture is shown: a kill
// never leaves half of a change that spans several keys.
bool GameRun::frame() {
  State& s = *state_;
  if (s.started && s.monkey && s.device.quitRequested) {
    s.device.quitRequested = false;
    s.monkey->quitAsked(*s.engine);
  }
  if (!s.started || s.device.quitRequested) return false;
  bool going = false;
  {
    PreferenceStore::Group frameWrites(*s.store);
    s.analytics->holdLines();
    going = step();
  }
  s.analytics->releaseLines();  // after the values they report are saved
  if (!going) return false;
  // After the store has made a removed folder again. Once a second: the folder's own lock holds
  // meanwhile, and looking every frame cost four system calls a frame.
  if (const double now = s.engine->time().realtimeSinceStartup; now - s.lockKeptAt >= kLockLookSeconds) {
    s.instanceLock->keep();
    s.lockKeptAt = now;
  }
  s.backend->present();
  s.lastFrameWork = std::chrono::duration<double>(std::chrono::steady_clock::now() - s.workStart).count();
  return true;
}

bool GameRun::step() {
  State& s = *state_;
  s.backend->setTargetFrameRate(s.device.targetFrameRate);  // the start-up screen sets it
  // A script, the autoplay and monkey players and answers on their way need every frame;
  // --seconds ends on time even on a still screen.
  double sleepLimit = std::numeric_limits<double>::infinity();
  if (s.runner || s.autoplayer || s.monkey || s.analytics->answersPending()) sleepLimit = 0;
  else if (s.options.seconds) sleepLimit = std::max(0.0, *s.options.seconds - s.engine->time().realtimeSinceStartup);
  s.backend->limitSleep(sleepLimit);
  if (!s.backend->pump(*s.engine)) return false;
  eng::Engine& engine = *s.engine;
  if (s.options.seconds && engine.time().realtimeSinceStartup + 1e-9 >= *s.options.seconds) return false;
  if (s.runner) {
    auto status = s.runner->tick(engine);
    if (status == ScriptRunner::Status::Failed) {
      eng::log::error(s.runner->error());
      s.exitCode = 1;
      return false;
    }
    if (status == ScriptRunner::Status::Done) {
      if (!s.options.seconds) return false;
      s.runner.reset();  // played out: the game runs on to --seconds as a player left it
    }
  }
  if (s.autoplayer) {
    auto status = s.autoplayer->tick(engine);
    if (status == AutoPlayer::Status::Failed) {
      std::printf("%s\n", s.autoplayer->error().c_str());
      s.exitCode = 1;
      return false;
    }
    if (status == AutoPlayer::Status::Done) {
      std::printf("%s\n", s.autoplayer->summary().c_str());
      return false;
    }
  }
  if (s.monkey) {
    auto status = s.monkey->tick(engine, s.lastFrameWork);
    if (status != MonkeyPlayer::Status::Running) {
      std::printf("%s\n", status == MonkeyPlayer::Status::Failed ? s.monkey->error().c_str() : s.monkey->summary().c_str());
      if (status == MonkeyPlayer::Status::Failed) s.exitCode = 1;
      return false;
    }
  }
  s.workStart = std::chrono::steady_clock::now();
  if (!s.monkey) {
    engine.step(s.backend->frameDelta());
  } else {
    try {
      engine.step(s.backend->frameDelta());
    } catch (const std::exception& thrown) {
      s.monkey->exceptionThrown(engine, thrown.what());
      std::printf("%s\n", s.monkey->error().c_str());
      s.exitCode = 1;
      return false;
    }
  }
  s.analytics->deliverDueAnswers();
  return true;
}

int GameRun::finish() {
  State& s = *state_;
  if (s.started && s.options.screenshot && !s.saveScreenshot(*s.options.screenshot) && s.exitCode == 0)
    s.exitCode = 1;
  return s.exitCode;
}

// A run that could not start needs no check of its own: the first frame() returns false and
// finish() hands back the code set by start().
int runGame(const CommandLine& options, const fs::path& assetRoot) {
  GameRun run(options, assetRoot);
  while (run.frame()) {
  }
  return run.finish();
}
