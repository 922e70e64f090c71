/*
 * Wires two pieces of interface to their components. The first part turns an existing bubble,
 * sprite button and label into a MessageBox and adds a follower that copies the bubble's state to
 * the label every update. The second builds a row of stars and a submit button in a panel and
 * binds them to a RateUsControl, which receives the star images and sparkles in matching order.
 */
#include "scenes/message_box_setup.h"

#include <string>

#include "engine/particles.h"
#include "engine/sprite.h"
#include "engine/touch_area.h"
#include "engine/ui.h"
#include "scenes/bind_click.h"
#include "scenes/popup_kit.h"
#include "scenes/scene_kit.h"
#include "ui/custom_button.h"
#include "ui/message_box.h"
#include "ui/rate_us_control.h"

namespace scenes {

namespace {

constexpr float kTypingSpeed = 0.05f;
constexpr int kStarCount = 5;
constexpr eng::Vec2 kStarSize{150, 150};
constexpr float kStarGap = 20;
constexpr float kStarRowY = 40;
constexpr eng::Vec2 kSubmitSize{420, 150};
constexpr float kSubmitY = -160;  // inside the panel's dashed line
constexpr const char* kWhiteStar = "star_empty";

// The bubble is a world sprite but its text lives on the screen canvas, so the text follows the
// bubble's showing, width and fade.
class BubbleText : public eng::Component {
 public:
  eng::Ref<eng::GameObject> bubble;
  eng::Ref<eng::SpriteRenderer> picture;
  eng::Ref<eng::Label> text;

  void Update() override {
    // With either the bubble or the label gone there is nothing to copy, so the label is left as
    // it stands.
    auto* from = bubble.get();
    auto* label = text.get();
    if (!from || !label) return;
    auto& object = label->gameObject();
    // Uses the state in the hierarchy, so the text also goes away when a parent of the bubble is
    // switched off.
    object.SetActive(from->activeInHierarchy());
    object.setLocalScale(from->localScale());
    // Only the alpha is copied; the label keeps its own red, green and blue.
    if (auto* sprite = picture.get()) label->color.a = sprite->color.a;
  }
};

}  // namespace

void setupStartingTutorialMessageBox(eng::GameObject& bubble, eng::GameObject& next, eng::Label& text) {
  // The sprite button takes taps on a box: the round button's box is its picture's square.
  auto* nextPicture = next.GetComponent<eng::SpriteRenderer>();
  // An area already on the button is reused, and a new one is added only when there is none, one
  // unit square if there is no picture either.
  auto* area = next.GetComponent<eng::TouchArea>();
  if (!area) area = &addTouchBox(next, nextPicture ? nextPicture->size : eng::Vec2{1, 1});
  area->shape = eng::TouchArea::Shape::Box;
  // A reused area may have another size, so it is fitted to the picture; without a picture it
  // keeps the size it has.
  if (nextPicture) area->size = nextPicture->size;
  auto& button = next.AddComponent<CustomButton>();
  button.ClickEvent.AddListener([self = eng::Ref<CustomButton>(&button)] {
    if (auto* tapped = self.get()) tapped->CallAction();
  });

  auto holder = eng::GameObject::Create("MessageBox");
  auto& box = holder->AddComponent<MessageBox>();
  box.MessagePopUp = eng::Ref<eng::GameObject>(bubble);
  box.Spr_MessagePopUp = eng::Ref<eng::SpriteRenderer>(bubble.GetComponent<eng::SpriteRenderer>());
  box.TextArea = eng::Ref<eng::Label>(text);
  box.TypingSpeed = kTypingSpeed;
  box.CustumBtn = eng::Ref<CustomButton>(&button);
  box.NextBtn = eng::Ref<eng::GameObject>(next);

  // The follower copies the box's references, so this has to come after they are set.
  auto& follower = holder->AddComponent<BubbleText>();
  follower.bubble = box.MessagePopUp;
  follower.picture = box.Spr_MessagePopUp;
  follower.text = box.TextArea;

  text.text.clear();
  bubble.SetActive(false);
  // Hidden here as well, so the label doesn't wait for the follower's first update.
  text.gameObject().SetActive(false);
}

void fillRateUsPanel(eng::GameObject& panel) {
  // Five stars of 150 with four gaps of 20 make a row 830 wide.
  const float rowWidth = kStarCount * kStarSize.x + (kStarCount - 1) * kStarGap;
  const Subtree stars = fillPanel(panel, "StarPicker", {
      GridDef{.name = "Stars", .place = {kCentre, {0, kStarRowY}, {rowWidth, kStarSize.y}},
              .grid = {.columns = kStarCount, .cell = kStarSize, .spacing = {kStarGap, 0}},
              .items = repeat(kStarCount, [](int i) {
                return ButtonDef{.name = "Star" + std::to_string(i + 1), .face = kWhiteStar, .place = {.size = kStarSize}};
              })},
      ButtonDef{.name = "SubmitBtn", .face = "button_green", .icon = "icon_tick", .caption = "Rate",
                .place = {kCentre, {0, kSubmitY}, kSubmitSize}}});
  auto& control = stars.root().AddComponent<RateUsControl>();
  control.WhiteStar = kWhiteStar;
  control.GoldStar = "star_full";
  for (int i = 0; i < kStarCount; ++i) {
    auto& star = stars["Star" + std::to_string(i + 1)];
    // Stars count from 1 for the control: index 0 is "Star1" and sends 1, index 4 is "Star5" and
    // sends 5.
    bindClick(*star.GetComponent<eng::Button>(), control, &RateUsControl::SetStar, i + 1);
    // The star images and the sparkles are added in the same pass, so one index means the same
    // star in both lists.
    control.Stars.emplace_back(star.GetComponent<eng::Image>());
    auto& sparkle = eng::CreateUIObject("Sparkle", &star)->AddComponent<eng::ParticleSystem>(eng::ParticleKind::Sparkles, true);
    sparkle.loop = false;
    sparkle.burstCount = 12;
    sparkle.duration = 0.4f;
    sparkle.unscaledTime = true;  // popups stop game time
    control.Particles_Stars.emplace_back(&sparkle);
  }
  bindClick(stars.get<eng::Button>("SubmitBtn"), control, &RateUsControl::Submit);
  control.SubmitBtn = eng::Ref<eng::GameObject>(stars["SubmitBtn"]);
}

}  // namespace scenes
