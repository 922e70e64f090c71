#include "engine/particles.h"
#include "scenes/cook_names.h"
#include "scenes/cooking_setup.h"
#include "scenes/order_ticket_setup.h"
#include "scenes/scene_builders.h"
#include "scenes/scene_kit.h"
#include "scenes/ui_controller_setup.h"

namespace scenes {

namespace {

using eng::GameObject;
using eng::Vec2;
namespace names = cook_names;

constexpr Vec2 kStoveArt{900, 560};
constexpr Vec2 kPanArt{820, 360};
constexpr Vec2 kOilLayerArt{480, 180};
constexpr Vec2 kKnobArt{160, 160};
constexpr Vec2 kOilBottleArt{200, 420};
constexpr Vec2 kSpiceBottleArt{200, 320};
constexpr Vec2 kSpiceArt{200, 120};
constexpr Vec2 kTrayArt{700, 300};
constexpr Vec2 kTimerArt{300, 320};

// The middle of the pan's inside, where the pieces land.
constexpr Vec2 kPanInside{0, -3.6f};
// The way-out buttons hang from a third of the screen's height: below the screen until the
// cooking is done, then risen to 400 above it, onto the wall the tray has left, clear of the pan.
constexpr eng::Vec2 kWayOutAnchor{0.5f, 1 / 3.f};
constexpr float kWayOutHiddenY = -760;
// Where the props wait off screen until their step comes.
constexpr float kOilBottleAwayX = -17.89f;
constexpr float kSpiceBottleAwayX = 19.66f;
constexpr float kTrayAwayX = -12.0f;

// A pointing hand under `prop`, its fingertip at `target` (the prop's own units).
void addHint(GameObject& prop, Vec2 target, bool shown = false) {
  makeHintHand(prop.name + " Hint", target, 1.2f, &prop, !shown);
}

// A stream that hangs from `top` and grows downwards as its holder scales in y.
GameObject& makeStream(const std::string& name, Vec2 top, Vec2 size) {
  auto& stream = *GameObject::Create(name);
  stream.setPosition({top.x, top.y, 0});
  makeProp({.name = name + " Art", .art = "oil_layer", .position = {0, -size.y / 2}, .size = size,
            .order = order::kUnderPieces + 2, .parent = &stream});
  stream.setLocalScale({1, 0, 1});
  return stream;
}

GameObject& makeSpice(int shake) {
  static constexpr const char* kArt[] = {"spice_yellow", "spice_red", "spice_green"};
  auto& spice = makeProp({.name = "Spice" + std::to_string(shake + 1), .art = kArt[shake], .position = {1.16f, -1.45f},
                          .size = sizeForWidth(kSpiceArt, 1.2f), .order = order::kOverPieces - 2, .hidden = true})
                    .gameObject();
  spice.setLocalScale({0.3f, 0.3f, 1});
  return spice;
}

// The stove stands in front of the counter with its burner right under the pan; the knob sits
// on its right dial, and is the only thing to touch at first.
GameObject& makeStoveKnob() {
  const Vec2 stoveSize = sizeForWidth(kStoveArt, 8.4f);
  const Vec2 burner = artPointOffset(kStoveArt, {450, 130}, stoveSize);
  auto& stove = makeProp({.name = "Stove", .art = "stove", .position = Vec2{kPanInside.x, kPanInside.y - 0.15f} - burner,
                          .size = stoveSize, .order = order::kUnderPieces - 2})
                    .gameObject();
  const Vec2 knobSize = sizeForWidth(kKnobArt, 1.4f);
  auto& knob = makeProp({.name = names::kKnob, .art = "knob", .position = artPointOffset(kStoveArt, {760, 244}, stoveSize),
                         .size = knobSize, .order = order::kUnderPieces - 1, .parent = &stove, .touchRadius = knobSize.x / 2})
                   .gameObject();
  addHint(knob, {0, -0.3f}, true);
  return knob;
}

// The oil layer's top-left corner sits at (60, 96) of the pan's frame; the pan starts empty,
// so the layer starts small and grows as the oil is poured.
GameObject& makePanOil() {
  const Vec2 panSize = sizeForWidth(kPanArt, 7.8f);
  const Vec2 inside = artPointOffset(kPanArt, {300, 186}, panSize);
  auto& pan = makeProp({.name = "Pan", .art = "pan", .position = kPanInside - inside, .size = panSize,
                        .order = order::kUnderPieces})
                  .gameObject();
  auto& panOil = makeProp({.name = names::kPanOil, .art = "oil_layer",
                           .position = artPointOffset(kPanArt, {60 + kOilLayerArt.x / 2, 96 + kOilLayerArt.y / 2}, panSize),
                           .size = sizeForWidth(kOilLayerArt, panSize.x * kOilLayerArt.x / kPanArt.x),
                           .order = order::kUnderPieces + 1, .parent = &pan})
                     .gameObject();
  panOil.setLocalScale({0.15f, 0.15f, 1});
  return panOil;
}

struct Bottles {
  GameObject& oil;
  eng::SpriteRenderer& oilInBottle;
  GameObject& spice;
};

// The bottles wait off screen either side of the counter (top edge y -1.5 to -2.6). Tilted
// over the pan, the oil bottle's neck points at the pan.
Bottles makeBottles() {
  const Vec2 oilBottleSize = sizeForHeight(kOilBottleArt, 3.2f);
  auto& oilBottle = makeProp({.name = names::kOilBottle, .art = "oil_bottle", .position = {kOilBottleAwayX, -0.5f},
                              .size = oilBottleSize, .order = order::kOverPieces, .touchBox = oilBottleSize})
                        .gameObject();
  // The bottle pours only while held: its hand presses and stays.
  makeHoldHintHand(oilBottle.name + " Hint", {0, -0.8f}, 1.2f, &oilBottle, {0, 0.3f});
  auto& oilInBottle = makeProp({.name = "OilinBottle", .art = "oil_layer",
                                .position = artPointOffset(kOilBottleArt, {100, 300}, oilBottleSize),
                                .size = {oilBottleSize.x * 0.6f, oilBottleSize.y * 0.45f},
                                .order = order::kOverPieces + 1, .parent = &oilBottle});
  const Vec2 spiceBottleSize = sizeForHeight(kSpiceBottleArt, 2.4f);
  auto& spiceBottle = makeProp({.name = names::kSpiceBottle, .art = "spice_bottle", .position = {kSpiceBottleAwayX, -0.9f},
                                .size = spiceBottleSize, .order = order::kOverPieces, .touchBox = spiceBottleSize})
                          .gameObject();
  addHint(spiceBottle, {0, -0.6f});
  return {oilBottle, oilInBottle, spiceBottle};
}

// The washed foods arrive on the tray, between the range hood and the counter.
GameObject& makeTray() {
  auto& tray = makeProp({.name = names::kTray, .art = "tray", .position = {kTrayAwayX, 1.3f},
                         .size = sizeForWidth(kTrayArt, 7.0f), .order = order::kUnderPieces})
                   .gameObject();
  addHint(tray, {0, -0.5f});
  return tray;
}

struct CookPanels {
  GameObject& canvas;
  eng::Slider& spiceBar;
  eng::Slider& timeBar;
  eng::RectTransform& tick;
  eng::RectTransform& replay;
  eng::RectTransform& deliver;
};

// The spice count and the cooking timer hang above the screen until their step; the tick
// waits beyond the left edge, the way-out buttons below the bottom one.
CookPanels makeCookPanels() {
  auto& canvas = makeCanvas();
  setupOrderTicket(canvas);  // first, so the screen's controls and popups are drawn over it
  // Hung by its top edge, so shown it sits under the range hood, between the utensils and the
  // jars; hidden it is wholly above the screen.
  auto& spicePanel = makeUIGroup(
      canvas, GroupDef{.name = "SpicePanel", .place = {.anchor = kTop, .position = {0, 110}, .size = {400, 100}, .pivot = kTop}});
  makeImage(spicePanel, {.name = "SpiceIcon", .art = "spice_bottle", .place = {kLeft, {0, 0}, {64, 100}}});
  auto& spiceBar =
      makeSlider(spicePanel, {.name = "SpiceBar", .place = {kRight, {0, 0}, {320, 56}}, .maxValue = 3, .display = true});
  auto& timer = makeUIGroup(canvas, GroupDef{.name = names::kTimerPanel,
                                             .place = {.anchor = kTop, .position = {0, 140}, .size = {900, 210}, .pivot = kBottom}});
  makeImage(timer, {.name = "Timer", .art = "timer", .place = {kLeft, {0, 0}, sizeForHeight(kTimerArt, 200)}});
  auto& timeBar = makeSlider(timer, {.name = names::kTimeBar, .back = "bar_back", .fill = "bar_fill",
                                     .place = {kRight, {0, 0}, {680, 60}}, .display = true});
  auto rectOf = [](eng::Button& button) -> eng::RectTransform& { return *button.gameObject().GetComponent<eng::RectTransform>(); };
  auto& tick = makeButton(canvas, {.name = names::kTickBtn, .face = "button_green", .icon = "icon_tick",
                                   .place = {kLeft, {-246, 0}, {220, 220}}});
  auto& replay = makeButton(canvas, {.name = names::kReplay, .face = "button_orange", .icon = "icon_play",
                                     .caption = "Again", .place = {kWayOutAnchor, {-260, kWayOutHiddenY}, {440, 160}}});
  auto& deliver = makeButton(canvas, {.name = names::kDeliver, .face = "button_green", .icon = "icon_next",
                                      .caption = "Serve", .place = {kWayOutAnchor, {260, kWayOutHiddenY}, {440, 160}}});
  return {canvas, spiceBar, timeBar, rectOf(tick), rectOf(replay), rectOf(deliver)};
}

}  // namespace

void buildCookScene() {
  addSceneServices();
  addAnalyticsEvents();
  makeMainCamera();
  makeBackground("bg_cook");
  auto& knob = makeStoveKnob();
  auto& panOil = makePanOil();
  const Bottles bottles = makeBottles();
  auto& tray = makeTray();

  const eng::Vec3 panAt = panOil.position();
  auto& fire = makeParticles("particlesFire", eng::ParticleKind::Fire, {panAt.x, panAt.y - 0.95f, 0});
  fire.emitRadius = 1.6f;
  auto& steam = makeParticles("CookingParticles", eng::ParticleKind::Steam, {panAt.x, panAt.y + 0.2f, 0});
  steam.emitRadius = 1.2f;

  const CookPanels panels = makeCookPanels();
  setupKitchenController(panels.canvas);
  setupCooking({.knob = knob,
                .oilBottle = bottles.oil,
                .oilInBottle = bottles.oilInBottle,
                .oilStream = makeStream("OilLayerBottle", {-0.05f, -1.5f}, {0.22f, 2.0f}),
                .panOil = panOil,
                .spiceBottle = bottles.spice,
                .spices = {makeSpice(0), makeSpice(1), makeSpice(2)},
                .spiceBar = panels.spiceBar,
                .tickBtn = panels.tick,
                .tray = tray,
                .timeBar = panels.timeBar,
                .replay = panels.replay,
                .deliver = panels.deliver,
                .fire = fire,
                .steam = steam});
}

}  // namespace scenes
