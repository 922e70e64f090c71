/*
 * Brings components to life and tears them down as they are attached or as their objects are
 * shown, hidden or destroyed, and keeps the root lists and the object index in step. Waking,
 * hiding and destroying an object first gather its subtree's components into shared pointers, so
 * callbacks may change the tree meanwhile. Two flags pair the callbacks: OnDestroy goes only to
 * components that had Awake, OnDisable only to those that had OnEnable. Destruction is queued by
 * scheduleDestroy and carried out when flushDestroys drains both queues.
 */
#include "engine/engine.h"

#include <algorithm>

#include "engine/check.h"
#include "engine/log.h"
#include "engine/object_index.h"
#include "engine/tween.h"

namespace eng {
namespace {

// With activeOnly, a hidden object cuts off its whole subtree; the parents above the starting
// object are not checked, so callers test activeInHierarchy themselves.
void collectSubtreeComponents(GameObject& object, std::vector<std::shared_ptr<Component>>& out, bool activeOnly) {
  if (activeOnly && !object.activeSelf()) return;
  for (auto& c : object.components()) out.push_back(c);
  for (auto& child : object.children()) collectSubtreeComponents(*child, out, activeOnly);
}

}  // namespace

// ---- lifecycle ----

void Engine::componentAttached(Component& component) {
  ++changes_;
  // The stamp is taken even on a hidden object, so the attach order holds whenever the component
  // is listed later.
  component.attachOrder_ = ++attached_;
  if (!component.owner_->activeInHierarchy()) return;
  index_->list(component);
  if (building_) return;
  component.awoken_ = true;
  component.Awake();
  // Awake may have disabled or destroyed the component or hidden its object, so all three are
  // tested again before OnEnable.
  if (component.enabled_ && !component.destroyed_ && component.owner_->activeInHierarchy()) {
    component.enabledCalled_ = true;
    component.OnEnable();
  }
}

void Engine::wake(GameObject& object) {
  std::vector<std::shared_ptr<Component>> components;
  collectSubtreeComponents(object, components, true);
  for (auto& c : components) {
    // An Awake or OnEnable earlier in this loop may have destroyed or hidden a component that was
    // gathered while active.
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
  // Hidden children are gathered too: an active-only walk would stop at once on an object whose
  // own flag is already off.
  collectSubtreeComponents(object, components, false);
  // The whole subtree leaves the lists before the first OnDisable runs, so no handler starts out
  // with a half-removed subtree.
  for (auto& c : components) index_->unlist(*c);
  for (auto& c : components) switchOff(*c);
}

void Engine::switchOff(Component& component) {
  stopSequences(component);
  if (component.enabledCalled_) {
    // Cleared before the call, so an OnDisable that leads back here does not run a second time.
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
  // An OnDestroy may schedule further destroys. They land in the emptied member queues and are
  // handled by another pass of this loop, within the same flush.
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
  // Erasing the component from its owner's list may drop the last other reference, so this one
  // keeps it alive to the end of the method.
  auto keep = component.shared_from_this();
  index_->unlist(component);
  switchOff(component);
  if (component.awoken_) component.OnDestroy();
  component.destroyed_ = true;
  auto& list = component.owner_->components_;
  std::erase_if(list, [&](auto& c) { return c.get() == &component; });
}

void Engine::destroyNow(GameObject& object) {
  // When a parent and its child are both queued, destroying the parent marks the child as well,
  // and the child's own turn ends here.
  if (object.destroyed_) return;
  ++changes_;
  auto keep = object.shared_from_this();
  std::vector<std::shared_ptr<Component>> components;
  collectSubtreeComponents(object, components, false);
  for (auto& c : components) index_->unlist(*c);
  for (auto& c : components) switchOff(*c);
  for (auto& c : components) {
    // An empty name cancels all delayed calls of the component.
    cancelInvoke(*c, {});
    if (c->awoken_) c->OnDestroy();
    c->destroyed_ = true;
  }
  tweens_->killObject(object);
  object.detachFromParent();
  markDestroyed(object);
}

// Marks the whole subtree, since children stay attached to a destroyed parent and must drop out of
// the index with it.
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
  // Only a scene root can move; a child object or one that already survives is left as it is.
  if (it == sceneRoots_.end()) return;
  survivorRoots_.push_back(*it);
  sceneRoots_.erase(it);
  treeChanged();
}

void Engine::forEachObject(const std::function<void(GameObject&)>& visit, bool includeHidden) const {
  std::function<void(GameObject&)> walk = [&](GameObject& o) {
    if (!includeHidden && !o.activeSelf()) return;
    visit(o);
    // Children and roots are walked from copies, so visit may add, remove or reparent objects
    // without upsetting the loops.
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

}  // namespace eng
