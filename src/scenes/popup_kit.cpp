/*
 * Turns a PopupDef into a hidden popup: a dimmed full-screen root that fades, and a panel on it
 * that scales in, carrying the title, the optional close button and the caller's content.
 * makePopup also registers the title and the listed labels with the voice, and returns references
 * for the caller to wire. fillPanel adds content later to a panel that already exists.
 */
#include "scenes/popup_kit.h"

#include <algorithm>
#include <utility>

#include "toolkit/voice.h"

namespace scenes {

namespace {

constexpr eng::Vec2 kCloseButton{150, 150};
constexpr eng::Color kDim{0, 0, 0, 0.55f};

eng::PopupAnimator& animate(eng::GameObject& object, eng::PopupAnimation animation) {
  auto& animator = object.AddComponent<eng::PopupAnimator>();
  animator.animation = animation;
  return animator;
}

}  // namespace

// The font's letters average about 0.6 of their size in width.
float popupTitleSize(const std::string& title, float width) {
  constexpr float kLetterWidth = 0.6f;
  // At least one letter is counted, so an empty title does not divide by zero. size() counts
  // bytes, so a letter stored in several bytes makes the title smaller than it need be.
  const auto letters = static_cast<float>(std::max<std::size_t>(title.size(), 1));
  // With the 700 px that makePopup leaves, 13 letters could take 89.7 and are held at 88, while 20
  // letters get about 58.
  return std::min(kPopupTitleSize, width / (kLetterWidth * letters));
}

Popup makePopup(eng::GameObject& canvas, const PopupDef& def) {
  const eng::Vec2 size = def.small ? kSmallPanel : kBigPanel;
  const float titleWidth = size.x - 200;
  std::vector<Node> onPanel{LabelDef{.name = "Title", .text = def.title, .fontSize = popupTitleSize(def.title, titleWidth),
                                     .place = {kTop, {0, -40}, {titleWidth, 130}}}};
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
  Larkspur::speak(parts.get<eng::Label>("Panel/Title"));
  // The path begins at the panel, so a spoken name must be a label directly on it or a path from
  // it.
  for (const std::string& label : def.spoken) Larkspur::speak(parts.get<eng::Label>("Panel/" + label));
  eng::Button* close = def.closeName.empty() ? nullptr : &parts.get<eng::Button>("Panel/" + def.closeName);
  // The references were all looked up above, so nothing reads `parts` after it is moved into the
  // result.
  return {std::move(parts), root, panel, fade, close};
}

Subtree fillPanel(eng::GameObject& panel, std::string name, std::vector<Node> content) {
  // Taking the size from the panel itself lets the same call serve big and small panels.
  const eng::Vec2 size = panel.GetComponent<eng::RectTransform>()->sizeDelta();
  return instantiate(panel, GroupDef{.name = std::move(name), .place = {.size = size}, .children = std::move(content)});
}

}  // namespace scenes
