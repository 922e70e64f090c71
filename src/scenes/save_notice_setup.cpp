#include "scenes/save_notice_setup.h"

#include "engine/ui.h"
#include "scenes/scene_kit.h"
#include "shell/save_notice.h"

namespace scenes {
namespace {

// Above the cash flight, the popups and the ad cards of every scene.
constexpr int kNoticeSortingOrder = 1000;
constexpr eng::Color kStripColour{0.2f, 0.13f, 0.09f, 0.85f};
constexpr eng::Vec2 kStrip{700, 90};

}  // namespace

void addSaveNotice() {
  auto root = eng::CreateUIObject("SaveNotice", nullptr);
  root->AddComponent<eng::Canvas>().sortingOrder = kNoticeSortingOrder;
  root->AddComponent<eng::CanvasGroup>().blocksRaycasts = false;
  // Over the awning, clear of the counters and the side buttons of the main menu.
  const Subtree strip = instantiate(*root, GroupDef{.name = "SaveNoticeStrip", .place = {kTop, {0, -540}, kStrip},
                                                    .hidden = true, .children = {
      ImageDef{.name = "SaveNoticeBack", .place = {.size = kStrip}, .color = kStripColour, .touchable = false},
      LabelDef{.name = "SaveNoticeText", .text = "Progress cannot be saved right now", .fontSize = 34,
               .place = {.size = kStrip - eng::Vec2{20, 10}}, .color = kWhite}}});
  auto& notice = root->AddComponent<SaveNotice>();
  notice.Strip = eng::Ref<eng::GameObject>(&strip.root());
}

}  // namespace scenes
