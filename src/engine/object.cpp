/*
 * Implements the scene tree: components with their enable callbacks and named operations, 2D
 * transforms, and game objects that own their children and components. Children are held by shared
 * pointers while the link to the parent is a plain pointer. World values are worked out by walking
 * up the parents on each call, so nothing needs refreshing after a move. Changes to the tree,
 * activity and lifetime are reported to the current engine, which also carries out destruction,
 * coroutines and delayed invokes.
 */
#include "engine/object.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/check.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace eng {

// ---- Component ----

Component::~Component() {
  // Destroying takes a component off its lists; this is only the backstop.
  if (listed_ && Engine::exists()) Engine::current().componentGone(*this);
}

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // The flag changes even when no callback follows, for instance before the component is awake or
  // while its object is inactive.
  enabled_ = enabled;
  if (!owner_ || !owner_->activeInHierarchy() || !awoken_) return;
  if (enabled) {
    // Set before the call, so a handler that disables its own component still gets the matching
    // OnDisable.
    enabledCalled_ = true;
    OnEnable();
  } else if (enabledCalled_) {
    enabledCalled_ = false;
    OnDisable();
  }
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy();
}

void Component::StartCoroutine(Sequence sequence) {
  if (!owner_ || !owner_->activeInHierarchy()) {
    log::error("StartCoroutine on an inactive object: " + (owner_ ? owner_->name : std::string("?")));
    return;
  }
  Engine::current().startSequence(*this, std::move(sequence));
}

void Component::StopAllCoroutines() { Engine::current().stopSequences(*this); }

void Component::RegisterOperation(std::string name, std::function<void()> operation) {
  operations_[std::move(name)] = std::move(operation);
}

void Component::Invoke(std::string_view name, float delaySeconds) {
  // The name is checked when scheduling, so an operation must be registered before it is invoked,
  // even with a delay.
  if (!operations_.contains(name)) {
    log::error("Invoke: no operation named " + std::string(name) + " on " + owner_->name);
    return;
  }
  Engine::current().scheduleInvoke(*this, std::string(name), delaySeconds);
}

void Component::CancelInvoke(std::string_view name) { Engine::current().cancelInvoke(*this, name); }
void Component::CancelInvoke() { Engine::current().cancelInvoke(*this, {}); }
bool Component::IsInvoking(std::string_view name) const { return Engine::current().isInvoking(*this, name); }

bool Component::CallOperation(std::string_view name) {
  auto it = operations_.find(name);
  if (it == operations_.end()) {
    log::error("no operation named " + std::string(name) + " on " + (owner_ ? owner_->name : std::string("?")));
    return false;
  }
  auto operation = it->second;  // the operation may register others while it runs
  operation();
  return true;
}

// ---- WorldTransform ----

WorldTransform WorldTransform::operator*(const WorldTransform& l) const {
  // This is the parent and l the child: l applies first. With a parent scale of 2 and offset of
  // 10, a child at x 3 lands at 2 * 3 + 10 = 16.
  WorldTransform r;
  r.a = a * l.a + c * l.b;
  r.b = b * l.a + d * l.b;
  r.c = a * l.c + c * l.d;
  r.d = b * l.c + d * l.d;
  r.tx = a * l.tx + c * l.ty + tx;
  r.ty = b * l.tx + d * l.ty + ty;
  r.tz = tz + l.tz;
  return r;
}

WorldTransform WorldTransform::inverse() const {
  WorldTransform r;
  float det = a * d - b * c;
  // An object scaled to zero has no inverse. A tiny determinant with its sign kept avoids dividing
  // by zero; results are then huge rather than undefined.
  if (std::fabs(det) < 1e-12f) det = det < 0 ? -1e-12f : 1e-12f;
  r.a = d / det;
  r.b = -b / det;
  r.c = -c / det;
  r.d = a / det;
  // Undoes the offset through the already inverted axes. For scale 2 and offset 10, r.a is 0.5 and
  // r.tx is -5, so 16 maps back to 3.
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  r.tz = -tz;
  return r;
}

float WorldTransform::rotationDegrees() const { return std::atan2(b, a) / kDegToRad; }

// The x scale is the length of the x axis and is never negative, so mirroring shows up in y. A
// local scale of (-1, 1) gives a determinant of -1 and reads back as (1, -1), with rotationDegrees
// reporting the remaining half turn.
Vec2 WorldTransform::scale() const {
  float sx = std::sqrt(a * a + b * b);
  float det = a * d - b * c;
  return {sx, sx > 0 ? det / sx : std::sqrt(c * c + d * d)};
}

// ---- GameObject ----

GameObject::GameObject(std::string objectName) : name_(std::move(objectName)) {}

GameObject::~GameObject() {
  if (indexed_ && Engine::exists()) Engine::current().objectGone(*this);
}

void GameObject::rename(std::string newName) {
  if (newName == name_) return;
  // The new name is already in place when the engine is told, so the old one is passed along with
  // it.
  std::string previous = std::exchange(name_, std::move(newName));
  if (indexed_ && Engine::exists()) Engine::current().objectRenamed(*this, previous);
}

std::shared_ptr<GameObject> GameObject::Create(std::string objectName, GameObject* parent) {
  auto object = std::make_shared<GameObject>(std::move(objectName));
  if (parent) {
    object->parent_ = parent;
    parent->children_.push_back(object);
  } else {
    Engine::current().addRoot(object);
  }
  // Announced only once the object is linked into the tree, so the engine sees it with its parent
  // set.
  if (Engine::exists()) Engine::current().objectCreated(*object);
  return object;
}

bool GameObject::activeInHierarchy() const {
  // One inactive or destroyed ancestor is enough to make the whole subtree inactive.
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->active_ || o->destroyed_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (active_ == active) return;
  bool wasActive = activeInHierarchy();
  active_ = active;
  bool nowActive = activeInHierarchy();
  // Only a change in effective activity is passed on. Under an inactive parent both values are
  // false, so just the object's own flag changes.
  if (wasActive != nowActive) propagateActivation(nowActive);
}

void GameObject::propagateActivation(bool nowActive) {
  if (!Engine::exists()) return;
  auto& engine = Engine::current();
  if (nowActive) {
    engine.objectActivated(*this);
  } else {
    engine.objectDeactivated(*this);
  }
}

WorldTransform GameObject::localTransform() const {
  // Only the z angle turns the transform; x and y angles are stored but have no effect here. A 90
  // degree turn with scale (2, 1) gives a = 0, b = 2, c = -1, d = 0.
  const float r = node.localEulerAngles.z * kDegToRad;
  const float cs = std::cos(r), sn = std::sin(r);
  WorldTransform t;
  t.a = cs * node.localScale.x;
  t.b = sn * node.localScale.x;
  t.c = -sn * node.localScale.y;
  t.d = cs * node.localScale.y;
  t.tx = node.localPosition.x;
  t.ty = node.localPosition.y;
  t.tz = node.localPosition.z;
  return t;
}

WorldTransform GameObject::worldTransform() const {
  return parent_ ? parent_->worldTransform() * localTransform() : localTransform();
}

Vec3 GameObject::position() const {
  auto w = worldTransform();
  return {w.tx, w.ty, w.tz};
}

void GameObject::setPosition(Vec3 world) {
  // A world point becomes local by going through the parent's inverse; a root's local space is the
  // world.
  node.localPosition = parent_ ? parent_->worldTransform().inverse().apply(world) : world;
}

Vec3 GameObject::eulerAngles() const {
  Vec3 e = node.localEulerAngles;
  // Angles are added as plain numbers and not wrapped: 350 under a parent at 20 reads 370.
  // setEulerAngles subtracts the same sum, so the two round-trip.
  for (const GameObject* p = parent_; p; p = p->parent_) e.z += p->node.localEulerAngles.z;
  return e;
}

void GameObject::setEulerAngles(Vec3 world) {
  float parentZ = parent_ ? parent_->eulerAngles().z : 0;
  node.localEulerAngles = {world.x, world.y, world.z - parentZ};
}

void GameObject::detachFromParent() {
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; }),
                   siblings.end());
    parent_ = nullptr;
    if (Engine::exists()) Engine::current().treeChanged();
  } else if (Engine::exists()) {
    Engine::current().removeRoot(*this);
  }
}

void GameObject::setParent(GameObject* newParent, bool keepWorld) {
  if (newParent == parent_) return;
  // A cycle would make every walk up the parents endless, so it is refused before anything
  // changes.
  for (GameObject* p = newParent; p; p = p->parent_)
    if (p == this) {
      ENG_CHECK(false, "setParent: " + name + " cannot become a child of its own subtree");
      return;
    }
  bool wasActive = activeInHierarchy();
  // World values must be taken before detaching, while the old parents still count.
  auto world = worldTransform();
  Vec3 worldEuler = eulerAngles();
  // The parent's list may hold the last owning pointer; this one keeps the object alive between
  // the two parents.
  auto self = shared_from_this();
  bool survivor = survives_;
  detachFromParent();
  if (newParent) {
    parent_ = newParent;
    newParent->children_.push_back(self);
    survives_ = false;
    if (Engine::exists()) Engine::current().treeChanged();
  } else if (Engine::exists()) {
    Engine::current().addRoot(self);
    if (survivor) Engine::current().moveToSurvivors(*this);
  }
  if (keepWorld) {
    auto parentWorld = parent_ ? parent_->worldTransform() : WorldTransform{};
    auto local = parentWorld.inverse() * world;
    node.localPosition = {local.tx, local.ty, local.tz};
    // The angle comes from the summed Euler values, not from the matrix, so full turns survive:
    // world 400 under a parent at 30 becomes 370.
    node.localEulerAngles = {worldEuler.x, worldEuler.y, worldEuler.z - (parent_ ? parent_->eulerAngles().z : 0.f)};
    Vec2 s = local.scale();
    // The transform carries no z scale, so the local one is left as it was.
    node.localScale = {s.x, s.y, node.localScale.z};
  }
  // Compared last, when the object has its final place and position, so activation handlers see
  // the finished move.
  bool nowActive = activeInHierarchy();
  if (wasActive != nowActive) propagateActivation(nowActive);
}

GameObject* GameObject::findChild(std::string_view childName) const {
  // All direct children are tried before any deeper level, so a child wins over a grandchild of
  // the same name. Below that the search goes branch by branch. Inactive objects are found too.
  for (auto& child : children_)
    if (child->name == childName) return child.get();
  for (auto& child : children_)
    if (auto* found = child->findChild(childName)) return found;
  return nullptr;
}

std::size_t GameObject::siblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return i;
  return 0;
}

void GameObject::setSiblingIndex(std::size_t index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  const std::size_t from = siblingIndex();
  auto self = siblings[from];
  siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
  // The index counts places after removal: moving A to 2 in A, B, C leaves B, C and then gives B,
  // C, A. Larger values mean the end.
  index = std::min(index, siblings.size());
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
  if (Engine::exists()) Engine::current().treeChanged();
}

bool GameObject::isChildOf(const GameObject& ancestor) const {
  for (const GameObject* p = parent_; p; p = p->parent_)
    if (p == &ancestor) return true;
  return false;
}

void GameObject::attach(std::shared_ptr<Component> component) {
  // The owner is set before the engine hears of the component, so it can be reached from there.
  component->owner_ = this;
  components_.push_back(component);
  if (Engine::exists()) Engine::current().componentAttached(*component);
}

void GameObject::DestroyComponent(Component& component) {
  if (Engine::exists()) Engine::current().scheduleDestroy(component);
}

void GameObject::DontDestroyOnLoad() {
  // Only roots are moved to the survivors, so a child first leaves its parent, keeping its place
  // in the world. The flag is set afterwards.
  if (parent_) setParent(nullptr, true);
  survives_ = true;
  if (Engine::exists()) Engine::current().moveToSurvivors(*this);
}

void Destroy(GameObject* object) {
  // Destruction is handed to the engine as a request; a null pointer is ignored.
  if (object && Engine::exists()) Engine::current().scheduleDestroy(*object);
}

void Destroy(Component* component) {
  if (component && Engine::exists()) Engine::current().scheduleDestroy(*component);
}

}  // namespace eng
