#include "scenes/main_menu_setup.h"

#include "scenes/bind_click.h"
#include "scenes/game_settings.h"
#include "scenes/scene_kit.h"
#include "scenes/scene_sounds.h"
#include "shell/main_menu.h"

namespace scenes {

void setupMainMenu(eng::GameObject& canvas, eng::GameObject& menuBar) {
  auto& menu = eng::GameObject::Create("MainMenu")->AddComponent<MainMenu>();
  menu.NormalSoundClip = std::string(kSoundClipNames[0]);
  menu.PrivacyURL = std::string(settings::kPrivacyUrl);

  // The little lock in the bottom-left corner opens the privacy notes, on a clear screen with a
  // panel the menu slides in. The lock sits in the menu bar with the other controls, so every
  // popup covers it and takes it away with the bar.
  bindClick(makeButton(menuBar, {.name = "OpenPrivacy", .icon = "icon_lock", .place = {kBottomLeft, {40, 40}, {130, 130}}}),
            menu, &MainMenu::OpenPrivacy);
  const Subtree privacy = instantiate(canvas, ImageDef{.name = "Privacy_POpUp", .place = kFullScreen, .color = {0, 0, 0, 0},
      .hidden = true, .children = {GroupDef{.name = "Panel", .place = {kCentre, {0, 2000}, {900, 1100}}, .children = {
          ImageDef{.name = "PanelArt", .art = "panel", .place = {.size = {900, 1100}}},
          LabelDef{.name = "Title", .text = "Our Promise", .fontSize = 84, .place = {kTop, {0, -110}, {800, 120}}},
          LabelDef{.name = "Text", .text = "We keep your game on this device. Grown-ups can read all about it on our web page.",
                   .fontSize = 52, .place = {kCentre, {0, 60}, {760, 420}}},
          ButtonDef{.name = "AcceptUs", .face = "button_green", .icon = "icon_tick", .caption = "OK!",
                    .place = {kBottom, {-200, 170}, {340, 150}}},
          ButtonDef{.name = "VisitUs", .face = "button_orange", .caption = "Read", .place = {kBottom, {200, 170}, {340, 150}}}}}}});
  bindClick(privacy.get<eng::Button>("AcceptUs"), menu, &MainMenu::AcceptUs);
  bindClick(privacy.get<eng::Button>("VisitUs"), menu, &MainMenu::VisitUs);
  menu.Privacy_POpUp = eng::Ref<eng::GameObject>(privacy.root());
}

}  // namespace scenes
