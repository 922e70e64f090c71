#pragma once
// What a frame needs without walking the scene tree: for each system that drives components
// (starts, updates, audio, picking, canvases, cameras, sprites, particles) the list of its
// components whose object is shown, and every object by name for scripts and tests. Both are
// handed out in tree order (the scene's roots, then the survivors', each object before its
// children, components in the order they were added), which is the order frames and look-ups
// have always followed.
//
// The engine tells the index when a component's object is shown or hidden, when an object is
// made, renamed or destroyed, and when the tree changes shape; the index numbers the tree
// again only after a change of shape, the next time an order is asked for.
#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object.h"

namespace eng {

class ObjectIndex {
 public:
  using Roots = std::vector<std::shared_ptr<GameObject>>;
  // The index reads the tree from these root lists, in this order.
  ObjectIndex(const Roots& sceneRoots, const Roots& survivorRoots);
  ~ObjectIndex();
  ObjectIndex(const ObjectIndex&) = delete;
  ObjectIndex& operator=(const ObjectIndex&) = delete;

  void treeChanged() { ++version_; }

  // Joins the component to the lists its class drives (not Starts once it has started).
  void list(Component& component);
  // Joins every component of the shown part of the subtree.
  void listShown(GameObject& object);
  void unlist(Component& component);
  // Takes the started components off the Starts list.
  void dropStarted();
  // The members in tree order.
  const std::vector<Component*>& ordered(ComponentList list);

  void named(GameObject& object);
  void renamed(GameObject& object, std::string_view previous);
  void forget(GameObject& object);
  // The first object of that name in tree order: shown ones only unless `includeHidden`.
  GameObject* first(std::string_view name, bool includeHidden);

 private:
  static constexpr std::size_t kUnnumbered = static_cast<std::size_t>(-1);
  struct Members {
    std::vector<Component*> components;
    unsigned long sortedAt = 0;
    bool sorted = true;
  };
  void number();
  void numberSubtree(GameObject& object, std::size_t& next);

  const Roots& sceneRoots_;
  const Roots& survivorRoots_;
  unsigned long version_ = 1;
  unsigned long numberedAt_ = 0;
  std::array<Members, kComponentListCount> lists_;
  std::map<std::string, std::vector<GameObject*>, std::less<>> byName_;
};

}  // namespace eng
