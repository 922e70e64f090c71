#pragma once
// 32-bit sums and products that stop at the type's limits instead of wrapping: stored numbers
// (cash, prices, counts) can be anything a hand or a bug put there, and a wrapped total turns a
// fortune negative.
#include <algorithm>
#include <cstdint>
#include <limits>

namespace eng {

constexpr std::int32_t saturate(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}
constexpr std::int32_t addSaturating(std::int32_t a, std::int32_t b) { return saturate(std::int64_t{a} + b); }
constexpr std::int32_t multiplySaturating(std::int32_t a, std::int32_t b) { return saturate(std::int64_t{a} * b); }

}  // namespace eng
