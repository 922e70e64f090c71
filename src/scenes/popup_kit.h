#pragma once
// A popup described once: a dimmed screen that swallows touches and fades in and out, a panel
// that pops in with a big title, a close button on the panel's corner, and the panel's content
// as a tree (see ui_tree.h). It starts hidden; the screen controller or the feature shows it.
//
//   const Popup shop = makePopup(canvas, {.name = "Shop_PopUp", .title = "Shop", .closeName = "Close_Shop",
//       .content = {GridDef{.name = "Items", .grid = {.columns = 3, .cell = {240, 300}}, .items = ...}}});
//   controller.Shop_PopUp = eng::Ref<eng::PopupAnimator>(&shop.animator);
//   bindClick(shop.parts.get<eng::Button>("Close_Shop"), controller, &UIController::Close_Shop);
//   shop.parts["Items"] ...             // paths from the popup's root: "Panel/Items", or bare names
#include <string>
#include <vector>

#include "engine/popup_animator.h"
#include "scenes/ui_tree.h"

namespace scenes {

inline constexpr eng::Vec2 kBigPanel{900, 1100};
inline constexpr eng::Vec2 kSmallPanel{900, 600};

struct PopupDef {
  std::string name = {};
  std::string title = {};
  bool small = false;              // the small panel instead of the big one
  std::string closeName = {};      // the corner's close button; none when empty
  std::vector<Node> content = {};  // built on the panel, in reference pixels of the panel
  std::vector<std::string> spoken = {};  // labels of `content` the voice reads; the title always is
};

struct Popup {
  Subtree parts;                   // the popup's own elements
  eng::GameObject& root;
  eng::GameObject& panel;
  eng::PopupAnimator& animator;    // the whole popup's fade; the panel pops in by itself
  eng::Button* close = nullptr;    // the corner's close button, when it has one
};

Popup makePopup(eng::GameObject& canvas, const PopupDef& def);

// Content that a feature brings to a popup built empty: one group named `name` over the
// whole panel, holding `content` in the panel's reference pixels.
Subtree fillPanel(eng::GameObject& panel, std::string name, std::vector<Node> content);

// A popup title stays on one line: a longer one gets smaller letters, so none wraps onto what
// the panel shows under it.
inline constexpr float kPopupTitleSize = 88;
float popupTitleSize(const std::string& title, float width);

}  // namespace scenes
