#include "scenes/progress_setup.h"

#include "engine/particles.h"
#include "engine/popup_animator.h"
#include "scenes/popup_kit.h"
#include "scenes/scene_kit.h"
#include "serving/progress_manager.h"

namespace scenes {

namespace {

using eng::GameObject;

constexpr float kFillSeconds = 1;

eng::PopupAnimator& makeBar(GameObject& canvas, ProgressManager& progress) {
  auto& bar = makeUIGroup(canvas, "ProgressBar_Ui", {{0.5f, 1}, {0, -200}, {560, 170}});
  auto& slide = bar.AddComponent<eng::PopupAnimator>();
  slide.animation = eng::PopupAnimation::SlideFromTop;

  auto& frame = makeUIGroup(bar, "barPopup", {{0.5f, 0.5f}, {}, {560, 170}});
  progress.barPopup = eng::Ref<GameObject>(&frame);
  auto& badge = makeImage(frame, "LevelBadge", "star_full", {{0, 0.5f}, {0, -20}, {130, 130}});
  badge.raycastTarget = false;
  progress.txLevel = eng::Ref<eng::Label>(&makeLabel(badge.gameObject(), "txLevel", "1", 54, {{0.5f, 0.5f}, {0, -6}, {100, 70}}));
  progress.txBarLevel =
      eng::Ref<eng::Label>(&makeLabel(frame, "txBarLevel", "Level 1", 50, {{0.5f, 1}, {40, 0}, {400, 70}}));
  auto& slider = makeSlider(frame, "progressBar", "bar_back", "bar_fill", {{0, 0.5f}, {140, -25}, {330, 50}});
  slider.interactable = false;
  progress.progressBar = eng::Ref<eng::Slider>(&slider);
  // The orders served so far, in the room the bar leaves at its right end.
  progress.txOrder = eng::Ref<eng::Label>(&makeLabel(frame, "txOrder", "0", 40, {{1, 0.5f}, {0, -25}, {90, 60}}));

  auto& sparkles = frame.AddComponent<eng::ParticleSystem>(eng::ParticleKind::Sparkles, true);
  progress.particleBar = eng::Ref<eng::ParticleSystem>(&sparkles);
  return slide;
}

// The level-up popup closes by itself and takes no touches: the food announcement that may open
// with it must stay tappable, or its stopped game time would keep this popup up for ever.
void makeLevelPopup(GameObject& canvas, ProgressManager& progress, GameObject* itemUnlock) {
  const Popup level = makePopup(canvas, {.name = "levelPopup", .title = "Well done!", .small = true, .content = {
      ImageDef{.name = "Star", .art = "star_full", .place = {.size = {200, 200}}, .touchable = false},
      LabelDef{.name = "txLevelPop", .text = "Level 2", .fontSize = 96, .place = {kBottom, {0, 60}, {700, 140}}}}});
  level.root.GetComponent<eng::Image>()->raycastTarget = false;
  level.panel.GetComponent<eng::Image>()->raycastTarget = false;
  progress.txLevelPop = eng::Ref<eng::Label>(&level.parts.get<eng::Label>("txLevelPop"));
  auto& confetti = level.panel.AddComponent<eng::ParticleSystem>(eng::ParticleKind::Confetti, true);
  confetti.playOnAwake = true;
  confetti.unscaledTime = true;
  progress.particlesConfit = eng::Ref<eng::ParticleSystem>(&confetti);
  progress.levelPopup = eng::Ref<eng::PopupAnimator>(&level.animator);
  // Drawn under the food announcement that may open with it.
  if (itemUnlock && itemUnlock->parent() == &canvas) level.root.setSiblingIndex(itemUnlock->siblingIndex());
}

}  // namespace

eng::PopupAnimator& setupProgress(GameObject& canvas, GameObject* itemUnlock) {
  auto& progress = GameObject::Create("ProgressManager")->AddComponent<ProgressManager>();
  progress.progressBarSpeed = kFillSeconds;
  auto& bar = makeBar(canvas, progress);
  makeLevelPopup(canvas, progress, itemUnlock);
  return bar;
}

}  // namespace scenes
