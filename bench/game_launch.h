#pragma once
// What the benchmarks that launch the real binary share.
#include <cstdlib>
#include <string>

namespace bench {

// FOODSTALL_BENCH_SMOKE=1: every run short (CI checks that they run, not their figures).
inline bool smoke() {
  const char* value = std::getenv("FOODSTALL_BENCH_SMOKE");
  return value && *value && std::string(value) != "0";
}

// The game measured: the one built beside the benchmark, or FOODSTALL_BENCH_GAME (an earlier
// build, for figures before and after a change on the same machine in the same minutes).
inline std::string gameBinary() {
  const char* other = std::getenv("FOODSTALL_BENCH_GAME");
  return other && *other ? other : FOODSTALL_BINARY;
}

}  // namespace bench
