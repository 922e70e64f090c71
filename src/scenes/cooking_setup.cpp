#include "scenes/cooking_setup.h"

#include <string>

#include "engine/particles.h"
#include "engine/sprite.h"
#include "engine/touch_area.h"
#include "engine/ui.h"
#include "kitchen/cooking_controller.h"
#include "kitchen/cooking_item_spawner_rec.h"
#include "kitchen/washing_scene_sounds.h"
#include "scenes/order_setup.h"
#include "scenes/scene_kit.h"
#include "ui/ui_scale.h"

namespace scenes {

using eng::GameObject;
using eng::Vec2;

namespace {

constexpr Vec2 kOilBottleArt{200, 420};
constexpr Vec2 kSpiceArt{200, 120};
constexpr float kPieceSize = 0.95f;
constexpr float kPieceStep = 0.5f;  // narrower than a piece, so the row fits the tray

// Where the props wait off screen until their step comes.
constexpr float kOilBottleAwayX = -17.89f;
constexpr float kSpiceBottleAwayX = 19.66f;
constexpr float kTrayAwayX = -12.0f;

// A washed food on the tray: tapped into the pan, pulsing until then. Its touch box is one
// step wide, so neighbours never share a touch.
PieceTemplate trayFood(int food) {
  return [food](GameObject& parent) {
    auto piece = GameObject::Create("Food " + std::to_string(food), &parent);
    piece->tag = "food";
    auto& sprite = piece->AddComponent<eng::SpriteRenderer>();
    sprite.sprite = "food_" + std::to_string(food);
    sprite.size = {kPieceSize, kPieceSize};
    addTouchBox(*piece, {kPieceStep, kPieceSize});
    piece->AddComponent<UI_Scale>();
    return piece;
  };
}

eng::RectTransform& rectOf(GameObject& object) { return *object.GetComponent<eng::RectTransform>(); }

// A panel hangs above the canvas's top edge by its bottom, so a positive y hides it and a
// negative one lowers it into view.
void hangFromTop(GameObject& panel, float y) {
  auto& rect = rectOf(panel);
  rect.anchorMin = rect.anchorMax = {0.5f, 1};
  rect.pivot = {0.5f, 0};
  rect.setAnchoredPosition({0, y});
}

// A stream that hangs from `top` and grows downwards as its holder scales in y.
GameObject& makeStream(const std::string& name, const std::string& art, Vec2 top, Vec2 size) {
  auto stream = GameObject::Create(name);
  stream->setPosition({top.x, top.y, 0});
  makeProp(name + " Art", art, {0, -size.y / 2}, size, order::kUnderPieces + 2, stream.get());
  stream->setLocalScale({1, 0, 1});
  return *stream;
}

eng::ParticleSystem& makeParticles(const std::string& name, eng::ParticleKind kind, Vec2 at, float radius) {
  auto object = GameObject::Create(name);
  object->setPosition({at.x, at.y, 0});
  auto& particles = object->AddComponent<eng::ParticleSystem>(kind);
  particles.emitRadius = radius;
  return particles;
}

}  // namespace

void setupCooking() {
  auto* knob = findSceneObject("Btn");
  auto* oilBottle = findSceneObject("Glass Bottle Oil");
  auto* spiceBottle = findSceneObject("Spiece Bottle");
  auto* panOil = findSceneObject("OilLayerInPan");
  auto* tray = findSceneObject("Tray");
  auto* timeBar = findSceneObject("TimeBar");
  auto* timerPanel = findSceneObject("TimerPanel");
  auto* canvas = findSceneObject("Canvas");
  if (!knob || !oilBottle || !spiceBottle || !panOil || !tray || !timeBar || !timerPanel || !canvas) return;

  auto& cook = GameObject::Create("CookingController")->AddComponent<CookingController>();
  eng::Ref<CookingController> controller(&cook);

  // Step one, the knob, is the only thing to touch at first.
  knob->children().front()->SetActive(true);
  cook.Btns = eng::Ref<GameObject>(knob);
  eng::SetTouchable(oilBottle, false);
  eng::SetTouchable(spiceBottle, false);

  // The oil bottle comes in after the knob; tilted over the pan its neck points at the pan.
  const Vec2 bottleSize = oilBottle->GetComponent<eng::SpriteRenderer>()->size;
  oilBottle->setPosition({kOilBottleAwayX, oilBottle->position().y, 0});
  cook.OilBottle = eng::Ref<GameObject>(oilBottle);
  auto& oilInside = makeProp("OilinBottle", "oil_layer", artPointOffset(kOilBottleArt, {100, 300}, bottleSize),
                             {bottleSize.x * 0.6f, bottleSize.y * 0.45f}, order::kOverPieces + 1, oilBottle);
  cook.OilinBottle = eng::Ref<eng::SpriteRenderer>(&oilInside);
  cook.OilLayerBottle = eng::Ref<GameObject>(&makeStream("OilLayerBottle", "oil_layer", {-0.05f, -1.5f}, {0.22f, 2.0f}));
  cook.OilLayerInPan = eng::Ref<GameObject>(panOil);
  cook.OliSpiceLayer = eng::Ref<eng::SpriteRenderer>(panOil->GetComponent<eng::SpriteRenderer>());

  // Spices fall from the shaker's holes when it is turned over the pan.
  spiceBottle->setPosition({kSpiceBottleAwayX, spiceBottle->position().y, 0});
  cook.SpiceBottle = eng::Ref<GameObject>(spiceBottle);
  const Vec2 spiceSize = sizeForWidth(kSpiceArt, 1.2f);
  eng::Ref<GameObject>* pictures[] = {&cook.Spice1, &cook.Spice2, &cook.Spice3};
  const char* spiceArt[] = {"spice_yellow", "spice_red", "spice_green"};
  for (int shake = 0; shake < 3; ++shake) {
    auto& spice = makeProp("Spice" + std::to_string(shake + 1), spiceArt[shake], {1.16f, -1.45f}, spiceSize,
                           order::kOverPieces - 2)
                      .gameObject();
    spice.setLocalScale({0.3f, 0.3f, 1});
    spice.SetActive(false);
    *pictures[shake] = eng::Ref<GameObject>(&spice);
  }
  // Each shake makes the oil a little redder.
  cook.color_Spice1 = {1, 0.8f, 0.55f, 1};
  cook.color_Spice2 = {1, 0.6f, 0.4f, 1};
  cook.color_Spice3 = {0.95f, 0.42f, 0.28f, 1};

  auto& spicePanel = makeUIGroup(*canvas, "SpicePanel", {});
  spicePanel.GetComponent<eng::RectTransform>()->setSizeDelta({760, 140});
  hangFromTop(spicePanel, 110);
  makeImage(spicePanel, "SpiceIcon", "spice_bottle", {{0, 0.5f}, {0, 0}, {90, 140}});
  auto& spiceBar = makeSlider(spicePanel, "SpiceBar", "slider_back", "slider_fill", {{1, 0.5f}, {0, 0}, {640, 64}}, 3);
  spiceBar.interactable = false;
  spiceBar.disabledColor = {1, 1, 1, 1};
  cook.SpiceBar = eng::Ref<eng::Slider>(&spiceBar);

  auto& tick = makeButton(*canvas, "TickBtn", "button_green", "icon_tick", "", {{0, 0.5f}, {-246, 0}, {220, 220}});
  tick.onClick.AddListener([controller] {
    if (auto* me = controller.get()) me->TickSpiceComplete();
  });
  cook.TickBtn = eng::Ref<eng::RectTransform>(&rectOf(tick.gameObject()));

  // The washed foods arrive on the tray after the spices.
  tray->setPosition({kTrayAwayX, tray->position().y, 0});
  cook.Tray = eng::Ref<GameObject>(tray);
  auto& spawner = GameObject::Create("ItemSpawnerRec")->AddComponent<ItemSpawnerRec>();
  for (int food = 0; food < kFoodKinds; ++food) spawner.ItemTemplates.push_back(trayFood(food));
  spawner.ParentObjject = eng::Ref<GameObject>(tray);
  spawner.MinX = kPieceStep;
  spawner.StartingPostionX = -2.5f;
  // They land inside the pan's rim.
  const eng::Vec3 panAt = panOil->position();
  cook.MinX = panAt.x - 1.5f;
  cook.MaxX = panAt.x + 1.5f;
  cook.MinY = panAt.y - 0.35f;
  cook.MaxY = panAt.y + 0.25f;

  cook.particlesFire = eng::Ref<eng::ParticleSystem>(
      &makeParticles("particlesFire", eng::ParticleKind::Fire, {panAt.x, panAt.y - 0.95f}, 1.6f));
  cook.CookingParticles = eng::Ref<eng::ParticleSystem>(
      &makeParticles("CookingParticles", eng::ParticleKind::Steam, {panAt.x, panAt.y + 0.2f}, 1.2f));

  hangFromTop(*timerPanel, 140);
  cook.TimeBar = eng::Ref<eng::Slider>(timeBar->GetComponent<eng::Slider>());

  // Cook again, or serve: they rise from below the screen when the food is done.
  auto& replay = makeButton(*canvas, "Btn_Replay", "button_orange", "icon_play", "Again", {{0.5f, 0}, {-260, -300}, {440, 160}});
  replay.onClick.AddListener([controller] {
    if (auto* me = controller.get()) me->Rearange();
  });
  auto& deliver = makeButton(*canvas, "Btn_Delever", "button_green", "icon_next", "Serve", {{0.5f, 0}, {260, -300}, {440, 160}});
  deliver.onClick.AddListener([controller] {
    if (auto* me = controller.get()) me->Delivery();
  });
  cook.Btn_Replay = eng::Ref<eng::RectTransform>(&rectOf(replay.gameObject()));
  cook.Btn_Delever = eng::Ref<eng::RectTransform>(&rectOf(deliver.gameObject()));

  GameObject::Create("LoopingSounds")->AddComponent<LoopingSounds>().Numbers = {10, 20, 29, 34};
}

}  // namespace scenes
