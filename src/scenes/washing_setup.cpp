#include "scenes/washing_setup.h"

#include <string>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "kitchen/washing_handle.h"
#include "kitchen/washing_item_spawner.h"
#include "kitchen/washing_on_water_tap.h"
#include "kitchen/washing_scene_sounds.h"
#include "scenes/order_setup.h"
#include "scenes/scene_kit.h"

namespace scenes {

using eng::GameObject;
using eng::Vec2;

namespace {

constexpr Vec2 kTapArt{320, 320};
constexpr Vec2 kTapSpout{273, 192};
constexpr Vec2 kTapLeverPivot{160, 86};
constexpr float kPieceSize = 1.1f;

// A food floating in the basin.
PieceTemplate washedFood(int food) {
  return [food](GameObject& parent) {
    auto piece = GameObject::Create("Food " + std::to_string(food), &parent);
    auto& sprite = piece->AddComponent<eng::SpriteRenderer>();
    sprite.sprite = "food_" + std::to_string(food);
    sprite.size = {kPieceSize, kPieceSize};
    return piece;
  };
}

// The water stream hangs from the tap's spout and grows downwards as its holder scales in y.
GameObject& makeWaterStream(GameObject& tap, Vec2 tapSize) {
  const eng::Vec3 tapAt = tap.position();
  const Vec2 spout = Vec2{tapAt.x, tapAt.y} + artPointOffset(kTapArt, kTapSpout, tapSize);
  auto stream = GameObject::Create("WatertappLayer");
  stream->setPosition({spout.x, spout.y, 0});
  constexpr float kFall = 1.6f;
  makeProp("Stream", "water", {0, -kFall / 2}, {0.34f, kFall}, order::kUnderPieces + 2, stream.get());
  stream->setLocalScale({1, 0, 1});
  return *stream;
}

}  // namespace

void setupWashing() {
  auto* tap = findSceneObject("Tap");
  auto* basin = findSceneObject("Basin");
  auto* water = findSceneObject("WaterLayer");
  auto* tapHint = findSceneObject("TapObjcet");
  auto* handleObject = findSceneObject("RotatorObject");
  auto* circleHint = findSceneObject("Roatator");
  auto* barObject = findSceneObject("Bar");
  if (!tap || !basin || !water || !tapHint || !handleObject || !circleHint || !barObject) return;

  const auto* tapSprite = tap->GetComponent<eng::SpriteRenderer>();
  const Vec2 tapSize = tapSprite ? tapSprite->size : Vec2{1, 1};
  auto& stream = makeWaterStream(*tap, tapSize);
  // The lever turns about its pivot on the tap.
  auto lever = GameObject::Create("Handles", tap);
  const Vec2 pivot = artPointOffset(kTapArt, kTapLeverPivot, tapSize);
  lever->setLocalPosition({pivot.x, pivot.y, 0});

  // Soap suds over the water show while the scrubber turns.
  auto& suds = makeProp("TwistRoate", "steam", {0, 0.2f}, {5.6f, 1.8f}, order::kOverPieces - 1, water);
  suds.color.a = 0;

  auto& handle = handleObject->AddComponent<WashingHandle>();
  handle.TwistRoate = eng::Ref<eng::SpriteRenderer>(&suds);
  handle.Bar = eng::Ref<eng::Slider>(barObject->GetComponent<eng::Slider>());
  handle.Roatator = eng::Ref<GameObject>(circleHint);
  // About four seconds of turning wash the foods.
  handle.TotalBarValue = 100;
  handle.BarSpeed = 25;

  auto& tapControl = tap->AddComponent<OnWaterTap>();
  tapControl.WatertappLayer = eng::Ref<GameObject>(&stream);
  tapControl.WaterLayer = eng::Ref<GameObject>(water);
  tapControl.Handles = eng::Ref<GameObject>(lever.get());
  tapControl.RotatorObject = eng::Ref<GameObject>(handleObject);
  tapControl.TapObjcet = eng::Ref<GameObject>(tapHint);

  // The pieces float on the water, in front of the basin's back rim.
  auto pieces = GameObject::Create("WashedFoods");
  auto& spawner = GameObject::Create("ItemSpawner")->AddComponent<ItemSpawner>();
  for (int food = 0; food < kFoodKinds; ++food) spawner.ItemTemplates.push_back(washedFood(food));
  spawner.ParentObjject = eng::Ref<GameObject>(pieces.get());
  const float waterY = water->position().y;
  spawner.MinX = -2.6f;
  spawner.MaxX = 2.6f;
  spawner.MinY = waterY - 0.35f;
  spawner.MaxY = waterY + 0.3f;

  GameObject::Create("LoopingSounds")->AddComponent<LoopingSounds>().Numbers = {6, 36};
}

}  // namespace scenes
