// One engine frame over a scene of 2,000 objects, each with a sprite, a touch area and a
// component that ticks.
#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "engine/sprite.h"
#include "engine/touch_area.h"

namespace {

class Spinner : public eng::Component {
 public:
  // Turns the object one degree further on each call, so its rotation is rewritten every time and
  // no frame finds the scene unchanged.
  void Update() override {
    auto e = gameObject().localEulerAngles();
    e.z += 1;
    gameObject().setLocalEulerAngles(e);
  }
};

void BM_StepSceneOf2000Objects(benchmark::State& state) {
  eng::Engine engine;
  engine.registerScene("bench", [] {
    for (int i = 0; i < 2000; ++i) {
      auto object = eng::GameObject::Create("item" + std::to_string(i));
      // Lays the objects out 50 to a row over 40 rows: number 123 lands at x 23, y 2.
      object->setLocalPosition({static_cast<float>(i % 50), static_cast<float>(i / 50), 0});
      object->AddComponent<eng::SpriteRenderer>().sortingOrder = i % 7;
      object->AddComponent<eng::TouchArea>();
      object->AddComponent<Spinner>();
    }
  });
  engine.LoadSceneNow(0);
  // One step runs before the timed loop, so work done only on a scene's first frame stays out of
  // the figure.
  engine.step(1 / 60.f);
  for (auto _ : state) {
    engine.step(1 / 60.f);
    benchmark::DoNotOptimize(engine.time().frameCount);
  }
  state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_StepSceneOf2000Objects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
