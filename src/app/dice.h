#pragma once
// The one source of chance of a player that plays at random, so that a seed plays the same run.
#include <cstddef>
#include <cstdint>
#include <random>

class Dice {
 public:
  explicit Dice(std::uint32_t seed) : random_(seed) {}

  double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random_); }
  bool chance(double p) { return uniform(0, 1) < p; }
  // One of 0 .. count - 1 (count > 0).
  std::size_t below(std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(random_); }

 private:
  std::mt19937 random_;
};
