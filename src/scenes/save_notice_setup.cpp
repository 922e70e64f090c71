#include "scenes/save_notice_setup.h"

#include "engine/ui.h"
#include "scenes/scene_kit.h"
#include "shell/save_notice.h"

namespace scenes {
namespace {

// Above the cash flight, the popups and the ad cards of every scene.
constexpr int kNoticeSortingOrder = 1000;
constexpr eng::Color kStripColour{0.2f, 0.13f, 0.09f, 0.85f};

}  // namespace

void addSaveNotice() {
  auto root = eng::CreateUIObject("SaveNotice", nullptr);
  root->AddComponent<eng::Canvas>().sortingOrder = kNoticeSortingOrder;
  root->AddComponent<eng::CanvasGroup>().blocksRaycasts = false;
  // Over the awning, clear of the counters and the side buttons of the main menu.
  auto& strip = makeUIGroup(*root, "SaveNoticeStrip", {{0.5f, 1}, {0, -540}, {700, 90}});
  auto& back = makeImage(strip, "SaveNoticeBack", "", {{0.5f, 0.5f}, {}, {700, 90}});
  back.color = kStripColour;
  back.raycastTarget = false;
  makeLabel(strip, "SaveNoticeText", "Progress cannot be saved right now", 34, {{0.5f, 0.5f}, {}, {680, 80}},
            kWhite);
  strip.SetActive(false);
  auto& notice = root->AddComponent<SaveNotice>();
  notice.Strip = eng::Ref<eng::GameObject>(&strip);
}

}  // namespace scenes
