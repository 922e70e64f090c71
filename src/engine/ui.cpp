/*
 * Lays out UI elements, tests screen points against them and turns pointer events into widget
 * actions. Layout is worked out afresh on each query: frameOf climbs the parents to the nearest
 * canvas and combines their transforms on the way back, and the corner, bounds and hit-test
 * methods all build on its result. Selectable keeps the pressed state and passes presses, drags
 * and clicks to hooks that Button, Slider and Toggle fill in. Toggles in a group switch each other
 * off through the group, and UIDrawOrder flattens the active trees into the order of drawing.
 */
#include "engine/ui.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/ui_raycast.h"

namespace eng {

namespace {

Vec2 screenSize() { return Engine::exists() ? Engine::current().screenSize : Canvas::kReferenceResolution; }

WorldTransform translation(Vec2 p) {
  WorldTransform t;
  t.tx = p.x;
  t.ty = p.y;
  return t;
}

// The space an element is laid out in: its rectangle [min, min + size] and the map to the screen.
struct Frame {
  WorldTransform toScreen;
  Vec2 min;
  Vec2 size;
};

// Outside any canvas, the screen itself in pixels, flipped to y up.
Frame screenFrame() {
  const Vec2 screen = screenSize();
  Frame frame;
  // On a screen 1920 high, a point 100 above the bottom lands at 1920 - 100 = 1820 from the top.
  frame.toScreen.d = -1;
  frame.toScreen.ty = screen.y;
  frame.size = screen;
  return frame;
}

// The climb stops at a canvas, at the root, or at an object without a RectTransform; in the last
// two cases layout falls back to the whole screen, even if a canvas sits higher up.
Frame frameOf(const GameObject* object) {
  if (!object) return screenFrame();
  if (auto* canvas = object->GetComponent<Canvas>()) return {canvas->canvasToScreen(), {}, canvas->referenceResolution};
  auto* rect = object->GetComponent<RectTransform>();
  if (!rect) return screenFrame();

  const Frame parent = frameOf(object->parent());
  const Vec2 size = rect->rectSize();
  // Anchors are fractions of the parent's rectangle, measured from parent.min because the parent's
  // origin is its pivot. In a parent 200 wide with a centred pivot, anchor 0 is at x = -100 and
  // anchor 1 at 100.
  const Vec2 anchorLow = parent.min + Vec2{rect->anchorMin.x * parent.size.x, rect->anchorMin.y * parent.size.y};
  const Vec2 anchorHigh = parent.min + Vec2{rect->anchorMax.x * parent.size.x, rect->anchorMax.y * parent.size.y};
  const Vec2 reference{lerp(anchorLow.x, anchorHigh.x, rect->pivot.x), lerp(anchorLow.y, anchorHigh.y, rect->pivot.y)};
  WorldTransform local = object->localTransform();  // scale and z rotation about the pivot
  // The anchors place the element, so the node's own position must not be added on top.
  local.tx = 0;
  local.ty = 0;
  local.tz = 0;
  // Read from the right: scale and turn about the pivot, move the pivot to its place in the
  // parent, then map the parent to the screen. Swapping the first two would scale and turn the
  // offset as well.
  return {parent.toScreen * translation(reference + rect->anchoredPosition()) * local, rect->localRectMin(), size};
}

// Tells apart the same cases as frameOf, and the two must stay in step, or an element's size and
// its position would be measured against different parents.
Vec2 parentSize(const GameObject& object) {
  const GameObject* parent = object.parent();
  if (!parent) return screenSize();
  if (auto* canvas = parent->GetComponent<Canvas>()) return canvas->referenceResolution;
  if (auto* rect = parent->GetComponent<RectTransform>()) return rect->rectSize();
  return screenSize();
}

Vec2 apply(const WorldTransform& t, Vec2 p) { return t.apply({p.x, p.y, 0}).xy(); }

bool hasCanvasAbove(const GameObject& object) {
  for (const GameObject* p = object.parent(); p; p = p->parent())
    if (p->GetComponent<Canvas>()) return true;
  return false;
}

void collectDrawOrder(GameObject& object, std::vector<GameObject*>& out) {
  // An inactive object hides its whole subtree. One without a RectTransform is only left out
  // itself, and its children are still visited.
  if (!object.activeInHierarchy()) return;
  if (object.GetComponent<RectTransform>()) out.push_back(&object);
  for (auto& child : object.children()) collectDrawOrder(*child, out);
}

// The frame grown about its centre to at least `least` in each direction.
Frame grown(Frame frame, Vec2 least) {
  // A 40 × 60 frame with a least size of 100 × 50 gets 60 more width and no more height, so min.x
  // moves left by 30 and the centre stays.
  const Vec2 extra{std::max(0.f, least.x - frame.size.x), std::max(0.f, least.y - frame.size.y)};
  frame.min = frame.min - extra * 0.5f;
  frame.size = frame.size + extra;
  return frame;
}

bool frameContains(const Frame& frame, Vec2 screen) {
  // An element scaled to nothing (a panel shrunk away) covers no point; its inverse would
  // map every point onto its centre.
  const WorldTransform& m = frame.toScreen;
  if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;
  // Taking the point into the element's own space makes the test exact for a turned element, since
  // the rectangle is upright there. Points on the edges count as inside.
  const Vec2 p = apply(frame.toScreen.inverse(), screen);
  const Vec2 hi = frame.min + frame.size;
  return p.x >= frame.min.x && p.x <= hi.x && p.y >= frame.min.y && p.y <= hi.y;
}

Rect boundsOf(const Frame& frame) {
  const Vec2 lo = frame.min, hi = frame.min + frame.size;
  const Vec2 corners[] = {apply(frame.toScreen, lo), apply(frame.toScreen, {hi.x, lo.y}), apply(frame.toScreen, hi),
                          apply(frame.toScreen, {lo.x, hi.y})};
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  // All four corners are compared because the y flip and any rotation can make a different corner
  // the outermost one.
  for (const Vec2& c : corners) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace

// ---- Canvas ----

float Canvas::scaleFactor() const {
  const Vec2 screen = screenSize();
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  // The smaller ratio makes the whole canvas fit. A 1080 × 1920 canvas on a 1440 × 1920 screen
  // gets min(1.33, 1) = 1, which leaves a bar of 180 pixels on each side.
  return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
}

Rect Canvas::screenRect() const {
  const Vec2 screen = screenSize();
  const float s = scaleFactor();
  const Vec2 size = referenceResolution * s;
  return {(screen.x - size.x) / 2, (screen.y - size.y) / 2, size.x, size.y};
}

WorldTransform Canvas::canvasToScreen() const {
  const Rect area = screenRect();
  const float s = scaleFactor();
  WorldTransform t;
  t.a = s;
  t.d = -s;
  t.tx = area.x;
  // Canvas y = 0 is the bottom edge of the area and y grows upwards, hence the negative d. In the
  // example of scaleFactor, canvas (0, 0) maps to (180, 1920) and (1080, 1920) to (1260, 0).
  t.ty = area.y + area.height;
  return t;
}

// ---- RectTransform ----

void RectTransform::stretchToParent() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  anchoredPosition_ = {};
  sizeDelta_ = {};
}

Vec2 RectTransform::rectSize() const {
  if (auto* own = gameObject().GetComponent<Canvas>()) return own->referenceResolution;
  const Vec2 parent = parentSize(gameObject());
  // With anchors 0 and 1 in a parent 400 wide, a size delta of -20 gives 380. With equal anchors
  // the size is the delta alone.
  return {(anchorMax.x - anchorMin.x) * parent.x + sizeDelta_.x, (anchorMax.y - anchorMin.y) * parent.y + sizeDelta_.y};
}

Vec2 RectTransform::localRectMin() const {
  // A canvas has its origin at the bottom-left corner, whatever its pivot, to match the frame that
  // frameOf gives it.
  if (gameObject().GetComponent<Canvas>()) return {};
  const Vec2 size = rectSize();
  return {-pivot.x * size.x, -pivot.y * size.y};
}

WorldTransform RectTransform::screenTransform() const { return frameOf(&gameObject()).toScreen; }

std::array<Vec2, 4> RectTransform::screenCorners() const {
  const Frame frame = frameOf(&gameObject());
  const Vec2 lo = frame.min, hi = frame.min + frame.size;
  return {apply(frame.toScreen, lo), apply(frame.toScreen, {hi.x, lo.y}), apply(frame.toScreen, hi),
          apply(frame.toScreen, {lo.x, hi.y})};
}

Vec2 RectTransform::screenToLocal(Vec2 screen) const { return apply(screenTransform().inverse(), screen); }

bool RectTransform::containsScreenPoint(Vec2 screen) const { return frameContains(frameOf(&gameObject()), screen); }

bool RectTransform::touchContainsScreenPoint(Vec2 screen) const {
  // Grown before the map to the screen, so minTouchSize shrinks and turns along with the element.
  return frameContains(grown(frameOf(&gameObject()), minTouchSize), screen);
}

Rect RectTransform::screenRect() const { return boundsOf(frameOf(&gameObject())); }

Rect RectTransform::touchScreenRect() const { return boundsOf(grown(frameOf(&gameObject()), minTouchSize)); }

Canvas* RectTransform::canvas() const {
  for (const GameObject* o = &gameObject(); o; o = o->parent())
    if (auto* found = o->GetComponent<Canvas>()) return found;
  return nullptr;
}

// ---- graphics ----

float GroupAlpha(const GameObject& object) {
  float alpha = 1;
  for (const GameObject* o = &object; o; o = o->parent())
    for (auto* group : o->GetComponents<CanvasGroup>()) alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
  return alpha;
}

Color Graphic::drawColor() const {
  return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * GroupAlpha(gameObject())};
}

// ---- Selectable ----

void Selectable::OnPointerDown(const PointerEvent& event) {
  // pressed_ stays false here, so the drag and release that follow a refused press do nothing.
  if (!interactable) return handleRefusedPress();
  pressed_ = true;
  handlePress(event);
}

void Selectable::OnPointerDrag(const PointerEvent& event) {
  if (pressed_ && interactable) handleDrag(event);
}

void Selectable::OnPointerUp(const PointerEvent& event) {
  if (!pressed_) return;
  // Cleared before the click runs and whether or not there is one; a widget made non-interactable
  // during the press gives no click.
  pressed_ = false;
  // Released over it: the press would land on this widget again (nothing covers it).
  if (interactable && Engine::exists() &&
      pickPointerTarget(event.screen, RaycastUI(Engine::current(), event.screen)).object == &gameObject())
    handleClick();
}

void Selectable::Update() {
  if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
  // Written on every update, so changes to interactable or the colours show without a call. Only
  // tint is touched, which drawColor multiplies with the graphic's own colour.
  if (auto* graphic = targetGraphic.get())
    graphic->tint = !interactable ? disabledColor : pressed_ ? pressedColor : Color{1, 1, 1, 1};
}

// A switched-off widget stops updating its look, so it drops its pressed look here.
void Selectable::OnDisable() {
  pressed_ = false;
  if (auto* graphic = targetGraphic.get()) graphic->tint = Color{1, 1, 1, 1};
}

// ---- Button ----

void Button::Click() {
  // Checked again because Click is public and can be called without a press.
  if (interactable) onClick.Invoke();
}

// ---- Slider ----

float Slider::constrain(float v) const {
  // minValue may be above maxValue, but std::clamp needs its bounds in order. NaN and both
  // infinities become the lower bound.
  const float low = std::min(minValue, maxValue), high = std::max(minValue, maxValue);
  if (!std::isfinite(v)) v = low;
  v = std::clamp(v, low, high);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v) {
  const float next = constrain(v);
  const bool changed = next != value_;
  value_ = next;
  // The value and parts are up to date before listeners run, so a listener that sets the same
  // value again changes nothing and the calls end. Laying out even an unchanged value picks up new
  // bounds.
  layoutParts();
  if (changed) onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = constrain(v);
  layoutParts();
}

float Slider::normalizedValue() const {
  // Equal bounds would divide by zero. Reversed ones work: from 10 to 0, a value of 2.5 gives -7.5
  // / -10 = 0.75.
  if (maxValue == minValue) return 0;
  return (value_ - minValue) / (maxValue - minValue);
}

void Slider::setNormalizedValue(float t) { setValue(lerp(minValue, maxValue, std::clamp(t, 0.0f, 1.0f))); }

void Slider::handlePress(const PointerEvent& event) { setFromPointer(event.screen); }
void Slider::handleDrag(const PointerEvent& event) { setFromPointer(event.screen); }

// Along the slider's own x axis, so a turned or scaled slider still follows the finger.
void Slider::setFromPointer(Vec2 screen) {
  auto* rect = gameObject().GetComponent<RectTransform>();
  if (!rect) return;
  const float width = rect->rectSize().x;
  if (width <= 0) return;
  // Local x is measured from the pivot, so the left edge is taken off first. On a slider 200 wide
  // with a centred pivot, x = -50 gives (-50 + 100) / 200 = 0.25.
  setNormalizedValue((rect->screenToLocal(screen).x - rect->localRectMin().x) / width);
}

void Slider::layoutParts() {
  const float t = normalizedValue();
  if (auto* fill = fillRect.get()) fill->anchorMax.x = t;
  if (auto* fill = fillImage.get()) fill->fillAmount = t;
  // Both anchors move together, so the handle keeps its width.
  if (auto* handle = handleRect.get()) handle->anchorMin.x = handle->anchorMax.x = t;
}

// ---- Toggle ----

void Toggle::setIsOn(bool on) { apply(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { apply(on, false); }

void Toggle::apply(bool on, bool notify) {
  // Done before the test for a change, so that turning off a toggle that is already off still
  // hides a page that was left showing.
  if (auto* mark = checkmark.get()) mark->SetActive(on);
  if (auto* shown = page.get()) shown->SetActive(on);
  if (on == isOn_) return;
  isOn_ = on;
  auto* g = group_.get();
  // isOn_ is already set and the others go off first, so listeners below find this toggle as the
  // selected one.
  if (on && g) g->turnOthersOff(*this);
  if (notify) onValueChanged.Invoke(on);
  if (on && g) g->onSelected.Invoke(g->selected());
}

void Toggle::handleClick() {
  auto* g = group_.get();
  // In a group that must keep a choice, tapping the toggle that is on does nothing; without a
  // group it switches off.
  if (isOn_ && g && !g->allowSwitchOff) return;
  setIsOn(!isOn_);
}

void Toggle::setGroup(ToggleGroup* next) {
  // Leaving comes first, so joining the same group again moves the toggle to the end instead of
  // listing it twice.
  if (auto* old = group_.get()) old->remove(*this);
  group_ = next;
  if (next) {
    next->add(*this);
    // A newcomer that is on wins over the toggle that was on before.
    if (isOn_) next->turnOthersOff(*this);
  }
}

void Toggle::OnDestroy() { setGroup(nullptr); }

void ToggleGroup::add(Toggle& toggle) { toggles_.emplace_back(&toggle); }

int ToggleGroup::selected() const {
  for (std::size_t i = 0; i < toggles_.size(); ++i)
    if (auto* t = toggles_[i].get(); t && t->isOn()) return static_cast<int>(i);
  return -1;
}

void ToggleGroup::select(int index) {
  // A toggle that is already on raises no events when selected again, because apply stops at the
  // unchanged state.
  if (index >= 0 && static_cast<std::size_t>(index) < toggles_.size()) {
    if (auto* t = toggles_[static_cast<std::size_t>(index)].get()) t->setIsOn(true);
    return;
  }
  if (!allowSwitchOff) return;
  // Works on a copy, since listeners run by setIsOn may add or remove toggles.
  auto members = toggles_;
  for (auto& member : members)
    if (auto* t = member.get()) t->setIsOn(false);
}

void ToggleGroup::remove(const Toggle& toggle) {
  // Also drops entries whose toggle is gone, so the positions of later toggles move down.
  std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.get() == &toggle; });
}

void ToggleGroup::turnOthersOff(const Toggle& on) {
  auto members = toggles_;
  // Turning a toggle off never calls back into the group, so this cannot recurse.
  for (auto& member : members)
    if (auto* t = member.get(); t && t != &on) t->setIsOn(false);
}

// ---- tree ----

std::shared_ptr<GameObject> CreateUIObject(std::string name, GameObject* parent) {
  auto object = GameObject::Create(std::move(name), parent);
  object->AddComponent<RectTransform>();
  return object;
}

std::vector<GameObject*> UIDrawOrder(const Engine& engine) {
  std::vector<Canvas*> canvases;
  // Nested canvases are skipped because the walk from the outer canvas reaches their elements;
  // listing them as well would add those elements twice.
  for (auto* canvas : engine.FindObjectsOfType<Canvas>())
    if (canvas->isActiveAndEnabled() && !hasCanvasAbove(canvas->gameObject())) canvases.push_back(canvas);
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  std::vector<GameObject*> order;
  for (auto* canvas : canvases) collectDrawOrder(canvas->gameObject(), order);
  return order;
}

}  // namespace eng
