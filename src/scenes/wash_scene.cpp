#include "scenes/ui_controller_setup.h"
#include "scenes/washing_setup.h"
#include "scenes/scene_builders.h"
#include "scenes/scene_kit.h"

namespace scenes {

namespace {

constexpr eng::Vec2 kBasinArt{820, 420};
constexpr eng::Vec2 kWaterArt{700, 160};
constexpr eng::Vec2 kTapArt{320, 320};
constexpr eng::Vec2 kScrubberArt{300, 300};
constexpr eng::Vec2 kHandArt{200, 240};

}  // namespace

void buildWashScene() {
  addSceneServices();
  makeMainCamera();
  makeBackground("bg_wash");

  // The basin stands on the counter (top edge y -1.0) with the washed pieces over its water.
  const eng::Vec2 basinSize = sizeForWidth(kBasinArt, 8.4f);
  auto& basin = makeProp("Basin", "basin", {0, -2.6f}, basinSize, order::kUnderPieces).gameObject();
  // The water's top-left corner sits at (60, 52) of the basin's frame; it starts low and
  // rises to full size when the tap runs.
  const eng::Vec2 waterSize = sizeForWidth(kWaterArt, basinSize.x * kWaterArt.x / kBasinArt.x);
  const eng::Vec2 waterCentre = artPointOffset(kBasinArt, {60 + kWaterArt.x / 2, 52 + kWaterArt.y / 2}, basinSize);
  auto& water = makeProp("WaterLayer", "water", waterCentre, waterSize, order::kUnderPieces + 1, &basin).gameObject();
  water.setLocalScale({0.6f, 0.4f, 1});

  // The tap stands behind the basin's back left rim, its spout over the water.
  const eng::Vec2 tapSize = sizeForWidth(kTapArt, 2.6f);
  auto& tap = makeProp("Tap", "tap", {-3.1f, 0.0f}, tapSize, order::kUnderPieces - 1).gameObject();
  addTouchBox(tap, tapSize);
  // The hint points at the tap with its fingertip (~90, 14 of the hand picture).
  const eng::Vec2 handSize = sizeForWidth(kHandArt, 1.4f);
  const eng::Vec2 fingertip = artPointOffset(kHandArt, {90, 14}, handSize);
  makeProp("TapObjcet", "pointer_hand", eng::Vec2{0.35f, -0.45f} - fingertip, handSize, order::kHint, &tap);

  // The scrubber is turned once the basin is full: a big wheel under the basin, within easy
  // reach of a thumb and clear of the pieces. Its hint and the washing bar start hidden.
  const eng::Vec2 scrubberSize = sizeForWidth(kScrubberArt, 3.4f);
  auto& scrubber = makeProp("RotatorObject", "scrubber_handle", {0, -6.8f}, scrubberSize, order::kOverPieces)
                       .gameObject();
  addTouchCircle(scrubber, scrubberSize.x / 2);
  auto& circleHint = makeProp("Roatator", "pointer_hand", eng::Vec2{0.6f, -0.6f} - fingertip, handSize,
                              order::kHint, &scrubber).gameObject();
  circleHint.SetActive(false);

  auto& canvas = makeCanvas();
  auto& bar = makeSlider(canvas, "Bar", "bar_back", "bar_fill", {{0.5f, 1}, {0, -170}, {880, 66}});
  bar.interactable = false;
  bar.disabledColor = {1, 1, 1, 1};
  bar.gameObject().SetActive(false);

  setupSceneController(ControllerScene::Kitchen);
  setupWashing();
}

}  // namespace scenes
