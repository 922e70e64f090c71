#include "scenes/popup_kit.h"

#include <utility>

namespace scenes {

namespace {

constexpr eng::Vec2 kCloseButton{150, 150};
constexpr float kTitleSize = 88;
constexpr eng::Color kDim{0, 0, 0, 0.55f};

eng::PopupAnimator& animate(eng::GameObject& object, eng::PopupAnimation animation) {
  auto& animator = object.AddComponent<eng::PopupAnimator>();
  animator.animation = animation;
  return animator;
}

}  // namespace

Popup makePopup(eng::GameObject& canvas, const PopupDef& def) {
  const eng::Vec2 size = def.small ? kSmallPanel : kBigPanel;
  std::vector<Node> onPanel{LabelDef{.name = "Title", .text = def.title, .fontSize = kTitleSize,
                                     .place = {kTop, {0, -40}, {size.x - 200, 130}}}};
  if (!def.closeName.empty())
    onPanel.push_back(ButtonDef{.name = def.closeName, .icon = "icon_close", .place = {kTopRight, {30, 30}, kCloseButton}});
  onPanel.insert(onPanel.end(), def.content.begin(), def.content.end());
  Subtree parts = instantiate(canvas, ImageDef{.name = def.name, .place = kFullScreen, .color = kDim, .children = {
      ImageDef{.name = "Panel", .art = def.small ? "panel_small" : "panel", .place = {.size = size},
               .preserveAspect = false, .children = std::move(onPanel)}}});
  auto& root = parts.root();
  auto& panel = parts["Panel"];
  auto& fade = animate(root, eng::PopupAnimation::Fade);
  animate(panel, eng::PopupAnimation::ScalePop);
  root.SetActive(false);
  return {std::move(parts), root, panel, fade};
}

}  // namespace scenes
