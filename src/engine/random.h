#pragma once
// The shared random generator. Seeded from the command line for repeatable runs; otherwise
// from the device.
#include <cstdint>
#include <random>

namespace eng::random {

std::mt19937& generator();
void seed(std::uint32_t seed);
void seedFromDevice();
// Uniform integer in [min, max); min when the range is empty.
int range(int min, int max);
// Uniform float in [min, max], both ends inclusive.
float range(float min, float max);

}  // namespace eng::random
