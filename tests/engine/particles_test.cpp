/*
 * Runs the built-in particle effects at a fixed frame rate and looks at their live particles: when
 * they appear, when they die out, which clock they follow and whether a run can be repeated.
 * Effects wait for Play, so a test can change a system's seed before any particle exists.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"
#include "engine/particles.h"

namespace {

using namespace eng;
constexpr float kFrame = 1 / 60.f;

class ParticlesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.registerScene("A", [] {});
    engine.LoadSceneNow(0);
  }
  ParticleSystem& system(ParticleKind kind, Vec3 at = {}) {
    auto object = GameObject::Create("fx");
    object->setPosition(at);
    // The scene keeps the object, so the reference outlives the local pointer.
    return object->AddComponent<ParticleSystem>(kind);
  }
  void run(int frames) {
    for (; frames > 0; --frames) engine.step(kFrame);
  }
  Engine engine;
};

TEST_F(ParticlesTest, LoopingEmitsUntilStoppedThenFadesOut) {
  auto& fire = system(ParticleKind::Fire, {2, 1, 0});
  run(10);
  EXPECT_TRUE(fire.particles().empty());  // waits for Play
  fire.Play();
  run(30);
  EXPECT_TRUE(fire.isPlaying());
  EXPECT_GT(fire.particles().size(), 10u);
  for (const auto& p : fire.particles()) {
    // The object is at y 1, so this leaves half a unit for particles that start below it.
    EXPECT_GT(p.position.y, 0.5f);  // emitted at the object and rising
    EXPECT_LE(p.color.a, 1);
  }
  fire.Stop();
  EXPECT_FALSE(fire.isPlaying());
  EXPECT_TRUE(fire.isAlive());
  run(60);
  EXPECT_FALSE(fire.isAlive());
}

TEST_F(ParticlesTest, BurstsEndByThemselvesAndReplayOnEachPlay) {
  auto& crumbs = system(ParticleKind::Crumbs);
  crumbs.Play();
  // The burst is there as soon as Play returns, before any step.
  EXPECT_EQ(crumbs.particles().size(), 12u);
  run(30);  // past the emission time
  EXPECT_FALSE(crumbs.isPlaying());
  crumbs.Play();  // a second bite while the first crumbs still fall
  // Play adds a burst to the particles still alive and does not clear them.
  EXPECT_GT(crumbs.particles().size(), 12u);
  run(120);
  EXPECT_TRUE(crumbs.particles().empty());

  // Game time stopped: the effect holds unless it runs on real time.
  auto& confetti = system(ParticleKind::Confetti);
  confetti.Play();
  engine.time().timeScale = 0;
  // A copy, so later steps cannot change it.
  const auto before = confetti.particles()[0].position;
  run(10);
  EXPECT_EQ(confetti.particles()[0].position, before);
  confetti.unscaledTime = true;
  run(10);
  EXPECT_NE(confetti.particles()[0].position, before);
}

TEST_F(ParticlesTest, RunsRepeatExactly) {
  // Uses a new system with the default seed each time. The traces are compared exactly, so earlier
  // runs must leave nothing behind that affects later ones.
  auto simulateOnce = [&] {
    auto& sparkles = system(ParticleKind::Sparkles);
    sparkles.Play();
    run(45);
    std::vector<float> trace;
    for (const auto& p : sparkles.particles()) trace.insert(trace.end(), {p.position.x, p.position.y, p.size, p.color.a});
    return trace;
  };
  const auto first = simulateOnce();
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(simulateOnce(), first);

  auto& a = system(ParticleKind::Sparkles);
  auto& b = system(ParticleKind::Sparkles);
  b.setSeed(7);
  a.Play();
  b.Play();
  run(20);
  EXPECT_NE(a.particles()[0].position, b.particles()[0].position);
}

}  // namespace
