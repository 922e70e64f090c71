#include "scenes/order_ticket_setup.h"
#include "scenes/scene_builders.h"
#include "scenes/scene_kit.h"
#include "scenes/ui_controller_setup.h"
#include "scenes/wash_names.h"
#include "scenes/washing_setup.h"

namespace scenes {

namespace {

using eng::GameObject;
using eng::Vec2;
namespace names = wash_names;

constexpr Vec2 kBasinArt{820, 420};
constexpr Vec2 kWaterArt{700, 160};
constexpr Vec2 kTapArt{320, 320};
constexpr Vec2 kTapSpout{273, 192};
constexpr Vec2 kTapLeverPivot{160, 86};
constexpr Vec2 kScrubberArt{300, 300};
constexpr float kStreamFall = 1.6f;

// The water stream hangs from the tap's spout and grows downwards as its holder scales in y.
GameObject& makeWaterStream(Vec2 spout) {
  auto& stream = *GameObject::Create("WatertappLayer");
  stream.setPosition({spout.x, spout.y, 0});
  makeProp({.name = "Stream", .art = "water", .position = {0, -kStreamFall / 2}, .size = {0.34f, kStreamFall},
            .order = order::kUnderPieces + 2, .parent = &stream});
  stream.setLocalScale({1, 0, 1});
  return stream;
}

}  // namespace

void buildWashScene() {
  addSceneServices();
  addAnalyticsEvents();
  makeMainCamera();
  makeBackground("bg_wash");

  // The basin stands on the counter (top edge y -1.0) with the washed pieces over its water.
  // The water's top-left corner sits at (60, 52) of the basin's frame; it starts low and
  // rises to full size when the tap runs.
  const Vec2 basinSize = sizeForWidth(kBasinArt, 8.4f);
  auto& basin = makeProp({.name = "Basin", .art = "basin", .position = {0, -2.6f}, .size = basinSize,
                          .order = order::kUnderPieces})
                    .gameObject();
  auto& water = makeProp({.name = names::kWater, .art = "water",
                          .position = artPointOffset(kBasinArt, {60 + kWaterArt.x / 2, 52 + kWaterArt.y / 2}, basinSize),
                          .size = sizeForWidth(kWaterArt, basinSize.x * kWaterArt.x / kBasinArt.x),
                          .order = order::kUnderPieces + 1, .parent = &basin})
                    .gameObject();
  water.setLocalScale({0.6f, 0.4f, 1});

  // The tap stands behind the basin's back left rim, its spout over the water; its lever turns
  // about its pivot. The hint points at it with its fingertip (~90, 14 of the hand picture).
  const Vec2 tapSize = sizeForWidth(kTapArt, 2.6f);
  const Vec2 tapAt{-3.1f, 0.0f};
  auto& tap = makeProp({.name = names::kTap, .art = "tap", .position = tapAt, .size = tapSize,
                        .order = order::kUnderPieces - 1, .touchBox = tapSize})
                  .gameObject();
  auto& tapHint = makeHintHand(names::kTapHint, {0.35f, -0.45f}, 1.4f, &tap);

  // The scrubber is turned once the basin is full: a big wheel under the basin, within easy
  // reach of a thumb and clear of the pieces, and with its hint above the banner strip at the
  // foot of the screen (150 px). The hint and the washing bar start hidden.
  const Vec2 scrubberSize = sizeForWidth(kScrubberArt, 3.2f);
  auto& scrubber = makeProp({.name = names::kScrubber, .art = "scrubber_handle", .position = {0, -6.45f},
                             .size = scrubberSize, .order = order::kOverPieces, .touchRadius = scrubberSize.x / 2})
                       .gameObject();
  auto& scrubberHint = makeHintHand(names::kScrubberHint, {0.9f, 0.2f}, 1.4f, &scrubber, true);

  auto& canvas = makeCanvas();
  setupOrderTicket(canvas);  // first, so the screen's controls and popups are drawn over it
  auto& bar = makeSlider(canvas, {.name = names::kBar, .back = "bar_back", .fill = "bar_fill",
                                  .place = {kTop, {0, -215}, {880, 66}}, .display = true, .hidden = true});

  setupKitchenController(canvas);
  auto& lever = *GameObject::Create("Handles", &tap);
  const Vec2 pivot = artPointOffset(kTapArt, kTapLeverPivot, tapSize);
  lever.setLocalPosition({pivot.x, pivot.y, 0});
  // Soap suds over the water show while the scrubber turns.
  auto& suds = makeProp({.name = "TwistRoate", .art = "steam", .position = {0, 0.2f}, .size = {5.6f, 1.8f},
                         .order = order::kOverPieces - 1, .parent = &water});
  suds.color.a = 0;
  setupWashing({.tap = tap,
                .tapHint = tapHint,
                .lever = lever,
                .stream = makeWaterStream(tapAt + artPointOffset(kTapArt, kTapSpout, tapSize)),
                .water = water,
                .suds = suds,
                .scrubber = scrubber,
                .scrubberHint = scrubberHint,
                .bar = bar});
}

}  // namespace scenes
