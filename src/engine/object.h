#pragma once
// Scene objects, their node (position, rotation, scale, parent) and their components.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/math.h"
#include "engine/ref.h"

namespace eng {

class GameObject;
class Engine;
class ObjectIndex;
class Sequence;
struct PointerEvent;

// The engine's lists of shown components, one per system that drives them (see ObjectIndex).
// A class joins Starts and Updates when it has a Start or an Update of its own; a class a
// system drives names its list in `kListedAs` (and `Listed`, so that classes derived from it
// are found through the same list). The same mark lets GetComponent find them without a
// dynamic_cast; the marks after the lists are only that (looked up often, kept on no list).
enum class ComponentList : unsigned { Starts, Updates, AudioSources, TouchAreas, Canvases, Cameras, Sprites, Particles, RectTransforms };
inline constexpr std::size_t kComponentListCount = 8;
constexpr unsigned listBit(ComponentList list) { return 1u << static_cast<unsigned>(list); }

// Behaviour attached to a scene object. Lifecycle: Awake (once, when the object first becomes
// active, after the whole scene is built when created by a scene load), OnEnable/OnDisable
// (show/hide), Start (before the first Update), Update (each frame while active),
// OnDestroy (when the object or component is destroyed).
class Component : public std::enable_shared_from_this<Component> {
 public:
  virtual ~Component();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Pointer events on this object's touch area (or UI rectangle), topmost target only.
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerDrag(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  // UI pointer events go to the nearest object (the hit element or an ancestor) that has a
  // component answering true; world objects get them on every component of the touched object.
  virtual bool receivesPointer() const { return false; }
  // A UI press on a descendant that starts to move becomes this component's drag (scroll
  // views): it gets a down and the drags, and the pressed one gets OnPointerCancel instead of
  // an up. A component that keeps its own drags (a slider) is never taken over.
  virtual bool capturesDrag() const { return false; }
  virtual bool keepsDrag() const { return false; }
  virtual void OnPointerCancel() {}

  // True while the component changes things by itself from frame to frame (an animation, a
  // countdown, a fling): frames keep coming. Anything else waits for input or a timer, and a
  // window on a still screen sleeps (see Engine::stillFor).
  virtual bool moving() const { return false; }

  GameObject& gameObject() const { return *owner_; }
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Ticks only while enabled and the object is active in the hierarchy.
  bool isActiveAndEnabled() const;
  bool isDestroyed() const { return destroyed_; }

  // Timed sequences owned by this component; they end with it, when its object is hidden,
  // or when stopped.
  void StartCoroutine(Sequence sequence);
  void StopAllCoroutines();

  // Delayed calls by operation name, counted in game time.
  void RegisterOperation(std::string name, std::function<void()> operation);
  void Invoke(std::string_view name, float delaySeconds);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;
  // Calls a registered operation now; unknown names log an error. Returns whether it ran.
  bool CallOperation(std::string_view name);

 private:
  friend class GameObject;
  friend class Engine;
  friend class ObjectIndex;
  GameObject* owner_ = nullptr;  // the owning object outlives its components
  unsigned lists_ = 0;   // the lists its class joins (listBit)
  unsigned listed_ = 0;  // the lists it is on now
  std::uint64_t attachOrder_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;
  bool destroyed_ = false;
  std::map<std::string, std::function<void()>, std::less<>> operations_;
};

// Node data of a scene object. Rotation is Euler degrees; the engine draws in 2D, so x and y
// rotations are kept for the game's own use but only z turns sprites.
struct Node {
  Vec3 localPosition{};
  Vec3 localEulerAngles{};
  Vec3 localScale{1, 1, 1};
};

// A 2D affine world transform (rotation and scale in the plane, z carried along).
struct WorldTransform {
  float a = 1, b = 0, c = 0, d = 1;  // x' = a*x + c*y + tx ; y' = b*x + d*y + ty
  float tx = 0, ty = 0, tz = 0;
  Vec3 apply(Vec3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z + tz}; }
  WorldTransform operator*(const WorldTransform& local) const;
  WorldTransform inverse() const;
  float rotationDegrees() const;
  Vec2 scale() const;
};

class GameObject : public std::enable_shared_from_this<GameObject> {
 public:
  explicit GameObject(std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

 private:
  std::string name_;

 public:
  // Read as a field; renamed through rename(), so the look-up by name stays true.
  const std::string& name = name_;
  void rename(std::string newName);
  std::string tag;
  int layer = 0;

  // Creates an object at the root of the active scene (or under `parent`).
  static std::shared_ptr<GameObject> Create(std::string name, GameObject* parent = nullptr);

  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  bool isDestroyed() const { return destroyed_; }

  // Node
  Node node;
  Vec3 position() const;  // world
  void setPosition(Vec3 world);
  Vec3 localPosition() const { return node.localPosition; }
  void setLocalPosition(Vec3 p) { node.localPosition = p; }
  Vec3 localScale() const { return node.localScale; }
  void setLocalScale(Vec3 s) { node.localScale = s; }
  Vec3 localEulerAngles() const { return node.localEulerAngles; }
  void setLocalEulerAngles(Vec3 e) { node.localEulerAngles = e; }
  Vec3 eulerAngles() const;  // world; z only is composed through parents
  void setEulerAngles(Vec3 world);
  WorldTransform worldTransform() const;
  WorldTransform localTransform() const;

  GameObject* parent() const { return parent_; }
  // Re-parents, keeping the world position when `keepWorld` is set. nullptr = scene root.
  void setParent(GameObject* parent, bool keepWorld = true);
  const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
  GameObject* findChild(std::string_view childName) const;  // direct children first, then deeper
  // Position among the parent's children, which is also the drawing order of UI (later on top).
  // Root objects keep their place.
  std::size_t siblingIndex() const;
  void setSiblingIndex(std::size_t index);
  bool isChildOf(const GameObject& ancestor) const;

  // Components
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_shared<T>(std::forward<Args>(args)...);
    T& ref = *component;
    component->lists_ = listsOf<T>();
    attach(component);
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = as<T>(*c); t && !c->isDestroyed()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (auto& c : components_)
      if (auto* t = as<T>(*c); t && !c->isDestroyed()) found.push_back(t);
    return found;
  }
  // This object first, then the subtree in tree order; `includeHidden` also looks in hidden objects.
  template <class T>
  T* GetComponentInChildren(bool includeHidden = false) const {
    if (!includeHidden && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& child : children_)
      if (auto* t = child->GetComponentInChildren<T>(includeHidden)) return t;
    return nullptr;
  }
  template <class T>
  void collectComponentsInChildren(std::vector<T*>& out, bool includeHidden) const {
    if (!includeHidden && !activeInHierarchy()) return;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (auto& child : children_) child->collectComponentsInChildren<T>(out, includeHidden);
  }
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
  void DestroyComponent(Component& component);

  // Survives scene loads (roots only; a child is re-rooted first).
  void DontDestroyOnLoad();
  bool survivesLoads() const { return survives_; }

 private:
  friend class Engine;
  friend class Component;
  friend class ObjectIndex;
  // Whether T has its own Start or Update (one it cannot show is taken as its own).
  template <class T>
  static constexpr bool hasOwn(bool start) {
    if (start) {
      if constexpr (requires { &T::Start; }) return !std::is_same_v<decltype(&T::Start), void (Component::*)()>;
    } else {
      if constexpr (requires { &T::Update; }) return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    }
    return true;
  }
  template <class T>
  static constexpr unsigned listsOf() {
    unsigned lists = 0;
    if (hasOwn<T>(true) || hasOwn<T>(false)) lists |= listBit(ComponentList::Starts);
    if (hasOwn<T>(false)) lists |= listBit(ComponentList::Updates);
    if constexpr (requires { T::kListedAs; }) lists |= listBit(T::kListedAs);
    return lists;
  }
  // The component as a T, through its mark when T has one.
  template <class T>
  static T* as(Component& c) {
    if constexpr (requires { typename T::Listed; }) {
      if constexpr (std::is_same_v<typename T::Listed, T>)
        return c.lists_ & listBit(T::kListedAs) ? static_cast<T*>(&c) : nullptr;
    }
    return dynamic_cast<T*>(&c);
  }
  void attach(std::shared_ptr<Component> component);
  void propagateActivation(bool nowActive);
  void detachFromParent();

  bool active_ = true;
  bool destroyed_ = false;
  bool destroyPending_ = false;
  bool survives_ = false;
  bool indexed_ = false;  // in the engine's look-up by name
  std::size_t order_ = 0;  // place in tree order, numbered by the engine's index
  GameObject* parent_ = nullptr;  // the parent owns this object, so it outlives the link
  std::vector<std::shared_ptr<GameObject>> children_;
  std::vector<std::shared_ptr<Component>> components_;
};

// Deferred destroy: the object goes at the end of the frame's update phase.
void Destroy(GameObject* object);
void Destroy(Component* component);

}  // namespace eng
