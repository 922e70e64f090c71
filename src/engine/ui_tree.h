#pragma once
// UI described once: definition structs with named fields, a tree of them, and one
// instantiate() that builds the tree, checks it and hands back a lookup of what it made.
// (The game's scenes see these as scenes::Node, ButtonDef, ... through scenes/ui_tree.h,
// which also sets the game's look, and wire buttons with scenes/bind_click.h.)
//
//   Node dayButton(int day) {
//     return ButtonDef{.name = "Day" + std::to_string(day), .face = "day_card", .children = {
//         ImageDef{.name = "InActive", .art = "day_locked"},
//         ImageDef{.name = "Collected", .art = "icon_tick", .hidden = true}}};
//   }
//   const Subtree days = instantiate(panel, GridDef{
//       .name = "Days", .grid = {.columns = 5, .cell = {160, 250}},
//       .items = repeat(10, [](int i) { return dayButton(i + 1); })});
//   bindClick(days.get<eng::Button>("Day3"), calendar, &Calendar::Claim, 3);
//   days["Day3/Collected"].SetActive(true);   // paths are relative to the tree's root
//   days.get<eng::Label>("Day3/Caption");     // a bare name works while it is unique
//
// Units: reference pixels of the 1080 x 1920 canvas, y up (see UIPlace). Names are what
// scripts tap, so every element has one and siblings never share one. In checked builds a
// nameless element, a duplicate sibling name, missing art or a lookup of a name the tree does
// not have stops the program (see engine/check.h); a release build logs the line and goes on
// (missing art draws a placeholder; a missing lookup returns a hidden stand-in).
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/grid_layout.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/ui.h"

namespace eng {

// Where a UI element sits: its anchor in the parent's rectangle, the offset of its pivot from
// that anchor and its size, in reference pixels. The pivot is the anchor unless given (a panel
// that hangs above the top edge by its bottom: anchor kTop, pivot kBottom). `touchSize` grows
// the rectangle that takes touches around small art (RectTransform::minTouchSize).
struct UIPlace {
  Vec2 anchor{0.5f, 0.5f};
  Vec2 position{};
  Vec2 size{100, 100};
  std::optional<Vec2> pivot = {};
  Vec2 touchSize = {};
};

// Anchor points of a parent's rectangle.
inline constexpr Vec2 kCentre{0.5f, 0.5f}, kTop{0.5f, 1}, kBottom{0.5f, 0}, kLeft{0, 0.5f}, kRight{1, 0.5f},
    kTopLeft{0, 1}, kTopRight{1, 1}, kBottomLeft{0, 0}, kBottomRight{1, 0};
// The whole reference canvas, for screens that cover it (dimmers, popups, bars).
inline constexpr UIPlace kFullScreen{kCentre, {}, Canvas::kReferenceResolution};

// What a definition that leaves a look open gets: the game installs its own once.
struct UiTheme {
  Color text{0, 0, 0, 1};
  Color caption{1, 1, 1, 1};  // on buttons
  std::string buttonFace = {};
  std::string sliderBack = {}, sliderFill = {};
};
const UiTheme& uiTheme();
void setUiTheme(UiTheme theme);

struct UiNode;

// An empty element that holds others (a bar, a panel's part).
struct GroupDef {
  std::string name = {};
  UIPlace place = {};
  bool hidden = false;
  std::vector<UiNode> children = {};
};

struct ImageDef {
  std::string name = {};
  std::string art = {};            // empty: a plain rectangle of `color`
  UIPlace place = {};
  Color color{1, 1, 1, 1};
  bool preserveAspect = true;      // the art keeps its shape inside the place
  bool touchable = true;           // takes pointer hits (and so blocks what lies beneath)
  bool hidden = false;
  std::vector<UiNode> children = {};
};

struct LabelDef {
  std::string name = {};
  std::string text = {};
  float fontSize = 58;             // reference pixels
  UIPlace place = {};
  std::optional<Color> color = {};  // the theme's text colour unless given
  Label::HorizontalAlign align = Label::HorizontalAlign::Center;
  bool hidden = false;
  std::vector<UiNode> children = {};
};

// A button drawn with `face` (the theme's unless given); `icon` sits on it (in the middle, or
// at the left end beside a caption), and `caption` is written on it in large letters.
struct ButtonDef {
  std::string name = {};
  std::string face = {};
  std::string icon = {}, caption = {};
  UIPlace place = {};
  bool hidden = false;
  std::vector<UiNode> children = {};
};

// A bar from `back` and `fill` art (the theme's unless given) whose fill follows the value
// from 0 to `maxValue`; with `knob` art a handle rides on the fill's end.
struct SliderDef {
  std::string name = {};
  std::string back = {}, fill = {}, knob = {};
  UIPlace place = {};
  float maxValue = 1;
  bool display = false;  // only shows a value: takes no touches and is drawn untinted
  bool hidden = false;
};

// A grid that places its items as cells (GridLayout).
struct GridDef {
  std::string name = {};
  UIPlace place = {};
  GridSpec grid = {};
  bool fitHeight = false;          // its height follows its rows (a scroll view's content)
  bool hidden = false;
  std::vector<UiNode> items = {};
};

// A window that clips and scrolls its one `content` element (RectMask + ScrollView).
struct ScrollDef {
  std::string name = {};
  UIPlace place = {};
  bool vertical = true, horizontal = false;
  float snap = 0;                  // settle on multiples of this (a row's step); 0: anywhere
  bool hidden = false;
  std::vector<UiNode> content = {};  // exactly one
};

struct UiNode {
  using Def = std::variant<GroupDef, ImageDef, LabelDef, ButtonDef, SliderDef, GridDef, ScrollDef>;
  Def def;
  template <class D>
  UiNode(D d) : def(std::move(d)) {}  // implicit, so trees read as lists of definitions
};

// A list whose one index drives all its parallel arrays: repeat(10, [](int i) { ... }).
template <class Make>
std::vector<UiNode> repeat(int count, Make make) {
  std::vector<UiNode> nodes;
  nodes.reserve(static_cast<std::size_t>(std::max(0, count)));
  for (int i = 0; i < count; ++i) nodes.emplace_back(make(i));
  return nodes;
}

// What one instantiate() made, found by path within its own subtree only.
class Subtree {
 public:
  GameObject& root() const;
  // "Panel/Title" from the root (the root's own name is not part of it), or a bare name that
  // only one element of the subtree has. An empty path is the root.
  GameObject& operator[](std::string_view path) const;
  template <class T>
  T& get(std::string_view path = {}) const {
    GameObject& object = (*this)[path];
    if (T* found = object.GetComponent<T>()) return *found;
    missing(path, "the component asked for");
    return object.AddComponent<T>();  // release builds: an inert stand-in
  }
  bool has(std::string_view path) const;
  // The lookup of one element's subtree, with paths from that element.
  Subtree scope(std::string_view path) const;

 private:
  friend Subtree instantiate(GameObject& parent, const UiNode& tree);
  struct Entry {
    std::string path;
    Ref<GameObject> object;
  };
  const Entry* find(std::string_view path) const;
  void missing(std::string_view path, std::string_view what) const;
  std::vector<Entry> entries_;  // the root first, with the empty path
};

// Builds `tree` under `parent` (a canvas or any UI element) and checks it.
Subtree instantiate(GameObject& parent, const UiNode& tree);

// Single elements, for code that builds one thing at a time.
GameObject& makeUIGroup(GameObject& parent, const GroupDef& def);
Image& makeImage(GameObject& parent, const ImageDef& def);
Label& makeLabel(GameObject& parent, const LabelDef& def);
Button& makeButton(GameObject& parent, const ButtonDef& def);
Slider& makeSlider(GameObject& parent, const SliderDef& def);

}  // namespace eng
