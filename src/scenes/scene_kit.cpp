/*
 * Provides the pieces that scenes are assembled from: the services and camera, world props, hint
 * hands, the dressed keeper and customers, and a few canvas elements. World figures all go through
 * makeProp, which checks the definition, then adds the sprite, touch areas and visibility; the
 * size helpers turn art pixels into world units for it. Overlays such as hair, faces and the hold
 * ring are child props, so they move and hide with their parent. Canvas elements are described as
 * trees and instantiated instead.
 */
#include "scenes/scene_kit.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <utility>

#include "analytics/analytics_events.h"
#include "engine/art_catalogue.h"
#include "engine/audio.h"
#include "engine/check.h"
#include "engine/rect_mask.h"
#include "engine/scroll_view.h"
#include "scenes/scene_sounds.h"
#include "toolkit/background_music.h"
#include "toolkit/game_manager.h"
#include "toolkit/refused_tap.h"
#include "toolkit/sound_manager.h"
#include "toolkit/voice.h"
#include "ui/hold_hint.h"

namespace scenes {

using eng::GameObject;
using eng::Vec2;
using eng::Vec3;

namespace {

// Pixel sizes of the figures' art. They supply the aspect ratio when a height is given, so a
// picture of another shape would be drawn stretched until its size here is changed.
constexpr Vec2 kKeeperArt{600, 1000};
constexpr Vec2 kCustomerArt{600, 900};
constexpr Vec2 kCashIconSize{110, 110};

Vec3 at(Vec2 p) { return {p.x, p.y, 0}; }

eng::TouchArea& addTouchCircle(GameObject& object, float radius) {
  auto& area = object.AddComponent<eng::TouchArea>();
  area.shape = eng::TouchArea::Shape::Circle;
  area.radius = radius;
  return area;
}

// The pointing hand's art and where its fingertip is in it.
constexpr Vec2 kHandArt{200, 240};
// Measured from the art's top left corner with y down: 10 px left of the middle and 106 px above
// it.
constexpr Vec2 kFingertip{90, 14};

}  // namespace

void addSceneServices() {
  eng::setUiTheme(gameUiTheme());
  // A static hook shared by all buttons, so calling this again for the next scene simply sets the
  // same answer again.
  eng::Button::answerRefusedPress = [](eng::Button& button) { Larkspur::RefusedTap::Answer(button.gameObject()); };
  GameObject::Create("GameManager")->AddComponent<GameManager>();

  auto& sounds = GameObject::Create("SoundManager")->AddComponent<Larkspur::SoundManager>();
  sounds.Soundhandle = sceneSoundList();

  // The music source goes on first: the player takes the first source of its object.
  auto music = GameObject::Create("BackGroundMusic");
  auto& source = music->AddComponent<eng::AudioSource>();
  source.clip = eng::AudioClips::get(kMusicClipName);
  source.loop = true;
  source.playOnAwake = true;
  music->AddComponent<Larkspur::BackGroundMusic>();

  GameObject::Create("Voice")->AddComponent<Larkspur::Voice>();
}

void addAnalyticsEvents() { GameObject::Create("AnalyticsEvents")->AddComponent<AnalyticsEvents>(); }

eng::Camera& makeMainCamera() {
  auto object = GameObject::Create("Main Camera");
  // Props are placed at z 0, so the camera stands 10 units back from them.
  object->setPosition({0, 0, -10});
  auto& camera = object->AddComponent<eng::Camera>();
  camera.orthographicSize = kViewHalfHeight;
  camera.isMain = true;
  camera.backgroundColor = {1.0f, 0.96f, 0.88f, 1};
  return camera;
}

eng::SpriteRenderer& makeBackground(const std::string& sprite) {
  // The width follows from a 9:16 view: 19.2 units high gives 10.8 wide.
  return makeProp({.name = "Background", .art = sprite, .size = {2 * kViewHalfHeight * 9 / 16, 2 * kViewHalfHeight},
                   .order = order::kBackground});
}

// The hand's art of 200 by 240 drawn 1 unit wide becomes 1 by 1.2.
Vec2 sizeForWidth(Vec2 artSize, float width) { return {width, width * artSize.y / artSize.x}; }
Vec2 sizeForHeight(Vec2 artSize, float height) { return {height * artSize.x / artSize.y, height}; }

// Art pixels count y downwards and the world upwards, hence the swapped subtraction for y. For the
// fingertip (90, 14) in the 200 by 240 hand drawn 1 by 1.2, x is (0.45 - 0.5) * 1 = -0.05 and y is
// (0.5 - 0.058) * 1.2, about 0.53: slightly left of the centre and well above it.
Vec2 artPointOffset(Vec2 artSize, Vec2 artPoint, Vec2 drawnSize) {
  return {(artPoint.x / artSize.x - 0.5f) * drawnSize.x, (0.5f - artPoint.y / artSize.y) * drawnSize.y};
}

// A nameless prop or an art name missing from the catalogue fails the checks before anything is
// created. An empty art name is allowed and leaves the sprite unset.
eng::SpriteRenderer& makeProp(const PropDef& def) {
  ENG_CHECK(!def.name.empty(), "a prop needs a name");
  ENG_CHECK(def.art.empty() || eng::art::exists(def.art), "no art \"" + def.art + "\" for \"" + def.name + "\"");
  auto object = GameObject::Create(def.name, def.parent);
  object->setLocalPosition(at(def.position));
  auto& renderer = object->AddComponent<eng::SpriteRenderer>();
  renderer.sprite = def.art;
  renderer.size = def.size;
  renderer.sortingOrder = def.order;
  // A box needs both sides above zero. The two tests are independent, so a definition with a box
  // and a radius gets two touch areas.
  if (def.touchBox.x > 0 && def.touchBox.y > 0) addTouchBox(*object, def.touchBox);
  if (def.touchRadius > 0) addTouchCircle(*object, def.touchRadius);
  if (def.hidden) object->SetActive(false);
  return renderer;
}

// Props are placed by their centre, so the fingertip's offset is subtracted from the target. A
// hand 1 unit wide pointing at (0, 0) has its centre at about (0.05, -0.53).
GameObject& makeHintHand(const std::string& name, Vec2 fingertip, float width, GameObject* parent, bool hidden) {
  const Vec2 size = sizeForWidth(kHandArt, width);
  return makeProp({.name = name, .art = "pointer_hand", .position = fingertip - artPointOffset(kHandArt, kFingertip, size),
                   .size = size, .order = order::kHint, .parent = parent, .hidden = hidden})
      .gameObject();
}

// The hand always starts hidden, and so does its ring. The ring is a child of the hand, so it is
// placed at the fingertip's offset from the hand's centre, not at `fingertip`, and it follows the
// hand as it presses. Its order is one lower, which draws it behind the finger.
GameObject& makeHoldHintHand(const std::string& name, Vec2 fingertip, float width, GameObject* parent, Vec2 press) {
  auto& hand = makeHintHand(name, fingertip, width, parent, true);
  const Vec2 tip = artPointOffset(kHandArt, kFingertip, sizeForWidth(kHandArt, width));
  auto& ring = makeProp({.name = name + " Ring", .art = "hold_ring", .position = tip, .size = {width * 0.8f, width * 0.8f},
                         .order = order::kHint - 1, .parent = &hand, .hidden = true})
                   .gameObject();
  auto& hint = hand.AddComponent<HoldHint>();
  hint.press = press;
  hint.ring = eng::Ref<GameObject>(&ring);
  return hand;
}

eng::ParticleSystem& makeParticles(const std::string& name, eng::ParticleKind kind, Vec3 at) {
  auto object = GameObject::Create(name);
  object->setPosition(at);
  return object->AddComponent<eng::ParticleSystem>(kind);
}

eng::TouchArea& addTouchBox(GameObject& object, Vec2 size) {
  auto& area = object.AddComponent<eng::TouchArea>();
  area.shape = eng::TouchArea::Shape::Box;
  area.size = size;
  return area;
}

// Mask and scrolling are switched together. Each is looked up on the view's own object and skipped
// when it is not there.
void scrollOnlyWhen(GameObject& view, bool needed) {
  if (auto* mask = view.GetComponent<eng::RectMask>()) mask->setEnabled(needed);
  if (auto* scroll = view.GetComponent<eng::ScrollView>()) scroll->setEnabled(needed);
}

Keeper makeKeeper(Vec2 position, float height, int sortingOrder) {
  const Vec2 size = sizeForHeight(kKeeperArt, height);
  auto& body = makeProp({.name = "Keeper", .art = "keeper", .position = position, .size = size, .order = sortingOrder})
                    .gameObject();
  // The overlays share the keeper's frame, so they sit at its centre with its size.
  // Drawn in this order: dress, hair, hat.
  Keeper keeper{body, {}, {}, {}};
  // Each tab gets a layer of its own above the body: with sortingOrder 5, dresses are at 6, hair
  // at 7 and hats at 8. Whatever should pass in front of the keeper needs an order above
  // sortingOrder + 3.
  int layer = sortingOrder;
  // The position here also picks the name and art from the outfit table, so this order must match
  // kOutfitTabs.
  LookOptions* parts[] = {&keeper.dress, &keeper.hair, &keeper.hat};  // the wearable tabs, in tab order
  for (int tab = 0; tab < static_cast<int>(std::size(parts)); ++tab) {
    ++layer;
    // Options are numbered from 1 in names and art but stored from 0, so option 1 is element 0.
    // All options of a tab share one layer, so one at a time should be visible.
    for (int option = 1; option <= kDressUpOptions; ++option) {
      (*parts[tab])[option - 1] = &makeProp({.name = content::kOutfitTabs[tab].name + std::to_string(option),
                                             .art = content::outfit(tab, option).art, .size = size, .order = layer,
                                             .parent = &body, .hidden = option != 1})
                                       .gameObject();
    }
  }
  return keeper;
}

// The face is drawn in the same frame and size as the body, one order higher, so a customer
// occupies two orders: sortingOrder and the next.
GameObject& makeCustomer(const std::string& name, const std::string& sprite, const std::string& faceName,
                         Vec2 position, float height, int sortingOrder) {
  const Vec2 size = sizeForHeight(kCustomerArt, height);
  auto& customer = makeProp({.name = name, .art = sprite, .position = position, .size = size, .order = sortingOrder})
                        .gameObject();
  makeProp({.name = faceName, .art = "face_happy", .size = size, .order = sortingOrder + 1, .parent = &customer});
  return customer;
}

// The camera looks at the origin, so the canvas centre stands for world (0, 0) and one unit is 100
// reference pixels: world (1.5, -2) lands 150 px right of the centre and 200 px below it. `size`
// is already in reference pixels and is not converted.
UIPlace canvasPlaceOver(Vec2 world, Vec2 size) {
  return {kCentre, world * (1 / kUnitsPerArtPixel), size};
}

GameObject& makeCanvas() {
  auto canvas = eng::CreateUIObject("Canvas", nullptr);
  canvas->AddComponent<eng::Canvas>();
  return *canvas;
}

// Both stars start visible, so a rating has to hide "Star" in the slots not earned. The inner
// names repeat in each slot; reach one through its slot, as in "Star1/Star".
Node starSlot(std::string name, UIPlace place) {
  return GroupDef{.name = std::move(name), .place = place, .children = {
      ImageDef{.name = "StarEmpty", .art = "star_empty", .place = {.size = place.size}, .touchable = false},
      ImageDef{.name = "Star", .art = "star_full", .place = {.size = place.size}, .touchable = false}}};
}

// The label gets the width left beside the icon: 420 - 110 - 48 = 262 px. Ending 24 px from the
// right edge, it starts at 134, which is 12 px after the icon's end at 122.
CashCounter makeCashCounter(GameObject& canvas) {
  constexpr eng::Vec2 kSize{420, 140};
  const Subtree cash = instantiate(canvas, GroupDef{.name = "CashBar_Ui", .place = {kTopLeft, {40, -40}, kSize}, .children = {
      ImageDef{.name = "CashPill", .art = "button_orange", .place = {kBottomLeft, {}, kSize}, .preserveAspect = false,
               .children = {
          ImageDef{.name = "CashIcon", .art = "icon_cash", .place = {kLeft, {12, 0}, kCashIconSize}, .touchable = false},
          LabelDef{.name = "txCash", .text = "0", .fontSize = kSize.y * 0.55f,
                   .place = {kRight, {-24, 0}, {kSize.x - kCashIconSize.x - 48, kSize.y}}, .color = kWhite}}}}});
  return {cash.root(), cash["CashIcon"], cash.get<eng::Label>("txCash")};
}

}  // namespace scenes
