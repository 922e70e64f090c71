#include "scenes/cooking_setup.h"

#include <algorithm>
#include <string>

#include "engine/particles.h"
#include "engine/sprite.h"
#include "engine/touch_area.h"
#include "engine/ui.h"
#include "kitchen/cooking_controller.h"
#include "kitchen/cooking_item_spawner_rec.h"
#include "kitchen/gathering_items_spawner.h"
#include "kitchen/washing_scene_sounds.h"
#include "platform/player_prefs.h"
#include "platform/pref_keys.h"
#include "scenes/bind_click.h"
#include "scenes/scene_kit.h"
#include "ui/ui_scale.h"
#include "unlocks/food_table.h"

namespace scenes {

using eng::GameObject;
using eng::Ref;

namespace {

// The row of washed foods on the tray: big pieces a finger can find, centred, the outer ones'
// centres at most kTrayRowSpan apart so that they keep off the rim, with steps narrower than
// a piece once a full tray needs them.
constexpr float kPieceSize = 1.3f;
constexpr float kTrayRowSpan = 4.0f;
constexpr float kWidestPieceStep = 1.45f;

// A washed food on the tray: tapped into the pan, pulsing until then. Its touch box is the
// whole piece, so on a full tray neighbours share touch room (the nearest piece goes).
PieceTemplate trayFood(int food) {
  return [food](GameObject& parent) {
    auto& piece = makeProp({.name = "Food " + std::to_string(food), .art = content::food(food).art,
                            .size = {kPieceSize, kPieceSize}, .parent = &parent,
                            .touchBox = {kPieceSize, kPieceSize}})
                      .gameObject();
    piece.tag = "food";
    piece.AddComponent<UI_Scale>();
    return piece.shared_from_this();
  };
}

}  // namespace

void setupCooking(const CookProps& props) {
  auto& cook = GameObject::Create("CookingController")->AddComponent<CookingController>();
  cook.Btns = Ref<GameObject>(props.knob);
  cook.OilBottle = Ref<GameObject>(props.oilBottle);
  cook.OilinBottle = Ref<eng::SpriteRenderer>(props.oilInBottle);
  cook.OilLayerBottle = Ref<GameObject>(props.oilStream);
  cook.OilLayerInPan = Ref<GameObject>(props.panOil);
  cook.OliSpiceLayer = Ref<eng::SpriteRenderer>(props.panOil.GetComponent<eng::SpriteRenderer>());
  eng::SetTouchable(&props.oilBottle, false);
  eng::SetTouchable(&props.spiceBottle, false);

  cook.SpiceBottle = Ref<GameObject>(props.spiceBottle);
  cook.Spice1 = Ref<GameObject>(props.spices[0].get());
  cook.Spice2 = Ref<GameObject>(props.spices[1].get());
  cook.Spice3 = Ref<GameObject>(props.spices[2].get());
  // Each shake makes the oil a little redder.
  cook.color_Spice1 = {1, 0.8f, 0.55f, 1};
  cook.color_Spice2 = {1, 0.6f, 0.4f, 1};
  cook.color_Spice3 = {0.95f, 0.42f, 0.28f, 1};
  cook.SpiceBar = Ref<eng::Slider>(props.spiceBar);
  cook.TickBtn = Ref<eng::RectTransform>(props.tickBtn);
  bindClick(*props.tickBtn.gameObject().GetComponent<eng::Button>(), cook, &CookingController::TickSpiceComplete);

  cook.Tray = Ref<GameObject>(props.tray);
  auto& spawner = GameObject::Create("ItemSpawnerRec")->AddComponent<ItemSpawnerRec>();
  // The row is laid out for the pieces this order brought (a full tray at most).
  int pieces = 0;
  for (int count : PlayerPrefs::GetIntList(pref_keys::TotalfoodHold)) pieces += std::clamp(count, 0, ItemsSpawner::kTraySpots);
  pieces = std::clamp(pieces, 1, ItemsSpawner::kTraySpots);
  const float step = pieces > 1 ? std::min(kWidestPieceStep, kTrayRowSpan / static_cast<float>(pieces - 1)) : kWidestPieceStep;
  for (int food = 0; food < content::kFoodCount; ++food) spawner.ItemTemplates.push_back(trayFood(food));
  spawner.ParentObjject = Ref<GameObject>(props.tray);
  spawner.MinX = step;
  spawner.StartingPostionX = -step * static_cast<float>(pieces - 1) / 2;
  // They land inside the pan's rim.
  const eng::Vec3 panAt = props.panOil.position();
  cook.MinX = panAt.x - 1.5f;
  cook.MaxX = panAt.x + 1.5f;
  cook.MinY = panAt.y - 0.35f;
  cook.MaxY = panAt.y + 0.25f;
  cook.particlesFire = Ref<eng::ParticleSystem>(props.fire);
  cook.CookingParticles = Ref<eng::ParticleSystem>(props.steam);
  cook.TimeBar = Ref<eng::Slider>(props.timeBar);

  // Cook again, or serve.
  cook.Btn_Replay = Ref<eng::RectTransform>(props.replay);
  cook.Btn_Delever = Ref<eng::RectTransform>(props.deliver);
  bindClick(*props.replay.gameObject().GetComponent<eng::Button>(), cook, &CookingController::Rearange);
  bindClick(*props.deliver.gameObject().GetComponent<eng::Button>(), cook, &CookingController::Delivery);

  GameObject::Create("LoopingSounds")->AddComponent<LoopingSounds>().Numbers = {10, 20, 29, 34};
}

}  // namespace scenes
