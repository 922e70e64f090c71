#include "app/game_app.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string_view>

#include "app/autoplay.h"
#include "app/script_runner.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/headless/headless_backend.h"
#include "engine/sdl/url_opener.h"
#include "engine/sdl/window_backend.h"
#include "platform/ad_settings.h"
#include "platform/analytics_settings.h"
#include "platform/desktop_analytics_client.h"
#include "platform/device.h"
#include "platform/instance_lock.h"
#include "platform/local_ad_network.h"
#include "platform/player_prefs.h"
#include "platform/sqlite_preference_store.h"
#include "platform/text_file.h"
#include "scenes/scene_list.h"
#include "ui/parental_gate.h"

namespace fs = std::filesystem;

namespace {

// Mirrors the debug log into a file (and still to stderr for errors), flushed line by line so
// a killed run keeps what it wrote.
class LogFile {
 public:
  explicit LogFile(const std::string& path) : out_(path, std::ios::app) {}
  bool ok() const { return out_.good(); }
  void write(eng::log::Level level, std::string_view line) {
    const char* prefix = level == eng::log::Level::Error ? "error: " : level == eng::log::Level::Warning ? "warning: " : "";
    out_ << prefix << line << '\n';
    out_.flush();
    if (level == eng::log::Level::Error) std::fprintf(stderr, "error: %.*s\n", static_cast<int>(line.size()), line.data());
  }

 private:
  std::ofstream out_;
};

// Output files may name folders that do not exist yet.
void makeParentFolder(const std::string& path) {
  std::error_code ec;
  const auto parent = fs::path(path).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);
}

// DATA_DIR/ads.json, when there is one; a damaged file is named in one line and the defaults apply.
AdSettings loadAdSettings(const fs::path& dataDir) {
  const fs::path path = dataDir / "ads.json";
  const TextFile file = readTextFile(path);
  if (file.status == TextFile::Status::Missing) return {};
  if (file.status == TextFile::Status::Unreadable) {
    eng::log::error(path.string() + ": " + file.reason + "; the default ad settings apply");
    return {};
  }
  auto read = parseAdSettings(file.text);
  if (read.error) eng::log::error(path.string() + ": " + *read.error + "; the default ad settings apply");
  return read.settings;
}

}  // namespace

fs::path findAssetRoot(const char* argv0) {
  if (const char* env = std::getenv("FOODSTALL_ASSETS"); env && *env) return env;
  if (argv0) {
    std::error_code ec;
    auto beside = fs::weakly_canonical(fs::path(argv0), ec).parent_path() / "assets";
    if (!ec && fs::is_directory(beside / "art")) return beside;
  }
  return FOODSTALL_SOURCE_ASSETS;
}

int runGame(const CommandLine& options, const fs::path& assetRoot) {
  std::unique_ptr<LogFile> logFile;
  eng::log::Sink previousSink;
  if (options.logFile) makeParentFolder(*options.logFile);
  if (options.screenshot) makeParentFolder(*options.screenshot);
  if (options.logFile) {
    logFile = std::make_unique<LogFile>(*options.logFile);
    if (!logFile->ok()) {
      std::fprintf(stderr, "foodstall: cannot write the log file %s\n", options.logFile->c_str());
      return 2;
    }
    previousSink = eng::log::setSink([&](eng::log::Level level, std::string_view line) { logFile->write(level, line); });
  }
  struct RestoreSink {
    eng::log::Sink* previous;
    bool active;
    ~RestoreSink() {
      if (active) eng::log::setSink(std::move(*previous));
    }
  } restoreSink{&previousSink, static_cast<bool>(logFile)};

  std::optional<script::Parsed> parsedScript;
  if (options.script) {
    const TextFile file = readTextFile(*options.script);
    if (file.status != TextFile::Status::Read) {
      std::fprintf(stderr, "foodstall: cannot read the script %s (%s)\n", options.script->c_str(),
                   file.status == TextFile::Status::Missing ? "no such file" : file.reason.c_str());
      return 2;
    }
    parsedScript = script::parse(file.text);
    if (!parsedScript->ok()) {
      std::fprintf(stderr, "foodstall: %s: %s\n", options.script->c_str(), parsedScript->error.c_str());
      return 2;
    }
  }

  const fs::path dataDir = options.dataDir ? fs::path(*options.dataDir) : fs::path(defaultDataDir());
  const InstanceLock instanceLock(dataDir);
  if (instanceLock.outcome() == InstanceLock::Outcome::Busy) {
    std::fprintf(stderr, "foodstall: another game is already running on the data folder %s\n", dataDir.c_str());
    return 1;
  }
  SqlitePreferenceStore store(dataDir);
  PlayerPrefs::Use(&store);
  struct ReleaseStore {
    ~ReleaseStore() { PlayerPrefs::Use(nullptr); }
  } releaseStore;

  if (options.seed) eng::random::seed(*options.seed);
  else eng::random::seedFromDevice();

  DesktopDevice device;
  // FOODSTALL_NETWORK=none plays the game as if the device were offline.
  if (const char* network = std::getenv("FOODSTALL_NETWORK")) {
    if (std::string_view(network) == "none") device.forcedReachability = NetworkReachability::NotReachable;
    else if (*network) eng::log::error(std::string("FOODSTALL_NETWORK: unknown value '") + network + "' (only 'none' is known)");
  }
  Device* previousDevice = Device::install(&device);
  struct RestoreDevice {
    Device* previous;
    ~RestoreDevice() { Device::install(previous); }
  } restoreDevice{previousDevice};

  std::unique_ptr<eng::sdl::Backend> backend;
  if (options.headless) {
    auto headless = std::make_unique<eng::headless::HeadlessBackend>(assetRoot);
    headless->setDrawEveryFrame(!options.autoplay);
    backend = std::move(headless);
  } else {
    auto window = std::make_unique<eng::sdl::WindowBackend>(assetRoot);
    if (!window->ok()) return 1;  // the backend said why
    device.urlOpener = eng::sdl::openURL;
    window->onApplicationPause = [&device](bool paused) { device.applicationPaused(paused); };
    backend = std::move(window);
  }

  int exitCode = 0;
  {
    eng::Engine engine;
    DesktopAnalyticsClient analytics(dataDir, [&engine] { return engine.time().realtimeSinceStartup; },
                                     AnalyticsSettings::load(dataDir));
    AnalyticsClient* previousAnalytics = AnalyticsClient::install(&analytics);
    struct RestoreAnalytics {
      AnalyticsClient* previous;
      ~RestoreAnalytics() { AnalyticsClient::install(previous); }
    } restoreAnalytics{previousAnalytics};
    const bool offline = device.forcedReachability == NetworkReachability::NotReachable;
    AdSettings adSettings = loadAdSettings(dataDir);
    ParentalGate::enabled = adSettings.parentalGate;
    LocalAdNetwork ads(std::move(adSettings), dataDir, offline);
    const AdPlatform::Services previousAds = AdPlatform::install(ads.services());
    struct RestoreAds {
      AdPlatform::Services previous;
      ~RestoreAds() { AdPlatform::install(previous); }
    } restoreAds{previousAds};
    engine.onSceneLoaded = [](int, const std::string& name) { eng::log::info("scene: " + name); };
    registerGameScenes(engine);
    backend->attach(engine);

    std::optional<AutoPlayer> autoplayer;
    if (options.autoplay) autoplayer.emplace(*options.autoplay, options.seed.value_or(0));
    std::optional<ScriptRunner> runner;
    if (parsedScript)
      runner.emplace(parsedScript->lines, [&](const std::string& path) { return backend->saveScreenshot(path); });

    engine.LoadSceneNow(0);
    while (backend->pump(engine) && !device.quitRequested) {
      if (options.seconds && engine.time().realtimeSinceStartup + 1e-9 >= *options.seconds) break;
      if (runner) {
        auto status = runner->tick(engine);
        if (status == ScriptRunner::Status::Failed) {
          eng::log::error(runner->error());
          exitCode = 1;
          break;
        }
        if (status == ScriptRunner::Status::Done && !options.seconds) break;
      }
      if (autoplayer) {
        auto status = autoplayer->tick(engine);
        if (status == AutoPlayer::Status::Failed) {
          std::printf("%s\n", autoplayer->error().c_str());
          exitCode = 1;
          break;
        }
        if (status == AutoPlayer::Status::Done) {
          std::printf("%s\n", autoplayer->summary().c_str());
          break;
        }
      }
      engine.step(backend->frameDelta());
      analytics.deliverDueAnswers();
      backend->present();
    }
    if (options.screenshot && !backend->saveScreenshot(*options.screenshot) && exitCode == 0) exitCode = 1;
  }
  return exitCode;
}
