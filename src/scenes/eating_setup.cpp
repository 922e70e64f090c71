#include "scenes/eating_setup.h"

#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/node_tweens.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "platform/player_prefs.h"
#include "platform/pref_keys.h"
#include "scenes/bind_click.h"
#include "scenes/popup_kit.h"
#include "scenes/scene_kit.h"
#include "scenes/ui_controller_setup.h"
#include "serving/eating_controller.h"
#include "serving/review_final_customer.h"
#include "ui/message_box.h"
#include "toolkit/voice.h"
#include "unlocks/food_table.h"

namespace scenes {

namespace {

using eng::GameObject;
using eng::Vec2;

constexpr float kPieceSize = 0.9f;
// Eleven spots on the plate, as many as the tray holds: a back row of six, a front row of five,
// filled from the middle out, so a small meal sits in the middle of the plate.
constexpr Vec2 kDishCentre{0, -5.4f};
// Offsets from the plate's centre. A negative y means front row, which makeFoodHolder tests, and
// the number of entries is the limit on pieces served. The rows are shifted by half a step, 0.31,
// so a front piece sits between two back ones.
const std::vector<Vec2> kSpots = {{0, -0.3f},     {-0.31f, 0.35f}, {0.31f, 0.35f},  {-0.62f, -0.3f},
                                  {0.62f, -0.3f}, {-0.93f, 0.35f}, {0.93f, 0.35f},  {-1.24f, -0.3f},
                                  {1.24f, -0.3f}, {-1.55f, 0.35f}, {1.55f, 0.35f}};
// This frame and kCustomerHeight repeat the values buildEatingScene uses for the figure; if they
// differ, the faces no longer fit the head.
constexpr Vec2 kCustomerArt{600, 900};
constexpr Vec2 kStar{190, 190};  // the review's three stars in a row
constexpr float kStarGap = 20;
constexpr float kCustomerHeight = 7.2f;

const std::vector<std::string> kMessages = {"Yummy!", "So tasty!", "Mmm, more please!", "Crunchy!", "Delicious!"};
const std::vector<std::string> kReviews = {"The best food in town!", "Yummy yummy in my tummy!",
                                           "I will come back tomorrow!", "Just the way I like it!",
                                           "Thank you, chef!"};


// A face overlay in the customer's own frame, drawn just above the figure.
eng::Ref<GameObject> faceOverlay(GameObject& customer, const std::string& name, const std::string& sprite) {
  auto* figure = customer.GetComponent<eng::SpriteRenderer>();
  const Vec2 size = sizeForHeight(kCustomerArt, kCustomerHeight);
  // One above the figure's own order, with a fallback when it has no sprite renderer. The scope
  // order:: is still found, because lookup before :: ignores the variable being declared.
  const int order = figure ? figure->sortingOrder + 1 : order::kUnderPieces + 1;
  return eng::Ref<GameObject>(
      &makeProp({.name = name, .art = sprite, .size = size, .order = order, .parent = &customer, .hidden = true}).gameObject());
}

// Idle: calm eyes; biting and chewing: the big happy mouth.
void addFaces(GameObject& customer, int number, eng::Ref<GameObject>& character, eng::Ref<GameObject>& eye,
              eng::Ref<GameObject>& mouth, eng::Ref<GameObject>& open) {
  const std::string suffix = std::to_string(number);
  character = eng::Ref<GameObject>(customer);
  // The customer must arrive with its idle face as first child, carrying a sprite renderer. The
  // overlays are added after this, so they cannot be picked up here.
  auto& idle = *customer.children().front();
  idle.GetComponent<eng::SpriteRenderer>()->sprite = "face_neutral";
  eye = eng::Ref<GameObject>(idle);
  // Two objects with the same art, so the controller can switch biting and chewing separately.
  mouth = faceOverlay(customer, "Mouth_" + suffix, "face_happy");
  open = faceOverlay(customer, "Open_" + suffix, "face_happy");
}

// One piece per gathered piece, in food order. Stored counts the scene cannot show are
// skipped with a line each, so a damaged store never indexes past the food kinds.
std::vector<int> piecesToServe() {
  std::vector<int> pieces;
  const auto counts = PlayerPrefs::GetIntList(pref_keys::TotalfoodHold);
  for (int food = 0; food < static_cast<int>(counts.size()); ++food) {
    if (counts[food] <= 0) continue;
    if (!content::isFood(food)) {
      eng::log::error("eating setup: \"TotalfoodHold\" counts food " + std::to_string(food) +
                      ", which is not one of the " + std::to_string(content::kFoodCount) + " food kinds; skipped");
      continue;
    }
    for (int n = 0; n < counts[food] && pieces.size() < kSpots.size(); ++n) pieces.push_back(food);
  }
  return pieces;
}

GameObject& makeFoodHolder() {
  auto holder = GameObject::Create("FoodHolder");
  holder->setPosition({kDishCentre.x, kDishCentre.y, 0});
  const auto pieces = piecesToServe();
  // The front row (five spots) draws over the back row (six).
  int backRow = 0, frontRow = 0;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const int drawOrder = kSpots[i].y < 0 ? 8 + frontRow++ : 2 + backRow++;
    auto& piece = makeProp({.name = "Food", .art = content::food(pieces[i]).art, .position = kSpots[i],
                            .size = {kPieceSize, kPieceSize}, .order = drawOrder, .parent = holder.get(),
                            .touchBox = {kFingerUnits, kFingerUnits}})
                      .gameObject();
    piece.tag = "food";
  }
  return *holder;
}

// A pointing hand that bobs over the first piece until the first feeding.
GameObject& makeTapHint(GameObject& holder) {
  // kSpots[0] is where the first piece lies, relative to the holder, so the centre is added to get
  // the scene position.
  const Vec2 first = holder.children().empty() ? kDishCentre : kDishCentre + kSpots[0];
  auto& hand = makeHintHand("Ind", first - Vec2{0, 0.1f}, 0.9f, nullptr);
  eng::DOLocalMoveY(hand, -0.25f, 0.5f).SetRelative().SetLoops(-1, eng::LoopType::Yoyo);
  hand.SetActive(!holder.children().empty());
  return hand;
}

eng::ParticleSystem& makeBurst(const std::string& name, eng::ParticleKind kind, eng::Vec3 at) {
  auto& particles = makeParticles(name, kind, at);
  // Crumbs are one puff of 14 particles; any other kind repeats and has no burst.
  particles.loop = kind != eng::ParticleKind::Crumbs;
  particles.duration = 0.4f;
  particles.burstCount = kind == eng::ParticleKind::Crumbs ? 14 : 0;
  return particles;
}

GameObject& makeAllAtOnceButton(GameObject& canvas, EatingController& eating) {
  // Beside the dish, so it never lies over a piece, nor over the touch area of the last piece
  // of a full plate; it waits below the screen until it slides in.
  const Subtree panel = instantiate(canvas, GroupDef{.name = "EatAllOnce", .place = kFullScreen, .children = {
      ButtonDef{.name = "btnAllOnce", .face = "button_orange", .caption = "Eat All!",
                .place = {kBottomRight, {-20, -300}, {300, 150}}}}});
  auto& button = panel.get<eng::Button>("btnAllOnce");
  bindClick(button, eating, &EatingController::ClickAllAtOnce);
  eating.EatAllOnce = eng::Ref<GameObject>(&panel.root());
  eating.btnAllOnce = eng::Ref<eng::RectTransform>(button.gameObject().GetComponent<eng::RectTransform>());
  return panel.root();
}

// The speech bubble of the exclamations, over the customer's shoulder.
GameObject& makeMessageBubble(GameObject& canvas) {
  const Subtree bubble = instantiate(canvas, ImageDef{.name = "MessagePopUp", .art = "speech_bubble",
      .place = canvasPlaceOver({2.4f, 3.4f}, {540, 360}), .touchable = false, .hidden = true, .children = {
          LabelDef{.name = "TextArea", .fontSize = 64, .place = {kCentre, {0, 30}, {460, 220}}}}});
  // Lives on its own object, since the bubble starts hidden and a component on it would be
  // inactive with it.
  auto& box = GameObject::Create("MessageBox")->AddComponent<MessageBox>();
  box.MessagePopUp = eng::Ref<GameObject>(&bubble.root());
  box.TextArea = eng::Ref<eng::Label>(&bubble.get<eng::Label>("TextArea"));
  return bubble.root();
}

void fillReviewPopup(GameObject& panel, EatingController& eating) {
  auto texts = [](const char* name, const char* text, float size, UIPlace place) {
    return LabelDef{.name = name, .text = text, .fontSize = size, .place = place};
  };
  const Subtree review = instantiate(panel, GroupDef{.name = "Review", .place = {.size = kBigPanel}, .children = {
      GridDef{.name = "Stars", .place = {kCentre, {0, 270}, {3 * kStar.x + 2 * kStarGap, kStar.y}},
              .grid = {.columns = 3, .cell = kStar, .spacing = {kStarGap, 0}},
              .items = repeat(3, [](int i) { return starSlot("Star" + std::to_string(i + 1), {.size = kStar}); })},
      texts("txMessageReview", "", 60, {kCentre, {0, 70}, {780, 180}}),
      ImageDef{.name = "PriceIcon", .art = "icon_cash", .place = {kCentre, {-230, -90}, {120, 120}}, .touchable = false},
      texts("txPrice", "$0", 72, {kCentre, {60, -90}, {420, 120}}),
      texts("txTip", "$0 Tip", 60, {kCentre, {60, -200}, {420, 110}}),
      ButtonDef{.name = "Btn_Clamit", .face = "button_green", .caption = "Claim", .place = {kBottomLeft, {50, 60}, {380, 150}}},
      ButtonDef{.name = "Btn_Doubleit", .face = "button_orange", .icon = "icon_ad", .caption = "x2",
                .place = {kBottomRight, {-50, 60}, {380, 150}}}}});
  auto& stars = panel.AddComponent<FinalCustumer_Review>();
  eating.finalrevie = eng::Ref<FinalCustumer_Review>(&stars);
  for (int i = 1; i <= 3; ++i) stars.Stars.emplace_back(&review["Stars/Star" + std::to_string(i) + "/Star"]);
  eating.txMessageReview = eng::Ref<eng::Label>(&review.get<eng::Label>("txMessageReview"));
  Larkspur::speak(*eating.txMessageReview);
  eating.txPrice = eng::Ref<eng::Label>(&review.get<eng::Label>("txPrice"));
  eating.txTip = eng::Ref<eng::Label>(&review.get<eng::Label>("txTip"));
  auto& claim = review.get<eng::Button>("Btn_Clamit");
  bindClick(claim, eating, &EatingController::ClaimIt);
  bindClick(review.get<eng::Button>("Btn_Doubleit"), eating, &EatingController::OpenWatchPopup);
  eating.Btn_Clamit = eng::Ref<GameObject>(claim.gameObject());
  eating.Btn_Doubleit = eng::Ref<GameObject>(review["Btn_Doubleit"]);
  stars.Btn_Claim = eating.Btn_Clamit;
  stars.Btn_Claim_img = eng::Ref<eng::Image>(claim.gameObject().GetComponent<eng::Image>());
  stars.Btn_Claim_Tx = eng::Ref<eng::Label>(&review.get<eng::Label>("Btn_Clamit/Caption"));
}

}  // namespace

EatingController& setupEating(const EatingProps& props) {
  auto& eating = GameObject::Create("EatingController")->AddComponent<EatingController>();
  eating.Messages = kMessages;
  eating.Reviews = kReviews;

  addFaces(props.boy, 1, eating.Charater_1, eating.Eye_1, eating.Mouth_1, eating.Open_1);
  addFaces(props.girl, 2, eating.Charater_2, eating.Eye_2, eating.Mouth_2, eating.Open_2);
  eating.Mouth_Pos = eng::Ref<GameObject>(props.mouth);
  eating.Temp = eng::Ref<GameObject>(GameObject::Create("Temp").get());

  auto& holder = makeFoodHolder();
  eating.FoodHolder = eng::Ref<GameObject>(&holder);
  eating.Ind = eng::Ref<GameObject>(&makeTapHint(holder));

  eating.particlesEat =
      eng::Ref<eng::ParticleSystem>(&makeBurst("particlesEat", eng::ParticleKind::Crumbs, props.mouth.position()));
  eating.particlesWind =
      eng::Ref<eng::ParticleSystem>(&makeBurst("particlesWind", eng::ParticleKind::Smoke, {kDishCentre.x, kDishCentre.y, 0}));

  // The customer's bubble and the eat-all button stay under the review popup.
  const Popup& review = props.controls.review;
  const std::size_t below = review.root.siblingIndex();
  makeAllAtOnceButton(props.canvas, eating).setSiblingIndex(below);
  makeMessageBubble(props.canvas).setSiblingIndex(below);
  fillReviewPopup(review.panel, eating);

  // The counter appears once the player has chosen how to take the payment.
  props.controls.cash.bar.SetActive(false);
  eating.cashbar = eng::Ref<GameObject>(props.controls.cash.bar);
  return eating;
}

}  // namespace scenes
