#include "scenes/cooking_setup.h"
#include "scenes/ui_controller_setup.h"
#include "scenes/scene_builders.h"
#include "scenes/scene_kit.h"

namespace scenes {

namespace {

constexpr eng::Vec2 kStoveArt{900, 560};
constexpr eng::Vec2 kPanArt{820, 360};
constexpr eng::Vec2 kOilLayerArt{480, 180};
constexpr eng::Vec2 kKnobArt{160, 160};
constexpr eng::Vec2 kOilBottleArt{200, 420};
constexpr eng::Vec2 kSpiceBottleArt{200, 320};
constexpr eng::Vec2 kTrayArt{700, 300};
constexpr eng::Vec2 kHandArt{200, 240};
constexpr eng::Vec2 kTimerArt{300, 320};

// The middle of the pan's inside, where the pieces land.
constexpr eng::Vec2 kPanInside{0, -3.6f};

// A pointing hand under `prop`, its fingertip at `target` (the prop's own units); shown later.
void addHiddenHint(eng::GameObject& prop, eng::Vec2 target) {
  const eng::Vec2 size = sizeForWidth(kHandArt, 1.2f);
  makeProp(prop.name + " Hint", "pointer_hand", target - artPointOffset(kHandArt, {90, 14}, size), size,
           order::kHint, &prop)
      .gameObject()
      .SetActive(false);
}

}  // namespace

void buildCookScene() {
  addSceneServices();
  makeMainCamera();
  makeBackground("bg_cook");

  // The stove stands in front of the counter with its burner right under the pan.
  const eng::Vec2 stoveSize = sizeForWidth(kStoveArt, 8.4f);
  const eng::Vec2 burner = artPointOffset(kStoveArt, {450, 130}, stoveSize);
  auto& stove = makeProp("Stove", "stove", eng::Vec2{kPanInside.x, kPanInside.y - 0.15f} - burner, stoveSize,
                         order::kUnderPieces - 2)
                    .gameObject();

  // The knob sits on the stove's right dial; the player turns it to light the fire.
  const eng::Vec2 knobSize = sizeForWidth(kKnobArt, 1.4f);
  auto& knob = makeProp("Btn", "knob", artPointOffset(kStoveArt, {760, 244}, stoveSize), knobSize,
                        order::kUnderPieces - 1, &stove)
                   .gameObject();
  addTouchCircle(knob, knobSize.x / 2);
  addHiddenHint(knob, {0, -0.3f});

  const eng::Vec2 panSize = sizeForWidth(kPanArt, 7.8f);
  const eng::Vec2 inside = artPointOffset(kPanArt, {300, 186}, panSize);
  auto& pan = makeProp("Pan", "pan", kPanInside - inside, panSize, order::kUnderPieces).gameObject();
  // The oil layer's top-left corner sits at (60, 96) of the pan's frame; the pan starts empty,
  // so the layer starts small and grows as the oil is poured.
  const eng::Vec2 oilSize = sizeForWidth(kOilLayerArt, panSize.x * kOilLayerArt.x / kPanArt.x);
  const eng::Vec2 oilCentre = artPointOffset(kPanArt, {60 + kOilLayerArt.x / 2, 96 + kOilLayerArt.y / 2}, panSize);
  makeProp("OilLayerInPan", "oil_layer", oilCentre, oilSize, order::kUnderPieces + 1, &pan)
      .gameObject()
      .setLocalScale({0.15f, 0.15f, 1});

  // The bottles stand on the counter (top edge y -1.5 to -2.6) either side of the pan.
  const eng::Vec2 oilBottleSize = sizeForHeight(kOilBottleArt, 3.2f);
  auto& oilBottle = makeProp("Glass Bottle Oil", "oil_bottle", {-4.2f, -0.5f}, oilBottleSize, order::kOverPieces)
                        .gameObject();
  addHiddenHint(oilBottle, {0, -0.8f});
  addTouchBox(oilBottle, oilBottleSize);
  const eng::Vec2 spiceBottleSize = sizeForHeight(kSpiceBottleArt, 2.4f);
  auto& spiceBottle = makeProp("Spiece Bottle", "spice_bottle", {4.3f, -0.9f}, spiceBottleSize, order::kOverPieces)
                          .gameObject();
  addHiddenHint(spiceBottle, {0, -0.6f});
  addTouchBox(spiceBottle, spiceBottleSize);

  // The washed foods wait in a row on the tray between the range hood and the counter.
  const eng::Vec2 traySize = sizeForWidth(kTrayArt, 7.0f);
  auto& tray = makeProp("Tray", "tray", {0, 1.3f}, traySize, order::kUnderPieces).gameObject();
  addHiddenHint(tray, {0, -0.5f});

  // The cooking timer under the stove, clear of the props: a dial and the bar it fills.
  auto& canvas = makeCanvas();
  auto& timer = makeUIGroup(canvas, "TimerPanel", {{0.5f, 0}, {0, 40}, {900, 210}});
  makeImage(timer, "Timer", "timer", {{0, 0.5f}, {0, 0}, sizeForHeight(kTimerArt, 200)});
  auto& bar = makeSlider(timer, "TimeBar", "bar_back", "bar_fill", {{1, 0.5f}, {0, 0}, {680, 60}});
  bar.interactable = false;
  bar.disabledColor = {1, 1, 1, 1};

  setupSceneController(ControllerScene::Kitchen);
  setupCooking();
}

}  // namespace scenes
