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
// Float steps of 1/60 s do not add up exactly; a wait that is due within this margin is due.
constexpr float kDueMargin = 1e-4f;
// Quiet frames before the engine counts as still: what one frame changes, an Update may only
// see in the next.
constexpr int kSettleFrames = 2;
constexpr double kNever = std::numeric_limits<double>::infinity();

void collectSubtreeComponents(GameObject& object, std::vector<std::shared_ptr<Component>>& out, bool activeOnly) {
  if (activeOnly && !object.activeSelf()) return;
  for (auto& c : object.components()) out.push_back(c);
  for (auto& child : object.children()) collectSubtreeComponents(*child, out, activeOnly);
}

}  // namespace

Engine::Engine()
    : tweens_(std::make_unique<TweenManager>()),
      input_(std::make_unique<Input>()),
      audio_(std::make_unique<AudioSystem>()),
      index_(std::make_unique<ObjectIndex>(sceneRoots_, survivorRoots_)) {
  previous_ = g_current;
  g_current = this;
}

Engine::~Engine() {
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
  if (!g_current) std::abort();  // nothing sound to hand back
  return *g_current;
}
bool Engine::exists() { return g_current != nullptr; }

// ---- frame ----

void Engine::step(float realDelta) {
  const std::uint64_t changesBefore = changes_;
  const bool moved = input_->busy() || tweens_->moving();
  runFrame(realDelta);
  quietFrames_ = !moved && changes_ == changesBefore ? quietFrames_ + 1 : 0;
}

double Engine::stillFor() const {
  if (quietFrames_ < kSettleFrames || pendingLoad_ || !pendingDestroys_.empty() || !pendingComponentDestroys_.empty() ||
      tweens_->moving() || input_->busy())
    return 0;
  for (Component* c : index_->ordered(ComponentList::Updates))
    if (c->started_ && c->isActiveAndEnabled() && c->moving()) return 0;
  const double scale = time_.timeScale;
  const auto inGameSeconds = [scale](float seconds) { return scale > 0 ? std::max(0.0f, seconds) / scale : kNever; };
  double still = audio_->untilASoundEnds(*this);
  for (const auto& running : sequences_) {
    const Component* owner = running.owner.get();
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
  if (!(realSeconds > 0)) return;
  time_.pass(realSeconds);
  const auto real = static_cast<float>(realSeconds);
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
  runSequences(true);
  flushDestroys();
  applyPendingLoad();
  input_->endFrame();
}

const std::vector<Component*>& Engine::listed(ComponentList list) const { return index_->ordered(list); }

std::vector<std::shared_ptr<Component>> Engine::snapshot(ComponentList list) const {
  const auto& members = index_->ordered(list);
  std::vector<std::shared_ptr<Component>> held;
  held.reserve(members.size());
  for (Component* c : members) held.push_back(c->shared_from_this());
  return held;
}

void Engine::runStarts() {
  for (auto& c : snapshot(ComponentList::Starts)) {
    if (c->started_ || !c->awoken_ || !c->isActiveAndEnabled()) continue;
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

void Engine::runSequences(bool endOfFrame) {
  const long frame = time_.frameCount;
  for (std::size_t i = 0; i < sequences_.size(); ++i) {
    auto& running = sequences_[i];
    auto* owner = running.owner.get();
    if (!owner || running.sequence.done() || !owner->gameObject().activeInHierarchy()) {
      running.sequence = Sequence();
      continue;
    }
    auto& wait = running.sequence.wait();
    bool due = false;
    if (endOfFrame) {
      due = wait.kind == WaitKind::EndOfFrame;
    } else if (running.startedFrame == frame) {
      continue;  // the frame it started in does not count towards its wait
    } else {
      switch (wait.kind) {
        case WaitKind::GameSeconds:
          wait.remaining -= time_.deltaTime;
          due = wait.remaining <= kDueMargin;
          break;
        case WaitKind::RealSeconds:
          wait.remaining -= time_.unscaledDeltaTime;
          due = wait.remaining <= kDueMargin;
          break;
        case WaitKind::NextFrame:
        case WaitKind::None:
          due = true;
          break;
        case WaitKind::EndOfFrame:
        case WaitKind::Signal:
          break;
      }
    }
    if (!due) continue;
    // Resuming may start or stop sequences, so the vector may move: take the sequence out.
    ++changes_;
    Sequence sequence = std::move(sequences_[i].sequence);
    sequence.resume();
    if (!sequence.done()) {
      auto& slot = sequences_[i];
      if (slot.owner) slot.sequence = std::move(sequence);
    }
  }
  std::erase_if(sequences_, [](const RunningSequence& r) { return !r.sequence.valid() || r.sequence.done(); });
}

void Engine::startSequence(Component& owner, Sequence sequence) {
  if (!sequence.valid()) return;
  sequence.resume();  // runs to its first wait at once
  if (sequence.done()) return;
  sequences_.push_back({Ref<Component>(&owner), std::move(sequence), time_.frameCount});
}

Engine::RunningSequence* Engine::signalled(const void* id, unsigned long token) {
  for (auto& running : sequences_)
    if (running.sequence.valid() && running.sequence.id() == id && !running.sequence.done() &&
        running.sequence.wait().kind == WaitKind::Signal && running.sequence.wait().token == token)
      return &running;
  return nullptr;
}

void Engine::resumeSignalled(const void* id, unsigned long token) {
  RunningSequence* running = signalled(id, token);
  if (!running) return;
  auto* owner = running->owner.get();
  if (!owner || !owner->gameObject().activeInHierarchy()) {
    running->sequence = Sequence();
    return;
  }
  // As in runSequences: resuming may start or stop sequences, so take it out first.
  ++changes_;
  const std::size_t slot = static_cast<std::size_t>(running - sequences_.data());
  Sequence sequence = std::move(running->sequence);
  sequence.resume();
  if (!sequence.done() && slot < sequences_.size() && sequences_[slot].owner) sequences_[slot].sequence = std::move(sequence);
}

void Engine::endSignalled(const void* id, unsigned long token) {
  if (RunningSequence* running = signalled(id, token)) running->sequence = Sequence();
}

void Engine::stopSequences(const Component& owner) {
  for (auto& running : sequences_)
    if (running.owner.get() == &owner) {
      running.owner.reset();
      running.sequence = Sequence();
    }
}

void Engine::runInvokes() {
  std::vector<PendingInvoke> due;
  for (auto& invoke : invokes_) {
    if (!invoke.owner) continue;
    invoke.remaining -= time_.deltaTime;
    if (invoke.remaining <= kDueMargin) {
      due.push_back(invoke);
      invoke.owner.reset();
    }
  }
  std::erase_if(invokes_, [](const PendingInvoke& i) { return !i.owner; });
  for (auto& invoke : due)
    if (auto* owner = invoke.owner.get()) {
      ++changes_;
      owner->CallOperation(invoke.name);
    }
}

void Engine::scheduleInvoke(Component& owner, std::string name, float delay) {
  invokes_.push_back({Ref<Component>(&owner), std::move(name), delay});
}

void Engine::cancelInvoke(const Component& owner, std::string_view name) {
  std::erase_if(invokes_, [&](const PendingInvoke& i) {
    return !i.owner || (i.owner.get() == &owner && (name.empty() || i.name == name));
  });
}

bool Engine::isInvoking(const Component& owner, std::string_view name) const {
  return std::any_of(invokes_.begin(), invokes_.end(),
                     [&](const PendingInvoke& i) { return i.owner.get() == &owner && (name.empty() || i.name == name); });
}

// ---- lifecycle ----

void Engine::componentAttached(Component& component) {
  ++changes_;
  component.attachOrder_ = ++attached_;
  if (!component.owner_->activeInHierarchy()) return;
  index_->list(component);
  if (building_) return;
  component.awoken_ = true;
  component.Awake();
  if (component.enabled_ && !component.destroyed_ && component.owner_->activeInHierarchy()) {
    component.enabledCalled_ = true;
    component.OnEnable();
  }
}

void Engine::wake(GameObject& object) {
  std::vector<std::shared_ptr<Component>> components;
  collectSubtreeComponents(object, components, true);
  for (auto& c : components) {
    if (c->destroyed_ || !c->owner_->activeInHierarchy()) continue;
    index_->list(*c);
    if (!c->awoken_) {
      c->awoken_ = true;
      c->Awake();
    }
    if (c->enabled_ && !c->enabledCalled_ && !c->destroyed_ && c->owner_->activeInHierarchy()) {
      c->enabledCalled_ = true;
      c->OnEnable();
    }
  }
}

void Engine::objectActivated(GameObject& object) {
  ++changes_;
  if (building_)
    index_->listShown(object);
  else
    wake(object);
}

void Engine::objectDeactivated(GameObject& object) {
  ++changes_;
  std::vector<std::shared_ptr<Component>> components;
  collectSubtreeComponents(object, components, false);
  for (auto& c : components) index_->unlist(*c);
  for (auto& c : components) switchOff(*c);
}

void Engine::switchOff(Component& component) {
  stopSequences(component);
  if (component.enabledCalled_) {
    component.enabledCalled_ = false;
    component.OnDisable();
  }
}

void Engine::scheduleDestroy(GameObject& object) {
  if (object.destroyPending_ || object.destroyed_) return;
  object.destroyPending_ = true;
  pendingDestroys_.push_back(Ref<GameObject>(&object));
}

void Engine::scheduleDestroy(Component& component) {
  pendingComponentDestroys_.push_back(Ref<Component>(&component));
}

void Engine::flushDestroys() {
  while (!pendingDestroys_.empty() || !pendingComponentDestroys_.empty()) {
    auto objects = std::move(pendingDestroys_);
    pendingDestroys_.clear();
    for (auto& ref : objects)
      if (auto object = ref.lock()) destroyNow(*object);
    auto components = std::move(pendingComponentDestroys_);
    pendingComponentDestroys_.clear();
    for (auto& ref : components)
      if (auto component = ref.lock()) destroyComponentNow(*component);
  }
}

void Engine::destroyComponentNow(Component& component) {
  ++changes_;
  auto keep = component.shared_from_this();
  index_->unlist(component);
  switchOff(component);
  if (component.awoken_) component.OnDestroy();
  component.destroyed_ = true;
  auto& list = component.owner_->components_;
  std::erase_if(list, [&](auto& c) { return c.get() == &component; });
}

void Engine::destroyNow(GameObject& object) {
  if (object.destroyed_) return;
  ++changes_;
  auto keep = object.shared_from_this();
  std::vector<std::shared_ptr<Component>> components;
  collectSubtreeComponents(object, components, false);
  for (auto& c : components) index_->unlist(*c);
  for (auto& c : components) switchOff(*c);
  for (auto& c : components) {
    cancelInvoke(*c, {});
    if (c->awoken_) c->OnDestroy();
    c->destroyed_ = true;
  }
  tweens_->killObject(object);
  object.detachFromParent();
  markDestroyed(object);
}

void Engine::markDestroyed(GameObject& object) {
  object.destroyed_ = true;
  index_->forget(object);
  for (auto& child : object.children_) markDestroyed(*child);
}

// ---- roots ----

void Engine::addRoot(std::shared_ptr<GameObject> object) {
  sceneRoots_.push_back(std::move(object));
  treeChanged();
}

void Engine::removeRoot(GameObject& object) {
  std::erase_if(sceneRoots_, [&](auto& r) { return r.get() == &object; });
  std::erase_if(survivorRoots_, [&](auto& r) { return r.get() == &object; });
  treeChanged();
}

void Engine::objectCreated(GameObject& object) {
  index_->named(object);
  treeChanged();
}

void Engine::objectRenamed(GameObject& object, std::string_view previous) { index_->renamed(object, previous); }
void Engine::objectGone(GameObject& object) { index_->forget(object); }
void Engine::componentGone(Component& component) { index_->unlist(component); }
void Engine::treeChanged() {
  ++changes_;
  index_->treeChanged();
}

void Engine::moveToSurvivors(GameObject& object) {
  auto it = std::find_if(sceneRoots_.begin(), sceneRoots_.end(), [&](auto& r) { return r.get() == &object; });
  if (it == sceneRoots_.end()) return;
  survivorRoots_.push_back(*it);
  sceneRoots_.erase(it);
  treeChanged();
}

void Engine::forEachObject(const std::function<void(GameObject&)>& visit, bool includeHidden) const {
  std::function<void(GameObject&)> walk = [&](GameObject& o) {
    if (!includeHidden && !o.activeSelf()) return;
    visit(o);
    auto children = o.children();
    for (auto& child : children) walk(*child);
  };
  for (auto* roots : {&sceneRoots_, &survivorRoots_}) {
    auto copy = *roots;
    for (auto& root : copy) walk(*root);
  }
}

GameObject* Engine::Find(std::string_view name) const { return index_->first(name, false); }

GameObject* Engine::FindIncludingHidden(std::string_view name) const { return index_->first(name, true); }

std::vector<GameObject*> Engine::FindWithTag(std::string_view tag) const {
  std::vector<GameObject*> found;
  forEachObject([&](GameObject& o) {
    if (o.tag == tag) found.push_back(&o);
  });
  return found;
}

// ---- scenes ----

void Engine::registerScene(std::string name, std::function<void()> build) {
  scenes_.push_back({std::move(name), std::move(build)});
}

std::string Engine::activeSceneName() const {
  return activeScene_ >= 0 && activeScene_ < static_cast<int>(scenes_.size()) ? scenes_[activeScene_].name : std::string();
}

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

void Engine::expectScene(std::string_view name) { expectedScene_ = positionOf(scenes_, name, expectedScene_); }

void Engine::setTransitScene(std::string_view name) { transitScene_ = positionOf(scenes_, name, transitScene_); }

void Engine::LoadSceneNow(int position) {
  LoadScene(position);
  applyPendingLoad();
}

void Engine::applyPendingLoad() {
  if (!pendingLoad_) return;
  int position = *pendingLoad_;
  pendingLoad_.reset();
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
  auto roots = sceneRoots_;
  for (auto& root : roots)
    if (root->activeSelf()) wake(*root);
  if (onSceneLoaded) onSceneLoaded(position, scenes_[position].name);
}

}  // namespace eng
