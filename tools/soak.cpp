// The soak: plays many orders with the autoplay player on a sanitizer build of the game, one
// fresh data folder per seed, several seeds at once, and counts what AddressSanitizer,
// LeakSanitizer and UndefinedBehaviorSanitizer report.
//
//   soak GAME [--orders N] [--seeds 1,2,3] [--jobs J] [--work DIR]
//
// One line per seed, then "soak: seeds=S orders=N peak_rss_mb=M reports=R failed=F"; exits 0
// when every seed played all its orders with no report (1 otherwise, 2 for a bad command line).
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "tool_args.h"

namespace fs = std::filesystem;
using std::chrono::milliseconds;

namespace {

// Runs the game once per seed as a child process, several at a time, and judges each run by how it
// ended and by the text it left behind. A Run goes through a fixed order: the constructor empties
// its folder and builds the command, start launches the child, and poll is called repeatedly until
// it yields an Outcome. The main loop refills free places from the seed list, polls the live runs
// in turn and drops the finished ones. The totals, and with them the exit code, are worked out
// after the last run has ended.
constexpr milliseconds kPerOrderLimit{60'000};  // a sanitizer build plays an order in a few seconds

struct Options {
  std::string game;
  int orders = 200;
  std::vector<unsigned> seeds = {1, 2, 3, 4, 5};
  int jobs = 4;
  std::optional<std::string> work;
};

// The failed flag does not cover a run that ended well but played too few orders; main compares
// orders with the requested number for that.
struct Outcome {
  unsigned seed = 0;
  int orders = 0;
  long peakKilobytes = 0;
  int reports = 0;
  bool failed = false;
  std::string note;
};

std::string readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Matches do not overlap, because the search resumes behind the last one. The word must not be
// empty, or the search would never advance.
int occurrences(const std::string& text, const std::string& word) {
  int count = 0;
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + word.size())) ++count;
  return count;
}

// Every sanitizer report starts with one of these lines.
int reportsIn(const std::string& text) {
  return occurrences(text, "ERROR: AddressSanitizer") + occurrences(text, "ERROR: LeakSanitizer") +
         occurrences(text, "runtime error:");
}

class Run {
 public:
  Run(const Options& options, const fs::path& work, unsigned seed) : seed_(seed), dir_(work / ("seed-" + std::to_string(seed))) {
    std::error_code ignored;
    // Report files left by an earlier run in the same work folder would be counted again, so the
    // seed's folder is emptied first.
    fs::remove_all(dir_, ignored);
    fs::create_directories(dir_);
    // The sanitizers treat log_path as a prefix and append the process id, so poll has to look for
    // names that begin with "report".
    const std::string reports = "log_path=" + (dir_ / "report").string();
    spec_ = {.arguments = {options.game, "--headless", "--autoplay", std::to_string(options.orders), "--seed",
                           std::to_string(seed), "--data-dir", (dir_ / "data").string()},
             .environment = {"ASAN_OPTIONS=detect_leaks=1:" + reports, "UBSAN_OPTIONS=print_stacktrace=1:" + reports},
             .outputFile = (dir_ / "game.out").string()};
    // The limit covers the whole run: 200 orders give 12,000 s.
    limit_ = kPerOrderLimit * options.orders;
  }

  // Must succeed before poll is called, since poll uses child_ without checking it.
  bool start(std::string& error) {
    child_ = ChildProcess::start(spec_, error);
    started_ = std::chrono::steady_clock::now();
    return child_.has_value();
  }

  // The outcome once the game has ended (or was stopped for taking too long).
  std::optional<Outcome> poll() {
    // The zero wait keeps one running game from holding up the polling of the others.
    std::optional<ChildEnd> end = child_->waitFor(milliseconds(0));
    bool stuck = false;
    if (!end && std::chrono::steady_clock::now() - started_ > limit_) {
      end = child_->kill();
      stuck = true;
    }
    if (!end) return std::nullopt;
    Outcome outcome;
    outcome.seed = seed_;
    outcome.peakKilobytes = end->peakKilobytes;
    const std::string output = readBytes(dir_ / "game.out");
    outcome.reports = reportsIn(output);
    std::error_code ignored;
    // With the error code, a folder that cannot be read gives an empty listing instead of an
    // exception.
    for (const auto& entry : fs::directory_iterator(dir_, ignored))
      if (entry.path().filename().string().rfind("report", 0) == 0) outcome.reports += reportsIn(readBytes(entry.path()));
    // The last such line counts, and 17 is the length of the searched text, so parsing starts at
    // the digits. Without a match orders stays 0, which main counts as a failure because at least
    // one order is always requested.
    if (const std::size_t at = output.rfind("autoplay: orders="); at != std::string::npos)
      std::from_chars(output.data() + at + 17, output.data() + output.size(), outcome.orders);
    outcome.failed = stuck || !end->exited || end->code != 0 || outcome.reports != 0;
    outcome.note = stuck ? "stopped after " + std::to_string(limit_.count() / 1000) + " s" : end->describe();
    return outcome;
  }

 private:
  unsigned seed_;
  fs::path dir_;
  ChildSpec spec_;
  milliseconds limit_{};
  std::optional<ChildProcess> child_;
  std::chrono::steady_clock::time_point started_;
};

std::optional<Options> parse(int argc, char** argv) {
  return tool_args::parseCommandLine<Options>(argc, argv, [](Options& options, const std::string& name, const std::string& text) {
    if (name == "--orders" || name == "--jobs") {
      // The upper bound also makes the cast to int below lossless.
      const std::optional<long> value = tool_args::wholeNumber(text);
      if (!value || *value < 1 || *value > 1'000'000) return false;
      (name == "--orders" ? options.orders : options.jobs) = static_cast<int>(*value);
      return true;
    }
    if (name != "--seeds") return false;
    // A given list replaces the default seeds instead of adding to them.
    options.seeds.clear();
    std::istringstream list(text);
    for (std::string item; std::getline(list, item, ',');) {
      const std::optional<long> value = tool_args::wholeNumber(item);
      if (!value || *value > 4294967295L) return false;
      options.seeds.push_back(static_cast<unsigned>(*value));
    }
    return !options.seeds.empty();
  });
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = parse(argc, argv);
  if (!options) {
    std::fprintf(stderr, "usage: soak GAME [--orders N] [--seeds 1,2,3] [--jobs J] [--work DIR]\n");
    return 2;
  }
  const std::optional<fs::path> work = tool_args::workFolder(options->work, "soak");
  if (!work) return 1;

  std::vector<Outcome> outcomes;
  std::vector<Run> running;
  std::size_t next = 0;
  while (next < options->seeds.size() || !running.empty()) {
    // Free places are filled before polling, so at most the requested number of games run at once.
    while (next < options->seeds.size() && static_cast<int>(running.size()) < options->jobs) {
      Run run(*options, *work, options->seeds[next]);
      std::string error;
      if (run.start(error)) {
        // Runs are moved here and shift when an earlier one is erased, so no pointer to a Run may
        // be kept.
        running.push_back(std::move(run));
      } else {
        Outcome outcome;
        outcome.seed = options->seeds[next];
        outcome.failed = true;
        outcome.note = error;
        std::printf("seed=%u did not start: %s\n", outcome.seed, error.c_str());
        outcomes.push_back(outcome);
      }
      // Advances after a failed start too; such a seed takes no place and is not tried again.
      ++next;
    }
    for (auto it = running.begin(); it != running.end();) {
      if (std::optional<Outcome> outcome = it->poll()) {
        std::printf("seed=%u orders=%d peak_rss_mb=%ld reports=%d (%s)\n", outcome->seed, outcome->orders,
                    outcome->peakKilobytes / 1024, outcome->reports, outcome->note.c_str());
        std::fflush(stdout);
        outcomes.push_back(*outcome);
        // erase returns the run that follows, so the iterator is not advanced in this branch.
        it = running.erase(it);
      } else {
        ++it;
      }
    }
    usleep(20'000);
  }

  int orders = 0, reports = 0, failed = 0;
  long peak = 0;
  for (const Outcome& outcome : outcomes) {
    orders += outcome.orders;
    reports += outcome.reports;
    // A game that exits cleanly after 150 of 200 orders counts as failed here.
    failed += outcome.failed || outcome.orders != options->orders ? 1 : 0;
    // The peak is that of the largest single game, not the sum of those running together.
    peak = std::max(peak, outcome.peakKilobytes);
  }
  std::printf("soak: seeds=%zu orders=%d peak_rss_mb=%ld reports=%d failed=%d\n", outcomes.size(), orders, peak / 1024,
              reports, failed);
  std::error_code ignored;
  // A folder named with --work is kept even on success; otherwise it goes once nothing in it is
  // needed to study a failure.
  if (failed == 0 && !options->work) fs::remove_all(*work, ignored);
  else if (failed != 0) std::fprintf(stderr, "soak: the runs' folders and reports are in %s\n", work->c_str());
  return failed == 0 ? 0 : 1;
}
