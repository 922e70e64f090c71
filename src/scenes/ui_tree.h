#pragma once
// UI described once: definition structs with named fields, a tree of them, and one
// instantiate() that builds the tree, checks it and hands back a lookup of what it made.
//
//   Node dayButton(int day) {
//     return ButtonDef{.name = "Day" + std::to_string(day), .face = "day_card", .children = {
//         ImageDef{.name = "InActive", .art = "day_locked"},
//         ImageDef{.name = "Collected", .art = "icon_tick", .hidden = true}}};
//   }
//   const Subtree days = instantiate(panel, GridDef{
//       .name = "Days", .grid = {.columns = 5, .cell = {160, 250}},
//       .items = repeat(10, [](int i) { return dayButton(i + 1); })});
//   bindClick(days.get<eng::Button>("Days/Day3"), calendar, &Calendar::Claim, 3);
//   days["Day3/Collected"].SetActive(true);      // paths are relative to the tree's root
//   days.get<eng::Label>("Title");               // a bare name works while it is unique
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

namespace scenes {

// Where a UI element sits: its anchor in the parent's rectangle, the offset of its pivot from
// that anchor and its size, in reference pixels. The pivot is the anchor unless given (a panel
// that hangs above the top edge by its bottom: anchor kTop, pivot kBottom).
struct UIPlace {
  eng::Vec2 anchor{0.5f, 0.5f};
  eng::Vec2 position{};
  eng::Vec2 size{100, 100};
  std::optional<eng::Vec2> pivot = {};
};

// Anchor points of a parent's rectangle.
inline constexpr eng::Vec2 kCentre{0.5f, 0.5f}, kTop{0.5f, 1}, kBottom{0.5f, 0}, kLeft{0, 0.5f}, kRight{1, 0.5f},
    kTopLeft{0, 1}, kTopRight{1, 1}, kBottomLeft{0, 0}, kBottomRight{1, 0};
// The whole reference canvas, for screens that cover it (dimmers, popups, bars).
inline constexpr UIPlace kFullScreen{kCentre, {}, eng::Canvas::kReferenceResolution};

// Colours of the game's text.
inline constexpr eng::Color kInk{0.35f, 0.23f, 0.16f, 1};  // the art's warm outline colour
inline constexpr eng::Color kWhite{1, 1, 1, 1};

struct Node;

// An empty element that holds others (a bar, a panel's part).
struct GroupDef {
  std::string name = {};
  UIPlace place = {};
  bool hidden = false;
  std::vector<Node> children = {};
};

struct ImageDef {
  std::string name = {};
  std::string art = {};            // empty: a plain rectangle of `color`
  UIPlace place = {};
  eng::Color color{1, 1, 1, 1};
  bool preserveAspect = true;      // the art keeps its shape inside the place
  bool touchable = true;           // takes pointer hits (and so blocks what lies beneath)
  bool hidden = false;
  std::vector<Node> children = {};
};

struct LabelDef {
  std::string name = {};
  std::string text = {};
  float fontSize = 58;             // reference pixels
  UIPlace place = {};
  eng::Color color = kInk;
  eng::Label::HorizontalAlign align = eng::Label::HorizontalAlign::Center;
  bool hidden = false;
  std::vector<Node> children = {};
};

// A button drawn with `face`; `icon` sits on it (in the middle, or at the left end beside a
// caption), and `caption` is written on it in large white letters.
struct ButtonDef {
  std::string name = {};
  std::string face = "button_round";
  std::string icon = {}, caption = {};
  UIPlace place = {};
  bool hidden = false;
  std::vector<Node> children = {};
};

// A bar from `back` and `fill` art whose fill follows the value from 0 to `maxValue`; with
// `knob` art a handle rides on the fill's end.
struct SliderDef {
  std::string name = {};
  std::string back = "slider_back", fill = "slider_fill", knob = {};
  UIPlace place = {};
  float maxValue = 1;
  bool hidden = false;
};

// A grid that places its items as cells (eng::GridLayout).
struct GridDef {
  std::string name = {};
  UIPlace place = {};
  eng::GridSpec grid = {};
  bool fitHeight = false;          // its height follows its rows (a scroll view's content)
  bool hidden = false;
  std::vector<Node> items = {};
};

// A window that clips and scrolls its one `content` element (eng::RectMask + eng::ScrollView).
struct ScrollDef {
  std::string name = {};
  UIPlace place = {};
  bool vertical = true, horizontal = false;
  float snap = 0;                  // settle on multiples of this (a row's step); 0: anywhere
  bool hidden = false;
  std::vector<Node> content = {};  // exactly one
};

struct Node {
  using Def = std::variant<GroupDef, ImageDef, LabelDef, ButtonDef, SliderDef, GridDef, ScrollDef>;
  Def def;
  template <class D>
  Node(D d) : def(std::move(d)) {}  // implicit, so trees read as lists of definitions
};

// A list whose one index drives all its parallel arrays: repeat(10, [](int i) { ... }).
template <class Make>
std::vector<Node> repeat(int count, Make make) {
  std::vector<Node> nodes;
  nodes.reserve(static_cast<std::size_t>(std::max(0, count)));
  for (int i = 0; i < count; ++i) nodes.emplace_back(make(i));
  return nodes;
}

// What one instantiate() made, found by path within its own subtree only.
class Subtree {
 public:
  eng::GameObject& root() const;
  // "Panel/Title" from the root (the root's own name is not part of it), or a bare name that
  // only one element of the subtree has. An empty path is the root.
  eng::GameObject& operator[](std::string_view path) const;
  template <class T>
  T& get(std::string_view path = {}) const {
    eng::GameObject& object = (*this)[path];
    if (T* found = object.GetComponent<T>()) return *found;
    missing(path, "the component asked for");
    return object.AddComponent<T>();  // release builds: an inert stand-in
  }
  bool has(std::string_view path) const;
  // The lookup of one element's subtree, with paths from that element.
  Subtree scope(std::string_view path) const;

 private:
  friend Subtree instantiate(eng::GameObject& parent, const Node& tree);
  struct Entry {
    std::string path;
    eng::Ref<eng::GameObject> object;
  };
  const Entry* find(std::string_view path) const;
  void missing(std::string_view path, std::string_view what) const;
  std::vector<Entry> entries_;  // the root first, with the empty path
};

// Builds `tree` under `parent` (a canvas or any UI element) and checks it.
Subtree instantiate(eng::GameObject& parent, const Node& tree);

// Single elements, for code that builds one thing at a time.
eng::GameObject& makeUIGroup(eng::GameObject& parent, const GroupDef& def);
eng::Image& makeImage(eng::GameObject& parent, const ImageDef& def);
eng::Label& makeLabel(eng::GameObject& parent, const LabelDef& def);
eng::Button& makeButton(eng::GameObject& parent, const ButtonDef& def);
eng::Slider& makeSlider(eng::GameObject& parent, const SliderDef& def);

}  // namespace scenes
