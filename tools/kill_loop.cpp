// The kill loop: starts the headless game on a data folder with --autoplay, kills it with
// SIGKILL after a random delay, and checks what a child would find at the next start: a store
// that passes SQLite's integrity check, every order the analytics log saw counted in it, keys
// that change together found together (no half of a change), and a game that starts and plays
// again. Some kills land in the very first start of a fresh folder
// and some while a damaged store is being moved aside.
//
//   kill_loop GAME [--kills N] [--seed S] [--max-delay-ms M] [--work DIR]
//
// Prints one summary line, "kills=N lost=0 damaged=0 half=0 failed_starts=0", and exits 0 when
// all four are 0 (1 otherwise, 2 for a bad command line). Each problem also gets a line of its own.
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "child_process.h"
#include "tool_args.h"

namespace fs = std::filesystem;
using std::chrono::milliseconds;

namespace {

constexpr const char* kStore = "prefs.sqlite3";
constexpr milliseconds kFirstStartDelay{80};  // the start-up takes about this long
constexpr milliseconds kStartLimit{120'000};  // a start that has not played one order by then is stuck

struct Options {
  std::string game;
  int kills = 1000;
  unsigned seed = 1;
  int maxDelayMs = 600;
  std::optional<std::string> work;
};

struct Tally {
  int kills = 0, lost = 0, damaged = 0, half = 0, failedStarts = 0;
  bool clean() const { return lost == 0 && damaged == 0 && half == 0 && failedStarts == 0; }
};

std::string readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string lastLines(const fs::path& file, int count) {
  const std::string text = readBytes(file);
  std::size_t at = text.size();
  for (int n = 0; n <= count && at > 0; ++n) at = text.rfind('\n', at - 1);
  return at == std::string::npos ? text : text.substr(at + 1);
}

bool isAside(const fs::path& file) {
  return file.filename().string().rfind(std::string(kStore) + ".damaged-", 0) == 0;
}

int countAside(const fs::path& dir) {
  std::error_code ignored;
  int count = 0;
  for (const auto& entry : fs::directory_iterator(dir, ignored)) count += isAside(entry.path()) ? 1 : 0;
  return count;
}

// What SQLite makes of the store as the killed game left it. The check runs on a copy, so the
// next start finds the files (write-ahead log included) exactly as the kill left them.
struct StoreCheck {
  bool exists = false;
  bool intact = false;
  std::string problem;
  int orders = 0;
  std::string half;  // keys that one step of the game changes together, found apart
};

// Keys one step of the game writes together, in a store played by the autoplayer from fresh:
// the tutorial's two flags end together; an order's review is stored with the flag that it
// waits to be counted, and counting it moves the total, the bar and the level at once.
std::string halfChange(const std::map<std::string, std::string>& row, int reviews) {
  const auto number = [&row](const char* key) -> std::optional<double> {
    const auto it = row.find(key);
    if (it == row.end()) return std::nullopt;
    return std::atof(it->second.c_str());
  };
  const auto firstEntry = number("firstentry"), tutorial = number("tutorialsetup");
  if (firstEntry && tutorial && *firstEntry != *tutorial)
    return "firstentry " + row.at("firstentry") + " beside tutorialsetup " + row.at("tutorialsetup");
  const int orders = static_cast<int>(number("TotalOders").value_or(0));
  const int waiting = static_cast<int>(number("AllowProgressBar").value_or(0));
  if (reviews != orders + waiting)
    return std::to_string(reviews) + " reviews beside " + std::to_string(orders) + " orders counted and " +
           std::to_string(waiting) + " waiting";
  const auto level = number("ProgreesLevel"), bar = number("ProgressBar");
  if (level && bar && (*level != 1 + orders / 3 || *bar != orders % 3))
    return "level " + row.at("ProgreesLevel") + " and bar " + row.at("ProgressBar") + " beside " +
           std::to_string(orders) + " orders counted";
  return "";
}

StoreCheck checkStore(const fs::path& dir, const fs::path& scratch) {
  StoreCheck result;
  std::error_code ignored;
  fs::remove_all(scratch, ignored);
  fs::create_directories(scratch);
  for (const char* suffix : {"", "-wal"}) {
    const fs::path from = dir / (std::string(kStore) + suffix);
    if (fs::exists(from, ignored)) fs::copy_file(from, scratch / from.filename(), ignored);
  }
  result.exists = fs::exists(scratch / kStore, ignored);
  if (!result.exists) return result;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2((scratch / kStore).c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    result.problem = std::string("cannot open: ") + sqlite3_errmsg(db);
    sqlite3_close(db);
    return result;
  }
  const auto firstText = [db](const char* sql) -> std::optional<std::string> {
    sqlite3_stmt* query = nullptr;
    std::optional<std::string> text;
    if (sqlite3_prepare_v2(db, sql, -1, &query, nullptr) == SQLITE_OK && sqlite3_step(query) == SQLITE_ROW) {
      const unsigned char* column = sqlite3_column_text(query, 0);
      text = column != nullptr ? reinterpret_cast<const char*>(column) : "";
    }
    sqlite3_finalize(query);
    return text;
  };
  const std::optional<std::string> verdict = firstText("PRAGMA integrity_check");
  result.intact = verdict == "ok";
  if (!result.intact) result.problem = "integrity check: " + verdict.value_or(sqlite3_errmsg(db));
  // An empty file, or one killed before the table was made, holds no orders yet.
  const bool hasTable = firstText("SELECT 1 FROM sqlite_schema WHERE name = 'prefs'").has_value();
  if (result.intact && hasTable) {
    std::map<std::string, std::string> row;
    sqlite3_stmt* query = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &query, nullptr) == SQLITE_OK) {
      while (sqlite3_step(query) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
        const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(query, 1));
        if (key != nullptr) row[key] = value != nullptr ? value : "";
      }
    }
    sqlite3_finalize(query);
    result.orders = row.contains("TotalOders") ? std::atoi(row["TotalOders"].c_str()) : 0;
    int reviews = 0;
    if (row.contains("listofreview")) {
      const auto list = nlohmann::json::parse(row["listofreview"], nullptr, false);
      if (list.is_object() && list.contains("list") && list["list"].is_array()) reviews = static_cast<int>(list["list"].size());
    }
    result.half = halfChange(row, reviews);
  }
  sqlite3_close(db);
  return result;
}

// The highest order count the analytics log reported. The game logs the count after storing it,
// so a line in the log means the store had returned from that write.
int loggedOrders(const fs::path& dir) {
  int highest = 0;
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(dir, ignored)) {
    if (entry.path().filename().string().rfind("analytics", 0) != 0) continue;
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);) {
      if (line.find("\"TotalOrders\"") == std::string::npos) continue;
      const auto event = nlohmann::json::parse(line, nullptr, false);  // the last line may be cut short
      if (!event.is_object() || event.value("name", "") != "TotalOrders") continue;
      const auto params = event.find("params");
      if (params == event.end() || !params->is_object() || !params->contains("Orders")) continue;
      const auto& orders = (*params)["Orders"];
      if (orders.is_string()) highest = std::max(highest, std::atoi(orders.get<std::string>().c_str()));
    }
  }
  return highest;
}

class KillLoop {
 public:
  KillLoop(Options options, fs::path work) : options_(std::move(options)), work_(std::move(work)), random_(options_.seed) {}

  Tally run() {
    const int firstStarts = std::max(1, options_.kills / 10);
    const int damagedStores = std::max(1, options_.kills / 10);
    for (int i = 0; i < firstStarts && tally_.kills < options_.kills; ++i) killFirstStart(i);
    for (int i = 0; i < damagedStores && tally_.kills < options_.kills; ++i) killWhileMovingAside(i);
    const fs::path dir = work_ / "played";
    int stored = 0;
    while (tally_.kills < options_.kills) stored = killWhilePlaying(dir, stored);
    if (nextStartPlays(dir, "after the last kill")) {
      const StoreCheck after = checkStore(dir, work_ / "check");
      if (after.orders <= stored) problem(tally_.lost, "the order played after the last kill was not stored");
    }
    return tally_;
  }

 private:
  ChildSpec gameRun(const fs::path& dir, int orders, unsigned seed) const {
    return {.arguments = {options_.game, "--headless", "--autoplay", std::to_string(orders), "--seed",
                          std::to_string(seed), "--data-dir", dir.string()},
            .environment = {},
            .outputFile = (work_ / "game.out").string()};
  }

  milliseconds delay(milliseconds most) {
    return milliseconds(std::uniform_int_distribution<long>(0, most.count())(random_));
  }

  void problem(int& counter, const std::string& what) {
    ++counter;
    std::fprintf(stderr, "kill %d: %s\n", tally_.kills, what.c_str());
  }

  // Starts the game, lets it run for `after`, kills it. False when it ended on its own first.
  bool startAndKill(const fs::path& dir, milliseconds after, unsigned seed) {
    std::string error;
    std::optional<ChildProcess> child = ChildProcess::start(gameRun(dir, 1'000'000, seed), error);
    ++tally_.kills;
    if (!child) {
      problem(tally_.failedStarts, error);
      return false;
    }
    if (const std::optional<ChildEnd> end = child->waitFor(after)) {
      problem(tally_.failedStarts, "the game ended by itself before the kill (" + end->describe() + "):\n" +
                                       lastLines(work_ / "game.out", 8));
      return false;
    }
    child->kill();
    return true;
  }

  // The start after a kill plays one whole order.
  bool nextStartPlays(const fs::path& dir, const std::string& when) {
    std::string error;
    const std::optional<ChildEnd> end = runToEnd(gameRun(dir, 1, random_()), kStartLimit, error);
    if (end && end->exited && end->code == 0) return true;
    problem(tally_.failedStarts, "the start " + when + " failed (" + (end ? end->describe() : error) + "):\n" +
                                     lastLines(work_ / "game.out", 8));
    return false;
  }

  void requireIntact(const fs::path& dir, const std::string& when) {
    const StoreCheck check = checkStore(dir, work_ / "check");
    if (check.exists && !check.intact) problem(tally_.damaged, "the store " + when + " is damaged: " + check.problem);
    if (!check.half.empty()) problem(tally_.half, "the store " + when + " holds half of a change: " + check.half);
  }

  void killFirstStart(int i) {
    const fs::path dir = work_ / ("first-" + std::to_string(i));
    startAndKill(dir, delay(kFirstStartDelay), options_.seed + i);
    requireIntact(dir, "of a first start");
    if (!nextStartPlays(dir, "after a killed first start")) return;
    requireIntact(dir, "after a killed first start");
    if (countAside(dir) != 0) problem(tally_.damaged, "the store left by a killed first start was moved aside as damaged");
  }

  void killWhileMovingAside(int i) {
    const fs::path dir = work_ / ("damaged-" + std::to_string(i));
    fs::create_directories(dir);
    std::string garbage = i % 2 == 0 ? std::string("SQLite format 3", 16) : "";
    const std::size_t length = std::uniform_int_distribution<std::size_t>(1, 20'000)(random_);
    while (garbage.size() < length) garbage += static_cast<char>(random_());
    std::ofstream(dir / kStore, std::ios::binary) << garbage;
    startAndKill(dir, delay(kFirstStartDelay), options_.seed + i);
    const auto kept = [&] {
      std::error_code ignored;
      for (const auto& entry : fs::directory_iterator(dir, ignored))
        if ((entry.path().filename() == kStore || isAside(entry.path())) && readBytes(entry.path()) == garbage) return true;
      return false;
    };
    if (!kept()) problem(tally_.lost, "the damaged store is gone or changed after a kill while moving it aside");
    if (!nextStartPlays(dir, "after a kill while moving a damaged store aside")) return;
    requireIntact(dir, "after moving a damaged store aside");
    if (!kept()) problem(tally_.lost, "the damaged store is gone or changed after the next start");
  }

  // Returns the order count the store holds after this kill.
  int killWhilePlaying(const fs::path& dir, int storedBefore) {
    startAndKill(dir, delay(milliseconds(options_.maxDelayMs)), random_());
    const StoreCheck check = checkStore(dir, work_ / "check");
    if (!check.exists) {
      problem(tally_.lost, "the store is gone");
      return storedBefore;
    }
    if (!check.intact) problem(tally_.damaged, "the store is damaged: " + check.problem);
    if (!check.half.empty()) problem(tally_.half, "half of a change: " + check.half);
    if (countAside(dir) != 0) problem(tally_.damaged, "the store was moved aside as damaged");
    const int logged = loggedOrders(dir);
    if (check.orders < logged)
      problem(tally_.lost, "the store holds " + std::to_string(check.orders) + " orders, the analytics log saw " +
                               std::to_string(logged));
    if (check.orders < storedBefore)
      problem(tally_.lost, "the store went back from " + std::to_string(storedBefore) + " to " +
                               std::to_string(check.orders) + " orders");
    return std::max(check.orders, storedBefore);
  }

  Options options_;
  fs::path work_;
  std::mt19937 random_;
  Tally tally_;
};

std::optional<Options> parse(int argc, char** argv) {
  return tool_args::parseCommandLine<Options>(argc, argv, [](Options& options, const std::string& name, const std::string& text) {
    if (name != "--kills" && name != "--seed" && name != "--max-delay-ms") return false;
    const std::optional<long> value = tool_args::wholeNumber(text);
    if (!value || *value < (name == "--seed" ? 0 : 1) || *value > 1'000'000'000) return false;
    if (name == "--kills") options.kills = static_cast<int>(*value);
    if (name == "--seed") options.seed = static_cast<unsigned>(*value);
    if (name == "--max-delay-ms") options.maxDelayMs = static_cast<int>(*value);
    return true;
  });
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = parse(argc, argv);
  if (!options) {
    std::fprintf(stderr, "usage: kill_loop GAME [--kills N] [--seed S] [--max-delay-ms M] [--work DIR]\n");
    return 2;
  }
  const std::optional<fs::path> work = tool_args::workFolder(options->work, "kill-loop");
  if (!work) return 1;
  const Tally tally = KillLoop(*options, *work).run();
  std::printf("kills=%d lost=%d damaged=%d half=%d failed_starts=%d\n", tally.kills, tally.lost, tally.damaged,
              tally.half, tally.failedStarts);
  // A clean run leaves nothing behind; a failing one keeps its folders to look at.
  std::error_code ignored;
  if (tally.clean() && !options->work) fs::remove_all(*work, ignored);
  else std::fprintf(stderr, "kill_loop: the data folders are in %s\n", work->c_str());
  return tally.clean() ? 0 : 1;
}
