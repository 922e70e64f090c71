// One frame of 10,000 running tweens: plain numbers (the manager's own cost) and node moves
// (with the weak-handle checks and node writes the game pays for).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/engine.h"
#include "engine/node_tweens.h"
#include "engine/tween.h"

namespace {

constexpr int kTweens = 10000;
constexpr float kFrame = 1 / 60.f;

void BM_UpdateNumberTweens(benchmark::State& state) {
  eng::TweenManager tweens;
  // Sized once and never resized, because each tween's target and lambdas hold the address of one
  // element, which a reallocation would leave dangling.
  std::vector<float> values(kTweens);
  for (auto& value : values)
    tweens
        .To(eng::TweenTarget{&value, nullptr, {}}, [&value] { return value; }, [&value](float v) { value = v; }, 1.f,
            0.75f)
        .SetLoops(-1, eng::LoopType::Yoyo);
  eng::Time time;
  // Time advances once, outside the loop, so every update sees the same 1/60 s step. Without
  // repeats, a 0.75 s tween would be over after 45 updates.
  time.advance(kFrame);
  for (auto _ : state) {
    tweens.update(time);
    benchmark::DoNotOptimize(values.data());
  }
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_UpdateNumberTweens);

void BM_UpdateNodeMoves(benchmark::State& state) {
  eng::Engine engine;
  engine.registerScene("A", [] {});
  engine.LoadSceneNow(0);
  for (int i = 0; i < kTweens; ++i) {
    auto object = eng::GameObject::Create("mover");
    eng::DOLocalMove(*object, {1, 2, 0}, 0.75f).SetLoops(-1, eng::LoopType::Yoyo);
  }
  eng::Time time;
  time.advance(kFrame);
  // Updates the tween manager directly instead of stepping the engine, so the rest of a frame's
  // work is not counted.
  for (auto _ : state) engine.tweens().update(time);
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_UpdateNodeMoves);

}  // namespace

BENCHMARK_MAIN();
