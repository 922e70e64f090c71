#include "scenes/main_menu_setup.h"

#include "engine/engine.h"
#include "scenes/game_settings.h"
#include "scenes/bind_click.h"
#include "scenes/scene_kit.h"
#include "scenes/scene_sounds.h"
#include "shell/main_menu.h"

namespace scenes {

void setupMainMenu(eng::GameObject& sceneCanvas) {
  auto* canvas = &sceneCanvas;
  auto menuObject = eng::GameObject::Create("MainMenu");
  auto& menu = menuObject->AddComponent<MainMenu>();
  menu.NormalSoundClip = std::string(kSoundClipNames[0]);
  menu.PrivacyURL = std::string(settings::kPrivacyUrl);

  // The little "i" in the bottom-left corner opens the privacy notes.
  auto& open = makeButton(*canvas, "OpenPrivacy", "button_round", "icon_lock", "", {{0, 0}, {40, 40}, {130, 130}});
  bindClick(open, menu, &MainMenu::OpenPrivacy);

  auto& dim = makeImage(*canvas, "Privacy_POpUp", "", {{0.5f, 0.5f}, {0, 0}, {1080, 1920}});
  dim.color = {0, 0, 0, 0};
  auto& panel = makeUIGroup(dim.gameObject(), "Panel", {{0.5f, 0.5f}, {0, 2000}, {900, 1100}});
  makeImage(panel, "PanelArt", "panel", {{0.5f, 0.5f}, {0, 0}, {900, 1100}});
  makeLabel(panel, "Title", "Our Promise", 84, {{0.5f, 1}, {0, -110}, {800, 120}});
  makeLabel(panel, "Text",
            "We keep your game on this device. Grown-ups can read all about it on our web page.", 52,
            {{0.5f, 0.5f}, {0, 60}, {760, 420}});
  auto& accept = makeButton(panel, "AcceptUs", "button_green", "icon_tick", "OK!", {{0.5f, 0}, {-200, 170}, {340, 150}});
  bindClick(accept, menu, &MainMenu::AcceptUs);
  auto& visit = makeButton(panel, "VisitUs", "button_orange", "", "Read", {{0.5f, 0}, {200, 170}, {340, 150}});
  bindClick(visit, menu, &MainMenu::VisitUs);
  dim.gameObject().SetActive(false);
  menu.Privacy_POpUp = eng::Ref<eng::GameObject>(&dim.gameObject());
}

}  // namespace scenes
