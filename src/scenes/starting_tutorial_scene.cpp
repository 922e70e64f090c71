#include "scenes/cash_spawner_setup.h"
#include "scenes/dress_up_setup.h"
#include "scenes/message_box_setup.h"
#include "scenes/scene_builders.h"
#include "scenes/scene_kit.h"
#include "scenes/ui_controller_setup.h"
#include "serving/cash_spawner.h"
#include "shell/intro_scene.h"

namespace scenes {

namespace {

constexpr eng::Vec2 kBubbleArt{600, 400};
constexpr eng::Vec2 kBubbleCentre{0.6f, 3.4f};
constexpr float kBubbleWidth = 8.4f;

}  // namespace

void buildStartingTutorialScene() {
  addSceneServices();
  addAnalyticsEvents();
  makeMainCamera();
  makeBackground("bg_tutorial");

  // The keeper stands behind the counter (top edge y -5.1) at the lower left; the bubble's
  // tail points down at it.
  const Keeper keeper = makeKeeper({-2.6f, -2.0f}, 6.2f, order::kUnderPieces);
  wearChosenLooks(&keeper, nullptr);

  const eng::Vec2 bubbleSize = sizeForWidth(kBubbleArt, kBubbleWidth);
  auto& bubble = makeProp({.name = "MessagePopUp", .art = "speech_bubble", .position = kBubbleCentre, .size = bubbleSize,
                           .order = order::kOverPieces})
                     .gameObject();
  // The Next button is a sprite button at the bubble's lower right.
  const eng::Vec2 nextSize{1.7f, 1.7f};
  auto& next = makeProp({.name = "NextBtn", .art = "button_round", .position = artPointOffset(kBubbleArt, {530, 320}, bubbleSize),
                         .size = nextSize, .order = order::kOverPieces + 2, .parent = &bubble})
                   .gameObject();
  makeProp({.name = "Icon", .art = "icon_next", .size = nextSize * 0.7f, .order = order::kOverPieces + 3, .parent = &next});
  // The cash flight of the starting capital starts at the keeper's hands.
  auto& cashStart = *eng::GameObject::Create("SpawnPointChash");
  cashStart.setPosition({-2.6f, -3.0f, 0});

  auto& canvas = makeCanvas();
  // The message is written over the bubble's body (y 20..300 of its frame).
  const eng::Vec2 body = kBubbleCentre + artPointOffset(kBubbleArt, {300, 150}, bubbleSize);
  auto& message = makeLabel(canvas, {.name = "TextArea", .text = "Hello! This is your very own food stall!", .fontSize = 60,
                                     .place = canvasPlaceOver(body, {720, 300})});

  const CashCounter cash = setupStartingTutorialController(canvas);
  setupStartingTutorialMessageBox(bubble, next, message);
  CashSpawner& spawner = setupStartingTutorialCashSpawner(cash.icon, cashStart);
  auto& intro = eng::GameObject::Create("IntroScene")->AddComponent<IntroScene>();
  intro.SpawnCash = [spawner = eng::Ref<CashSpawner>(&spawner)](eng::GameObject& from) {
    if (auto* live = spawner.get()) live->SpawnCashEFFect(from);
  };
  intro.tutorialIntro = {
      "Hello! This is your very own food stall!",
      "Hungry friends will come and tell you what they want to eat.",
      "Cook yummy food and make them smile. Then they pay you!",
      "Here is some money to start. Look, it flies to your cash! Let's go!",
  };
  intro.SpawnPointChash = eng::Ref<eng::GameObject>(cashStart);
}

}  // namespace scenes
