/*
 * Turns a script's text into a list of typed commands, checking every argument before anything is
 * run. Each line is split into words, the first word picks the command, and the rest become its
 * arguments, with numbers taken from the end so that names may hold spaces. The first bad line
 * stops the parsing, and the result then carries an error and no commands.
 */
#include "app/script.h"

#include <cmath>
#include <sstream>

#include "engine/log.h"
#include "engine/portability.h"

namespace script {
namespace {

// Infinities and NaN are refused here because a NaN makes every range comparison false and would
// pass the limit checks in parse.
std::optional<double> number(const std::string& text) {
  const auto value = eng::parseDouble(text);
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

// Splits on whitespace; a name with spaces ("2_Main Menu") is everything up to the numeric tail.
std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// Joins the words from `from` up to but not including `to` with single spaces, so a run of several
// spaces in a name shrinks to one.
std::string join(const std::vector<std::string>& parts, std::size_t from, std::size_t to) {
  std::string out;
  for (std::size_t i = from; i < to; ++i) out += (i > from ? " " : "") + parts[i];
  return out;
}

}  // namespace

bool isKnownKey(const std::string& name) {
  for (const char* k : {"Escape", "Q", "C", "X", "L", "Y", "B", "Space", "Enter"})
    if (name == k) return true;
  return false;
}

Parsed parse(const std::string& text) {
  Parsed parsed;
  std::istringstream in(text);
  std::string raw;
  int lineNumber = 0;
  while (std::getline(in, raw)) {
    // Counted before blank and comment lines are skipped, so the number matches the file.
    ++lineNumber;
    auto w = words(raw);
    if (w.empty() || w[0][0] == '#') continue;
    const std::string& verb = w[0];
    auto bad = [&](const std::string& why) {
      parsed.error = "line " + std::to_string(lineNumber) + ": " + why + ": " + eng::log::quoted(raw);
      // Drops the commands read so far, so a caller never gets half a script.
      parsed.lines.clear();
      return parsed;
    };
    std::optional<Command> command;
    if (verb == "wait") {
      auto s = w.size() == 2 ? number(w[1]) : std::nullopt;
      if (!s || *s < 0) return bad("wait takes a number of seconds");
      if (*s > kMaxSeconds) return bad("a wait can last at most a day (86400 seconds)");
      command = Wait{*s};
    } else if (verb == "wait-scene") {
      if (w.size() < 2) return bad("wait-scene takes a scene name");
      double timeout = kDefaultSceneTimeout;
      std::size_t nameEnd = w.size();
      // Only a third word or later can be a timeout: "wait-scene 5" waits for a scene named "5",
      // while "wait-scene 2_Main Menu 30" waits 30 seconds for "2_Main Menu". A last word that is
      // no number stays part of the name.
      if (w.size() > 2)
        if (auto t = number(w.back())) {
          if (*t <= 0) return bad("the timeout must be above 0");
          if (*t > kMaxSeconds) return bad("the timeout can be at most a day (86400 seconds)");
          timeout = *t;
          nameEnd = w.size() - 1;
        }
      command = WaitScene{join(w, 1, nameEnd), timeout};
    } else if (verb == "tap" || verb == "press") {
      if (w.size() < 2) return bad(verb + " takes an object name");
      if (verb == "tap") command = Tap{join(w, 1, w.size())};
      else command = Press{join(w, 1, w.size())};
    } else if (verb == "drag-circle") {
      // Five words are the verb, a name of at least one word and three numbers; "drag-circle Big
      // Bowl 100 2 3" gives the object "Big Bowl".
      if (w.size() < 5) return bad("drag-circle takes NAME RADIUS TURNS SECONDS");
      auto r = number(w[w.size() - 3]), t = number(w[w.size() - 2]), s = number(w[w.size() - 1]);
      if (!r || !t || !s || *r <= 0 || *t <= 0 || *s <= 0) return bad("drag-circle needs positive RADIUS TURNS SECONDS");
      if (*r > kMaxRadius || *t > kMaxTurns || *s > kMaxSeconds)
        return bad("drag-circle takes at most a radius of 1920, 1000 turns and a day (86400 seconds)");
      command = DragCircle{join(w, 1, w.size() - 3), static_cast<float>(*r), static_cast<float>(*t), static_cast<float>(*s)};
    } else if (verb == "release") {
      if (w.size() != 1) return bad("release takes nothing");
      command = Release{};
    } else if (verb == "key") {
      if (w.size() != 2 || !isKnownKey(w[1])) return bad("key takes one of Escape Q C X L Y B Space Enter");
      command = Key{w[1]};
    } else if (verb == "screenshot") {
      if (w.size() < 2) return bad("screenshot takes a path");
      command = Screenshot{join(w, 1, w.size())};
    } else {
      return bad("unknown command " + eng::log::quoted(verb));
    }
    // Each branch above has either set the command or returned, so it holds a value here.
    parsed.lines.push_back({lineNumber, raw, *command});
  }
  return parsed;
}

}  // namespace script
