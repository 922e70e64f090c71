/*
 * Draws random numbers, either plain or checked against a numbered memory of earlier draws.
 * HelperNonRepeating remembers only the last number, while HelperUnique remembers all numbers
 * drawn through it. SetElementsOfRandomBunbers must have run before a memory number is used, or
 * the draw logs an error and returns -1.
 */
#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/log.h"
#include "engine/random.h"
#include "toolkit/echo.h"
#include "toolkit/pre_action.h"

namespace Larkspur {
namespace {

constexpr int kMemoriesPerCall = 5;
// Serves both as the result when nothing can be drawn and as the PreviousNumber that switches the
// redraw off.
constexpr int kNone = -1;

// A memory number past the existing memories is a caller's mistake; it must not crash the game.
template <class Memory>
Memory* memoryAt(std::vector<Memory>& memories, int listNumber, std::string_view operation) {
  // The pointer leads into the vector itself, so it is good only until SetElementsOfRandomBunbers
  // appends to that list.
  if (listNumber >= 0 && static_cast<std::size_t>(listNumber) < memories.size()) return &memories[listNumber];
  eng::log::error(std::string(operation) + ": no random memory " + std::to_string(listNumber) + " (there are " +
                  std::to_string(memories.size()) + ")");
  return nullptr;
}

bool inRange(int value, int min, int max) { return value >= min && value < max; }

}  // namespace

int PreAction::Random(int min, int max) { return eng::random::range(min, max); }

float PreAction::RandomFloat(float min, float max) { return eng::random::range(min, max); }

int PreAction::RandomNonRepeating(int min, int max, int listNumber) {
  auto* memory = memoryAt(HelperNonRepeating, listNumber, "RandomNonRepeating");
  if (!memory) return kNone;
  int drawn = Random(min, max);
  // Redraw only while another number exists; a range of one number (or none) gives it back.
  const std::int64_t size = static_cast<std::int64_t>(max) - min;
  // With min 4, max 5 and a previous 4, no other number exists, so 4 is returned again; redrawing
  // would loop forever.
  const bool otherExists = size >= 2 || (size == 1 && min != memory->PreviousNumber);
  if (memory->PreviousNumber != kNone && otherExists)
    while (drawn == memory->PreviousNumber) drawn = Random(min, max);
  memory->PreviousNumber = drawn;
  return drawn;
}

int PreAction::RandomUniquePlusNonRepeating(int min, int max, int listNumber) {
  Echo::EchoRed(std::to_string(listNumber));
  auto* memory = memoryAt(HelperUnique, listNumber, "RandomUniquePlusNonRepeating");
  if (!memory) return kNone;
  auto& drawn = memory->TempNoList;
  Echo::EchoYellow(std::to_string(drawn.size()));
  // With min 1 and max 5, four remembered numbers reach the limit of 4 and the draw gives up.
  if (static_cast<std::int64_t>(drawn.size()) >= static_cast<std::int64_t>(max) - 1) return kNone;
  // The limit above counts from max alone; with min above 0 the range can run dry first.
  const auto unused = [&](int value) { return std::find(drawn.begin(), drawn.end(), value) == drawn.end(); };
  std::int64_t fresh = 0;
  // Only remembered numbers inside the present range use it up; ones left by calls with other
  // limits do not count.
  for (int value : drawn) fresh -= inRange(value, min, max) ? 1 : 0;
  fresh += std::max<std::int64_t>(0, static_cast<std::int64_t>(max) - min);
  // With min 3, max 6 and 3, 4 and 5 remembered, the limit of 5 is not reached but fresh is 0.
  // Without this return the loop below would never end.
  if (fresh <= 0) return kNone;
  int number = Random(min, max);
  while (!unused(number)) number = Random(min, max);
  drawn.push_back(number);
  return drawn.back();
}

// Appends and never clears, so existing memories keep their numbers and contents, and a second
// call adds five more to each list.
void PreAction::SetElementsOfRandomBunbers() {
  for (int i = 0; i < kMemoriesPerCall; ++i) HelperUnique.emplace_back();
  for (int i = 0; i < kMemoriesPerCall; ++i) HelperNonRepeating.emplace_back();
}

eng::Vec3 PreAction::FloatToVector3(float value) { return {value, value, value}; }

}  // namespace Larkspur
