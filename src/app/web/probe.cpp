/*
 * Answers short text questions about the running game for the page's scripts, from the run and
 * exit code that main hands over. Besides the questions listed in the header, "text KEY" returns a
 * stored string. An unknown question, or a missing engine or object, gives an empty answer.
 */
#include "app/web/probe.h"

#include <emscripten.h>

#include <optional>
#include <string>
#include <string_view>

#include "app/game_app.h"
#include "app/script_runner.h"
#include "engine/engine.h"
#include "engine/sdl/backend.h"
#include "platform/player_prefs.h"

namespace {

GameRun* g_run = nullptr;
std::optional<int> g_exitCode;
// Owns the characters behind the returned pointer; a local string would be gone before the caller
// reads them.
std::string g_answer;

std::string answer(std::string_view question) {
  eng::Engine* engine = g_run ? g_run->engine() : nullptr;
  // Comes before the engine test, so an exit code can be read even when no run was ever set.
  if (question == "ended") return g_exitCode ? std::to_string(*g_exitCode) : "";
  if (!engine) return "";
  if (question == "scene") return engine->activeSceneName();
  if (question.starts_with("int ")) return std::to_string(PlayerPrefs::GetInt(std::string(question.substr(4))));
  if (question.starts_with("text ")) return PlayerPrefs::GetString(std::string(question.substr(5)));
  if (question.starts_with("point ")) {
    const auto* object = engine->Find(std::string(question.substr(6)));
    const auto point = object ? ScriptRunner::screenPointOf(*object) : std::nullopt;
    if (!point) return "";
    const eng::Vec2 fraction = g_run->backend()->windowFraction(*point);
    return std::to_string(fraction.x) + " " + std::to_string(fraction.y);
  }
  return "";
}

}  // namespace

void setProbedRun(GameRun* run) { g_run = run; }
void setProbedExitCode(int exitCode) { g_exitCode = exitCode; }

extern "C" EMSCRIPTEN_KEEPALIVE const char* foodstall_probe(const char* question) {
  g_answer = answer(question ? question : "");
  return g_answer.c_str();
}
