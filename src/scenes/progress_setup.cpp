/*
 * Creates the ProgressManager and the two pieces of UI it drives: the progress bar and the
 * level-up popup. The manager comes first because makeBar and makeLevelPopup both write references
 * to their labels, slider and particles into its fields. The caller gets the manager back with the
 * bar's slide animator, while the popup is reachable through the manager's levelPopup.
 */
#include "scenes/progress_setup.h"

#include "engine/particles.h"
#include "engine/popup_animator.h"
#include "scenes/popup_kit.h"
#include "scenes/scene_kit.h"
#include "serving/progress_manager.h"
#include "toolkit/voice.h"

namespace scenes {

namespace {

using eng::GameObject;

constexpr float kFillSeconds = 1;
// The width is shared out exactly: the badge takes 0 to 130, the slider 140 to 470, and the order
// count the last 90 px, 470 to 560. Widening one of them means moving the others.
constexpr eng::Vec2 kBar{560, 170};
constexpr float kSliderRow = -25;

// Two nested groups of the same size: the outer one carries the slide animator that is returned,
// the inner "barPopup" goes to the manager and carries the sparkles. An effect on the inner frame
// thus stays apart from the slide of the whole bar.
eng::PopupAnimator& makeBar(GameObject& canvas, ProgressManager& progress) {
  const Subtree bar = instantiate(canvas, GroupDef{.name = "ProgressBar_Ui", .place = {kTop, {0, -200}, kBar}, .children = {
      GroupDef{.name = "barPopup", .place = {.size = kBar}, .children = {
          ImageDef{.name = "LevelBadge", .art = "star_full", .place = {kLeft, {0, -20}, {130, 130}}, .touchable = false,
                   .children = {LabelDef{.name = "txLevel", .text = "1", .fontSize = 54, .place = {kCentre, {0, -6}, {100, 70}}}}},
          LabelDef{.name = "txBarLevel", .text = "Level 1", .fontSize = 50, .place = {kTop, {40, 0}, {400, 70}}},
          SliderDef{.name = "progressBar", .back = "bar_back", .fill = "bar_fill", .place = {kLeft, {140, kSliderRow}, {330, 50}}},
          // The orders served so far, in the room the bar leaves at its right end.
          LabelDef{.name = "txOrder", .text = "0", .fontSize = 40, .place = {kRight, {0, kSliderRow}, {90, 60}}}}}}});
  auto& slide = bar.root().AddComponent<eng::PopupAnimator>();
  slide.animation = eng::PopupAnimation::SlideFromTop;

  auto& frame = bar["barPopup"];
  progress.barPopup = eng::Ref<GameObject>(&frame);
  progress.txLevel = eng::Ref<eng::Label>(&bar.get<eng::Label>("txLevel"));
  progress.txBarLevel = eng::Ref<eng::Label>(&bar.get<eng::Label>("txBarLevel"));
  auto& slider = bar.get<eng::Slider>("progressBar");
  // The slider just displays progress; a touch must not drag its value.
  slider.interactable = false;
  progress.progressBar = eng::Ref<eng::Slider>(&slider);
  progress.txOrder = eng::Ref<eng::Label>(&bar.get<eng::Label>("txOrder"));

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
  // makePopup's dimmed root and its panel each have an image that would catch touches, so both
  // have to be switched off for a tap to reach what lies behind.
  level.root.GetComponent<eng::Image>()->raycastTarget = false;
  level.panel.GetComponent<eng::Image>()->raycastTarget = false;
  progress.txLevelPop = eng::Ref<eng::Label>(&level.parts.get<eng::Label>("txLevelPop"));
  // Does for this label what the `spoken` list of PopupDef would do; the title was already
  // registered by makePopup.
  Larkspur::speak(*progress.txLevelPop);
  auto& confetti = level.panel.AddComponent<eng::ParticleSystem>(eng::ParticleKind::Confetti, true);
  confetti.playOnAwake = true;
  // Runs on real time, so the confetti keeps moving while the food announcement has game time
  // stopped.
  confetti.unscaledTime = true;
  progress.particlesConfit = eng::Ref<eng::ParticleSystem>(&confetti);
  progress.levelPopup = eng::Ref<eng::PopupAnimator>(&level.animator);
  // Drawn under the food announcement that may open with it.
  if (itemUnlock && itemUnlock->parent() == &canvas) level.root.setSiblingIndex(itemUnlock->siblingIndex());
}

}  // namespace

// `itemUnlock` may be null, and it affects the popup's place just when it sits directly on this
// canvas, since sibling indices compare only children of one parent. The popup then takes the
// announcement's index, which puts it underneath.
ProgressParts setupProgress(GameObject& canvas, GameObject* itemUnlock) {
  auto& progress = GameObject::Create("ProgressManager")->AddComponent<ProgressManager>();
  progress.progressBarSpeed = kFillSeconds;
  auto& bar = makeBar(canvas, progress);
  makeLevelPopup(canvas, progress, itemUnlock);
  return {bar, progress};
}

}  // namespace scenes
