#include "engine/random.h"

namespace eng::random {

std::mt19937& generator() {
  static std::mt19937 engine{std::random_device{}()};
  return engine;
}

void seed(std::uint32_t value) { generator().seed(value); }
void seedFromDevice() { generator().seed(std::random_device{}()); }

int range(int min, int max) {
  if (max <= min) return min;
  return std::uniform_int_distribution<int>(min, max - 1)(generator());
}

float range(float min, float max) {
  if (max <= min) return min;
  // Closed interval: draw on [0, 1] with 24-bit resolution so both ends can come up.
  constexpr std::uint32_t kSteps = 1u << 24;
  const auto step = std::uniform_int_distribution<std::uint32_t>(0, kSteps)(generator());
  return min + (max - min) * (static_cast<float>(step) / static_cast<float>(kSteps));
}

}  // namespace eng::random
