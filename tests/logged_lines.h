#pragma once
// The lines logged while it lives, every one and the errors apart; the log's sink is put back
// at the end. A fixture holds it before its engine (as a base), so the engine's last lines are
// caught too.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/log.h"

struct LoggedLines {
  LoggedLines()
      : previousSink_(eng::log::setSink([this](eng::log::Level level, std::string_view line) {
          log.emplace_back(line);
          if (level == eng::log::Level::Error) errors.emplace_back(line);
        })) {}
  ~LoggedLines() { eng::log::setSink(std::move(previousSink_)); }
  LoggedLines(const LoggedLines&) = delete;
  LoggedLines& operator=(const LoggedLines&) = delete;

  std::vector<std::string> log, errors;

 private:
  eng::log::Sink previousSink_;
};
