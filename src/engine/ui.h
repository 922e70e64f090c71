#pragma once
// The UI model: canvases, rectangles laid out by anchors, and the widgets drawn on them.
//
// Coordinates. Canvas units are reference pixels of a 1080 × 1920 canvas with the origin at
// its bottom-left and y pointing up, like the authoring tool the scenes' numbers come from:
// anchors (0, 0) are the parent's bottom-left corner, (1, 1) its top-right, and a positive
// anchored y moves an element up. Screen coordinates are pixels with the origin top-left and
// y down; screenRect() and the hit tests convert.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"

namespace eng {

class Engine;

// An axis-aligned rectangle in screen pixels (top-left corner, y down).
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  Vec2 center() const { return {x + width / 2, y + height / 2}; }
  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// Actions bound to a widget, run in the order they were added.
template <class... Args>
class UIEvent {
 public:
  void AddListener(std::function<void(Args...)> action) { actions_.push_back(std::move(action)); }
  void RemoveAllListeners() { actions_.clear(); }
  void Invoke(Args... args) const {
    auto actions = actions_;  // an action may rebind the widget while it runs
    for (auto& action : actions)
      if (action) action(args...);
  }

 private:
  std::vector<std::function<void(Args...)>> actions_;
};

// The root of a UI tree. The reference canvas is scaled to fit the screen and centred, so a
// screen of another shape gets bars on two sides. Canvases draw by sortingOrder (ties in tree
// order), after the world; a canvas inside another canvas is simply part of it.
class Canvas : public Component {
 public:
  static constexpr ComponentList kListedAs = ComponentList::Canvases;
  using Listed = Canvas;
  static constexpr Vec2 kReferenceResolution{1080, 1920};
  Vec2 referenceResolution = kReferenceResolution;
  int sortingOrder = 0;

  float scaleFactor() const;  // screen pixels per canvas unit
  Rect screenRect() const;
  // Canvas units (origin bottom-left, y up) to screen pixels.
  WorldTransform canvasToScreen() const;
};

// The rectangle of a UI element, placed in its parent's rectangle. The element's rectangle has
// size (anchorMax − anchorMin) × parent size + sizeDelta; its pivot sits at anchoredPosition
// from the anchor reference point (the anchors' corners interpolated by the pivot). The node's
// localScale and z rotation then turn and scale it about the pivot; the node's localPosition is
// not used for UI elements.
class RectTransform : public Component {
 public:
  static constexpr ComponentList kListedAs = ComponentList::RectTransforms;
  using Listed = RectTransform;
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};

  Vec2 anchoredPosition() const { return anchoredPosition_; }
  void setAnchoredPosition(Vec2 p) { anchoredPosition_ = p; }
  void setAnchoredX(float x) { anchoredPosition_.x = x; }
  void setAnchoredY(float y) { anchoredPosition_.y = y; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  void setSizeDelta(Vec2 s) { sizeDelta_ = s; }
  // The least size of the rectangle that takes touches, centred on the element's own, in its
  // own units: small art keeps its size while a finger still finds it. Zero: the rectangle.
  Vec2 minTouchSize{};
  // Anchors at the parent's corners with no size delta and no offset: fills the parent.
  void stretchToParent();

  // Size in the element's own units (canvas units before its own and its parents' scale).
  Vec2 rectSize() const;
  // The element's rectangle in its own space: origin at the pivot, y up.
  Vec2 localRectMin() const;
  // The element's own space to screen pixels, through every parent up to the canvas.
  WorldTransform screenTransform() const;
  std::array<Vec2, 4> screenCorners() const;  // bottom-left, bottom-right, top-right, top-left
  Rect screenRect() const;                    // bounds of the corners
  bool containsScreenPoint(Vec2 screen) const;  // exact, also when turned
  // The same for the rectangle that takes touches (grown to minTouchSize).
  bool touchContainsScreenPoint(Vec2 screen) const;
  Rect touchScreenRect() const;                 // bounds of that rectangle
  Vec2 screenToLocal(Vec2 screen) const;
  Canvas* canvas() const;  // the nearest canvas at or above this element

 private:
  Vec2 anchoredPosition_{};
  Vec2 sizeDelta_{100, 100};
};

// Fades and blocks a whole subtree (popups fade through it).
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool blocksRaycasts = true;
};

// Marks a subtree whose touches are its own (an ad card, a consent form): a press that lands
// on it is not reported by Input's GetMouseButtonDown or GetMouseButtonUp either, so code that
// reads the pointer itself (world buttons, the food to eat) does not act on a tap meant for it.
class TouchShield : public Component {};

// Product of the alphas of the canvas groups at and above `object`.
float GroupAlpha(const GameObject& object);

// Something drawn on a UI rectangle.
class Graphic : public Component {
 public:
  Color color{1, 1, 1, 1};
  bool raycastTarget = true;
  // Set by a Selectable using this graphic (pressed or disabled look).
  Color tint{1, 1, 1, 1};
  // color × tint with the canvas groups' alpha: what the renderer draws.
  Color drawColor() const;
};

class Image : public Graphic {
 public:
  std::string sprite;  // asset name; empty draws a plain rectangle of `color`
  bool preserveAspect = false;
  float fillAmount = 1;  // 0..1 of the width, from the left (bars)
};

class Label : public Graphic {
 public:
  enum class HorizontalAlign { Left, Center, Right };
  enum class VerticalAlign { Top, Middle, Bottom };
  Label() {
    raycastTarget = false;
    color = {0, 0, 0, 1};
  }
  std::string text;
  float fontSize = 48;  // canvas units
  HorizontalAlign horizontalAlign = HorizontalAlign::Center;
  VerticalAlign verticalAlign = VerticalAlign::Middle;
  bool bold = false;
};

// Base of the widgets that take the pointer. A press on a non-interactable widget is taken
// (it does not reach what lies beneath) and does nothing but handleRefusedPress.
class Selectable : public Component {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;  // tinted while pressed or disabled; defaults to this object's graphic
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  bool receivesPointer() const override { return true; }
  bool isPressed() const { return pressed_; }
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerDrag(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerCancel() override { pressed_ = false; }
  void Update() override;
  void OnDisable() override;

 protected:
  virtual void handlePress(const PointerEvent&) {}
  virtual void handleDrag(const PointerEvent&) {}
  // Released over the widget after a press on it.
  virtual void handleClick() {}
  virtual void handleRefusedPress() {}

 private:
  bool pressed_ = false;
};

class Button : public Selectable {
 public:
  UIEvent<> onClick;
  // How the game answers a press on a button that is not interactable now (one that waits),
  // so the press is not lost on a child; unset, such a press does nothing.
  static inline std::function<void(Button&)> answerRefusedPress;
  // Runs the actions as a tap would (the script runner's tap).
  void Click();

 protected:
  void handleClick() override { Click(); }
  void handleRefusedPress() override {
    if (answerRefusedPress) answerRefusedPress(*this);
  }
};

class Slider : public Selectable {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  UIEvent<float> onValueChanged;
  // Laid out from the value: the fill's right anchor and the handle's anchors follow it, or the
  // fill image keeps the track's size and shows its part up to the value (art that would look
  // squeezed in a shorter rectangle, like a rounded bar).
  Ref<RectTransform> fillRect;
  Ref<Image> fillImage;
  Ref<RectTransform> handleRect;

  float value() const { return value_; }
  // Clamped (and rounded with wholeNumbers); notifies only when the value changes.
  void setValue(float value);
  void SetValueWithoutNotify(float value);
  float normalizedValue() const;
  void setNormalizedValue(float t);
  bool keepsDrag() const override { return true; }

 protected:
  void handlePress(const PointerEvent& event) override;
  void handleDrag(const PointerEvent& event) override;

 private:
  void setFromPointer(Vec2 screen);
  float constrain(float value) const;
  void layoutParts();
  float value_ = 0;
};

class ToggleGroup;

class Toggle : public Selectable {
 public:
  UIEvent<bool> onValueChanged;
  Ref<GameObject> checkmark;  // shown while on
  Ref<GameObject> page;       // a tab's page: shown while on

  bool isOn() const { return isOn_; }
  void setIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  void setGroup(ToggleGroup* group);
  ToggleGroup* group() const { return group_.get(); }
  void OnDestroy() override;

 protected:
  void handleClick() override;

 private:
  void apply(bool on, bool notify);
  bool isOn_ = false;
  Ref<ToggleGroup> group_;
};

// At most one toggle of the group is on; with allowSwitchOff clear, tapping the one that is
// on leaves it on. Tabs are such a group whose toggles have pages:
//
//   for (int i = 0; i < 3; ++i) { tab[i].page = pages[i]; tab[i].setGroup(&tabs); }
//   tabs.select(0);                      // the first page shows, the others hide
//   tabs.onSelected.AddListener([](int tab) { ... });
class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;
  // The position of the toggle that came on, in the order the toggles joined.
  UIEvent<int> onSelected;
  const std::vector<Ref<Toggle>>& toggles() const { return toggles_; }
  // The position of the toggle that is on, -1 when none is.
  int selected() const;
  // Turns that toggle on (and so the others off); out of range turns all off if allowed.
  void select(int index);

 private:
  friend class Toggle;
  void add(Toggle& toggle);
  void remove(const Toggle& toggle);
  void turnOthersOff(const Toggle& on);
  std::vector<Ref<Toggle>> toggles_;
};

// A new UI object with a RectTransform under `parent`.
std::shared_ptr<GameObject> CreateUIObject(std::string name, GameObject* parent);

// Every active UI element (object with a RectTransform under a canvas) in draw order:
// canvases by sortingOrder, each in tree order, so later entries draw on top.
std::vector<GameObject*> UIDrawOrder(const Engine& engine);

}  // namespace eng
