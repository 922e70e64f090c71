/*
 * Runs the game frame by frame and owns the scenes, objects and timed work in it. step() wraps
 * runFrame(), whose fixed order takes input first, then starts, updates, sequences, invokes,
 * tweens and sound, then rendering, and a requested scene change near the end. The changes_
 * counter and the quiet-frame count tell stillFor() whether frames could be skipped; passStill()
 * then moves the clocks over that time without running a frame.
 */
#include "engine/engine.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "engine/audio.h"
#include "engine/check.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/object_index.h"
#include "engine/tween.h"

namespace eng {
namespace {

Engine* g_current = nullptr;
// Quiet frames before the engine counts as still: what one frame changes, an Update may only
// see in the next.
constexpr int kSettleFrames = 2;
constexpr double kNever = std::numeric_limits<double>::infinity();

}  // namespace

// Engines nest: the newest becomes current and its destructor restores the previous one, so they
// must be destroyed in reverse order of creation.
Engine::Engine()
    : tweens_(std::make_unique<TweenManager>()),
      input_(std::make_unique<Input>()),
      audio_(std::make_unique<AudioSystem>()),
      index_(std::make_unique<ObjectIndex>(sceneRoots_, survivorRoots_)) {
  previous_ = g_current;
  g_current = this;
}

Engine::~Engine() {
  // Pending work is dropped before the objects it may refer to, and g_current is restored last, so
  // code run by the teardown still finds this engine.
  sequences_.clear();
  invokes_.clear();
  tweens_->clear();
  auto roots = sceneRoots_;
  roots.insert(roots.end(), survivorRoots_.begin(), survivorRoots_.end());
  for (auto& root : roots) destroyNow(*root);
  sceneRoots_.clear();
  survivorRoots_.clear();
  g_current = previous_;
}

Engine& Engine::current() {
  ENG_CHECK(g_current, "Engine::current() with no engine alive");
  // The check may only log, depending on its handler, so execution can get here with a null
  // pointer.
  if (!g_current) std::abort();  // nothing sound to hand back
  return *g_current;
}
bool Engine::exists() { return g_current != nullptr; }

// ---- frame ----

void Engine::step(float realDelta) {
  const std::uint64_t changesBefore = changes_;
  // Read before the frame, since the frame itself may finish the last tween or use up the input.
  const bool moved = input_->busy() || tweens_->moving();
  runFrame(realDelta);
  quietFrames_ = !moved && changes_ == changesBefore ? quietFrames_ + 1 : 0;
}

// Returns the real seconds in which no frame is needed: 0 means keep stepping, infinity means
// nothing is scheduled. The nearest end among sounds, sequence waits and invokes decides.
double Engine::stillFor() const {
  if (quietFrames_ < kSettleFrames || pendingLoad_ || !pendingDestroys_.empty() || !pendingComponentDestroys_.empty() ||
      tweens_->moving() || input_->busy())
    return 0;
  for (Component* c : index_->ordered(ComponentList::Updates))
    if (c->started_ && c->isActiveAndEnabled() && c->moving()) return 0;
  const double scale = time_.timeScale;
  // Game waits are converted to real time: 3 s left at timeScale 2 is 1.5 s. At scale 0 they never
  // come due.
  const auto inGameSeconds = [scale](float seconds) { return scale > 0 ? std::max(0.0f, seconds) / scale : kNever; };
  double still = audio_->untilASoundEnds(*this);
  for (const auto& running : sequences_) {
    const Component* owner = running.owner.get();
    // Sequences that are finished, or whose owner is gone or hidden, do not hold the engine awake.
    if (!owner || running.sequence.done() || !owner->gameObject().activeInHierarchy()) continue;
    const WaitState& wait = running.sequence.wait();
    switch (wait.kind) {
      case WaitKind::GameSeconds: still = std::min(still, inGameSeconds(wait.remaining)); break;
      case WaitKind::RealSeconds: still = std::min(still, static_cast<double>(std::max(0.0f, wait.remaining))); break;
      case WaitKind::Signal: break;  // resumed by something that moves or waits itself
      case WaitKind::NextFrame:
      case WaitKind::EndOfFrame:
      case WaitKind::None: return 0;
    }
  }
  for (const auto& invoke : invokes_)
    if (invoke.owner) still = std::min(still, inGameSeconds(invoke.remaining));
  return still;
}

void Engine::passStill(double realSeconds) {
  // Written this way round so that NaN is refused as well as zero and negative values.
  if (!(realSeconds > 0)) return;
  time_.pass(realSeconds);
  const auto real = static_cast<float>(realSeconds);
  // Game waits shrink by scaled time: 10 real seconds at timeScale 0.5 take 5 off. Nothing is
  // resumed or called here, even if a wait reaches zero.
  const float game = real * time_.timeScale;
  for (auto& running : sequences_) {
    if (running.sequence.done()) continue;
    WaitState& wait = running.sequence.wait();
    if (wait.kind == WaitKind::GameSeconds) wait.remaining -= game;
    if (wait.kind == WaitKind::RealSeconds) wait.remaining -= real;
  }
  for (auto& invoke : invokes_) invoke.remaining -= game;
  if (audio_->advance(*this, real)) ++changes_;
}

void Engine::runFrame(float realDelta) {
  time_.advance(realDelta);
  input_->beginFrame(*this);
  input_->dispatchPointer(*this);
  runStarts();
  runUpdates();
  runSequences(false);
  runInvokes();
  tweens_->update(time_);
  if (audio_->update(*this)) ++changes_;
  flushDestroys();
  if (onRender) onRender();
  // The second sequence pass comes after rendering; objects destroyed in it are flushed before the
  // scene may change.
  runSequences(true);
  flushDestroys();
  applyPendingLoad();
  input_->endFrame();
}

const std::vector<Component*>& Engine::listed(ComponentList list) const { return index_->ordered(list); }

// Holds shared ownership, so a component destroyed by another's callback stays valid until the
// loop ends, and changes to the index cannot disturb the iteration.
std::vector<std::shared_ptr<Component>> Engine::snapshot(ComponentList list) const {
  const auto& members = index_->ordered(list);
  std::vector<std::shared_ptr<Component>> held;
  held.reserve(members.size());
  for (Component* c : members) held.push_back(c->shared_from_this());
  return held;
}

void Engine::runStarts() {
  for (auto& c : snapshot(ComponentList::Starts)) {
    // Checked again for each component, because an earlier Start in this pass may have disabled
    // it.
    if (c->started_ || !c->awoken_ || !c->isActiveAndEnabled()) continue;
    // Set before the call, so code reached from Start already sees the component as started.
    c->started_ = true;
    ++changes_;
    c->Start();
  }
  index_->dropStarted();
}

void Engine::runUpdates() {
  for (auto& c : snapshot(ComponentList::Updates))
    if (c->started_ && c->isActiveAndEnabled()) c->Update();
}

// ---- scenes ----

void Engine::registerScene(std::string name, std::function<void()> build) {
  scenes_.push_back({std::move(name), std::move(build)});
}

std::string Engine::activeSceneName() const {
  return activeScene_ >= 0 && activeScene_ < static_cast<int>(scenes_.size()) ? scenes_[activeScene_].name : std::string();
}

// Only records the request; the current scene lives on until applyPendingLoad(). A later valid
// request replaces an earlier one, and an unknown name leaves it as it was.
void Engine::LoadScene(std::string_view name) {
  for (std::size_t i = 0; i < scenes_.size(); ++i)
    if (scenes_[i].name == name) {
      pendingLoad_ = static_cast<int>(i);
      return;
    }
  log::error("LoadScene: no scene named " + std::string(name));
}

void Engine::LoadScene(int position) {
  if (position < 0 || position >= static_cast<int>(scenes_.size())) {
    log::error("LoadScene: no scene at position " + std::to_string(position));
    return;
  }
  pendingLoad_ = position;
}

namespace {
int positionOf(const std::vector<SceneEntry>& scenes, std::string_view name, int otherwise) {
  for (std::size_t i = 0; i < scenes.size(); ++i)
    if (scenes[i].name == name) return static_cast<int>(i);
  return otherwise;
}
}  // namespace

// An unknown name falls back to the present value, so the expectation does not change.
void Engine::expectScene(std::string_view name) { expectedScene_ = positionOf(scenes_, name, expectedScene_); }

void Engine::expectScene(int position) {
  if (position >= 0 && position < static_cast<int>(scenes_.size())) expectedScene_ = position;
}

// Does not wait for the end of a frame: the current scene's objects are destroyed inside this
// call.
void Engine::LoadSceneNow(int position) {
  LoadScene(position);
  applyPendingLoad();
}

void Engine::applyPendingLoad() {
  if (!pendingLoad_) return;
  int position = *pendingLoad_;
  // Cleared before teardown and building, so a LoadScene called from either is kept for the next
  // time instead of being lost.
  pendingLoad_.reset();
  // Works on a copy, as destruction may change the list. Survivor roots are not touched and carry
  // over into the new scene.
  auto leaving = sceneRoots_;
  for (auto& root : leaving) destroyNow(*root);
  sceneRoots_.clear();
  buildScene(position);
}

void Engine::buildScene(int position) {
  ++changes_;
  activeScene_ = position;
  expectedScene_ = -1;
  building_ = true;
  scenes_[position].build();
  building_ = false;
  // Waking waits until the whole scene is built, so a component waking up can find objects created
  // after it. The copy allows waking code to add roots; roots switched off are left asleep.
  auto roots = sceneRoots_;
  for (auto& root : roots)
    if (root->activeSelf()) wake(*root);
  if (onSceneLoaded) onSceneLoaded(position, scenes_[position].name);
}

}  // namespace eng
