/*
 * Keeps flat lists of shown components and a map from name to objects, both of raw pointers, and
 * puts them in tree order only when someone asks. A change of shape just raises a version;
 * ordered() and first() call number(), which walks the tree again if that version has moved on.
 * Since nothing here owns what it points to, components must be unlisted and objects forgotten
 * before they die.
 */
#include "engine/object_index.h"

#include <algorithm>

namespace eng {

ObjectIndex::ObjectIndex(const Roots& sceneRoots, const Roots& survivorRoots)
    : sceneRoots_(sceneRoots), survivorRoots_(survivorRoots) {}

ObjectIndex::~ObjectIndex() {
  for (auto& members : lists_)
    for (Component* c : members.components) c->listed_ = 0;
  for (auto& [name, objects] : byName_)
    for (GameObject* o : objects) o->indexed_ = false;
}

// ---- components ----

void ObjectIndex::list(Component& component) {
  // Only lists not yet joined remain, so a second call adds no duplicate. The mask, 255 for eight
  // lists, also drops the RectTransforms mark (bit 8), which has no entry in the array.
  unsigned joining = component.lists_ & ~component.listed_ & ((1u << kComponentListCount) - 1);
  if (component.started_) joining &= ~listBit(ComponentList::Starts);
  for (std::size_t i = 0; joining; ++i, joining >>= 1) {
    if (!(joining & 1u)) continue;
    lists_[i].components.push_back(&component);
    lists_[i].sorted = false;
    component.listed_ |= 1u << i;
  }
}

// Tests only the object's own flag, so the caller must know that its ancestors are shown; a hidden
// child cuts off its whole subtree.
void ObjectIndex::listShown(GameObject& object) {
  if (!object.activeSelf() || object.destroyed_) return;
  for (auto& c : object.components_)
    if (!c->destroyed_) list(*c);
  for (auto& child : object.children_) listShown(*child);
}

void ObjectIndex::unlist(Component& component) {
  unsigned leaving = component.listed_;
  component.listed_ = 0;
  for (std::size_t i = 0; leaving; ++i, leaving >>= 1)
    if (leaving & 1u) std::erase(lists_[i].components, &component);
}

void ObjectIndex::dropStarted() {
  constexpr unsigned bit = listBit(ComponentList::Starts);
  std::erase_if(lists_[static_cast<std::size_t>(ComponentList::Starts)].components, [](Component* c) {
    if (!c->started_) return false;
    c->listed_ &= ~bit;
    return true;
  });
}

const std::vector<Component*>& ObjectIndex::ordered(ComponentList list) {
  Members& members = lists_[static_cast<std::size_t>(list)];
  // Removals keep the order, so only a join or a change of shape calls for a new sort. The result
  // is the live vector: listing or unlisting while looping over it can invalidate iterators.
  if (members.sorted && members.sortedAt == version_) return members.components;
  number();
  std::sort(members.components.begin(), members.components.end(), [](const Component* a, const Component* b) {
    if (a->owner_->order_ != b->owner_->order_) return a->owner_->order_ < b->owner_->order_;
    return a->attachOrder_ < b->attachOrder_;
  });
  members.sorted = true;
  members.sortedAt = version_;
  return members.components;
}

// ---- tree order ----

void ObjectIndex::number() {
  if (numberedAt_ == version_) return;
  numberedAt_ = version_;
  // Objects cut off from the roots are nowhere in tree order.
  for (auto& [name, objects] : byName_)
    for (GameObject* o : objects) o->order_ = kUnnumbered;
  std::size_t next = 0;
  for (const Roots* roots : {&sceneRoots_, &survivorRoots_})
    for (auto& root : *roots) numberSubtree(*root, next);
}

void ObjectIndex::numberSubtree(GameObject& object, std::size_t& next) {
  object.order_ = next++;
  for (auto& child : object.children_) numberSubtree(*child, next);
}

// ---- names ----

void ObjectIndex::named(GameObject& object) {
  if (object.indexed_) return;
  object.indexed_ = true;
  auto it = byName_.find(object.name);
  if (it == byName_.end()) it = byName_.emplace(object.name, std::vector<GameObject*>{}).first;
  it->second.push_back(&object);
}

// The object must already carry its new name, since named() files it under that; clearing the flag
// first keeps named() from returning early.
void ObjectIndex::renamed(GameObject& object, std::string_view previous) {
  if (auto it = byName_.find(previous); it != byName_.end()) {
    std::erase(it->second, &object);
    if (it->second.empty()) byName_.erase(it);
  }
  object.indexed_ = false;
  named(object);
}

void ObjectIndex::forget(GameObject& object) {
  if (!object.indexed_) return;
  object.indexed_ = false;
  if (auto it = byName_.find(object.name); it != byName_.end()) {
    std::erase(it->second, &object);
    if (it->second.empty()) byName_.erase(it);
  }
}

GameObject* ObjectIndex::first(std::string_view name, bool includeHidden) {
  auto it = byName_.find(name);
  if (it == byName_.end()) return nullptr;
  number();
  GameObject* best = nullptr;
  // One pass for the lowest number is enough here, so the name's vector is never sorted.
  for (GameObject* o : it->second)
    if (o->order_ != kUnnumbered && (!best || o->order_ < best->order_) && (includeHidden || o->activeInHierarchy()))
      best = o;
  return best;
}

}  // namespace eng
