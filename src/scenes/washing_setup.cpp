/*
 * Adds the washing components to props the scene has already built and points their fields at one
 * another's objects. The tap's component also gets the scrubber, which links the filling step to
 * the turning step, and a spawner gets one template per food and the area to place pieces in.
 */
#include "scenes/washing_setup.h"

#include <string>

#include "engine/sprite.h"
#include "engine/ui.h"
#include "kitchen/washing_handle.h"
#include "kitchen/washing_item_spawner.h"
#include "kitchen/washing_on_water_tap.h"
#include "kitchen/washing_scene_sounds.h"
#include "scenes/scene_kit.h"
#include "unlocks/food_table.h"

namespace scenes {

using eng::GameObject;
using eng::Ref;

namespace {

constexpr float kPieceSize = 1.1f;

// A food floating in the basin.
PieceTemplate washedFood(int food) {
  // Captures the food number by value, because the template runs after the loop that made it has
  // moved on.
  return [food](GameObject& parent) {
    return makeProp({.name = "Food " + std::to_string(food), .art = content::food(food).art,
                     .size = {kPieceSize, kPieceSize}, .parent = &parent})
        .gameObject()
        .shared_from_this();
  };
}

}  // namespace

void setupWashing(const WashProps& props) {
  auto& handle = props.scrubber.AddComponent<WashingHandle>();
  handle.TwistRoate = Ref<eng::SpriteRenderer>(props.suds);
  handle.Bar = Ref<eng::Slider>(props.bar);
  handle.Roatator = Ref<GameObject>(props.scrubberHint);
  // About four seconds of turning wash the foods.
  handle.TotalBarValue = 100;
  handle.BarSpeed = 25;

  auto& tapControl = props.tap.AddComponent<OnWaterTap>();
  tapControl.WatertappLayer = Ref<GameObject>(props.stream);
  tapControl.WaterLayer = Ref<GameObject>(props.water);
  tapControl.Handles = Ref<GameObject>(props.lever);
  tapControl.RotatorObject = Ref<GameObject>(props.scrubber);
  tapControl.TapObjcet = Ref<GameObject>(props.tapHint);

  // The pieces float on the water, in front of the basin's back rim.
  auto pieces = GameObject::Create("WashedFoods");
  auto& spawner = GameObject::Create("ItemSpawner")->AddComponent<ItemSpawner>();
  // Added in table order, so a template's index is the food's number.
  for (int food = 0; food < content::kFoodCount; ++food) spawner.ItemTemplates.push_back(washedFood(food));
  spawner.ParentObjject = Ref<GameObject>(pieces.get());
  // Read once at set-up, so the water must already be in place. The pieces get a band 0.65 tall
  // around it.
  const float waterY = props.water.position().y;
  spawner.MinX = -2.6f;
  spawner.MaxX = 2.6f;
  spawner.MinY = waterY - 0.35f;
  spawner.MaxY = waterY + 0.3f;

  GameObject::Create("LoopingSounds")->AddComponent<LoopingSounds>().Numbers = {6, 36};
}

}  // namespace scenes
