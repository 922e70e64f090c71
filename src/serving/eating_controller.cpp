/*
 * Runs the meal and its payment. Awake registers the operations that Invoke later starts by name,
 * and taps are refused until delayAtive has gathered the pieces a second after Start. Pieces go by
 * tap (tapFood, MoveFood, chewAfterBite) or together (ClickAllAtOnce, gulp, MoveFood2); both paths
 * raise Count, which Update compares with TotalCount to open the review once. OpenRevie stores
 * price plus tip in the preferences, and ClaimIt or DoubleIt credits that stored sum through
 * leaveWithPayment.
 */
#include "serving/eating_controller.h"

#include <string>
#include <utility>

#include "analytics/analytics_events.h"
#include "engine/engine.h"
#include "engine/finished.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/node_tweens.h"
#include "engine/particles.h"
#include "engine/physics2d.h"
#include "engine/popup_animator.h"
#include "engine/property_tweens.h"
#include "engine/saturating.h"
#include "engine/touch_area.h"
#include "engine/ui.h"
#include "platform/analytics_client.h"
#include "platform/player_prefs.h"
#include "platform/pref_keys.h"
#include "platform/review_list.h"
#include "serving/cash_spawner.h"
#include "serving/review_final_customer.h"
#include "toolkit/game_manager.h"
#include "toolkit/pre_action.h"
#include "toolkit/pre_sounds.h"
#include "toolkit/pre_vibration.h"
#include "toolkit/refused_tap.h"
#include "toolkit/singleton.h"
#include "ui/message_box.h"
#include "ui/tutorial_handle.h"
#include "ui/ui_controller.h"

namespace {

using Larkspur::PreAction;
using Larkspur::PreSounds;
using Larkspur::PreVibration;

constexpr const char* kFoodTag = "food";
constexpr const char* kMainMenu = "2_Main Menu";
constexpr float kMenuDelay = 2;
constexpr float kFlightSeconds = 0.2f;
constexpr eng::Vec3 kSwallowedScale{0.2f, 0.2f, 0.2f};
constexpr float kBiteSeconds = 0.11f;
constexpr float kChewSeconds = 2;
// Shorter than kFlightSeconds, so the flights of a gulp overlap: the next piece leaves while the
// last one still has 0.08 s to go.
constexpr float kGulpGap = 0.12f;

constexpr int kClick = 0;
constexpr int kGulpWhoosh = 21;
constexpr int kMunch = 22;
constexpr int kYumGirl = 23;
constexpr int kNom = 24;
constexpr int kYumBoy = 25;
constexpr int kBiteGirl = 26;
constexpr int kBiteBoy = 27;

void show(const eng::Ref<eng::GameObject>& object, bool shown) {
  if (auto* live = object.get()) live->SetActive(shown);
}

AnalyticsEvents& analytics() { return *Larkspur::Singleton<AnalyticsEvents>::Instance(); }

std::string activeScene() { return eng::Engine::current().activeSceneName(); }

// The piece shrinks while it flies into the mouth.
eng::Tween& flyIntoMouth(eng::GameObject& piece, const eng::Ref<eng::GameObject>& mouth) {
  // Both tweens last equally long, so the piece is smallest just as it arrives; the move is the
  // one returned, for callers to attach the arrival to.
  eng::DOScale(piece, kSwallowedScale, kFlightSeconds);
  // Without a mouth the piece shrinks where it is, and callers still get a tween whose completion
  // they can use.
  const eng::Vec3 target = mouth ? mouth->position() : piece.position();
  return eng::DOMove(piece, target, kFlightSeconds);
}

}  // namespace

// Only the exact values 1 and 0 are matched: (1, 1) gives 3, (0, 1) gives 2, (0, 0) gives 1, and
// any other pair falls through to 1 as well.
int EatingController::StarsFor(int spieceOk, int itemFound) {
  if (spieceOk == 1 && itemFound == 1) return 3;
  if ((spieceOk == 1 && itemFound == 0) || (spieceOk == 0 && itemFound == 1)) return 2;
  return 1;
}

// Each name here must match the string given to Invoke in Start, Update or leaveWithPayment, where
// "ones" and "ones2" arrive as a parameter.
void EatingController::Awake() {
  RegisterOperation("delayAtive", [this] { delayAtive(); });
  RegisterOperation("delayAtive2", [this] { delayAtive2(); });
  RegisterOperation("OpenRevie", [this] { OpenRevie(); });
  RegisterOperation("ones", [this] { ones(); });
  RegisterOperation("ones2", [this] { ones2(); });
}

void EatingController::Start() {
  analytics().LevelStarted(activeScene());
  const std::string gender = PlayerPrefs::GetString(pref_keys::gender);
  // With any other stored value both characters stay as the scene has them.
  if (gender == "male" || gender == "female") {
    show(Charater_1, gender == "male");
    show(Charater_2, gender == "female");
  }
  AllowToEat = false;
  // The pieces are gathered at 1 s and the all-at-once button slides in at 3 s, so tempobj is
  // filled before the button arrives.
  Invoke("delayAtive", 1);
  Invoke("delayAtive2", 3);
}

void EatingController::delayAtive() {
  AllowToEat = true;
  if (auto* holder = FoodHolder.get())
    for (auto& piece : holder->children()) tempobj.emplace_back(piece);
  // Before this, Count and TotalCount are both 0 and Update's comparison would already hold. With
  // no pieces at all the total stays 0, and the next Update schedules the review.
  Startit = true;
  TotalCount = static_cast<int>(tempobj.size());
}

void EatingController::delayAtive2() {
  if (auto* button = btnAllOnce.get()) eng::AnchorYTo(*button, kAllOnceShownY, 0.3f);
}

void EatingController::Update() {
  // The comparison stays true once the meal is eaten, so `once` keeps the review from being
  // scheduled every frame. The 2.7 s outlast both endings: 0.11 + 2 s of biting and chewing after
  // the last tapped piece lands, or 0.12 + 1 + 0.65 s after a gulp's last piece leaves.
  if (Count >= TotalCount && Startit && !once) {
    show(EatAllOnce, false);
    Invoke("OpenRevie", 2.7f);
    once = true;
  }
  if (eng::Engine::current().input().GetMouseButtonDown(0) && !GameManager::Pause) tapFood();
}

void EatingController::tapFood() {
  auto* picked = PreAction::Raycast2DSelectTopElement(eng::kAllLayers);
  // The topmost element decides first: when something other than food lies on top, the tap is not
  // for the dish.
  if (!picked || picked->tag != kFoodTag) return;
  // Where pieces overlap, the one nearest the tap replaces the topmost; if none is found at the
  // point, the first pick stands.
  if (auto* nearest = eng::Physics2D::OverlapPointNearest(PreAction::CameraPostionVector2(), kFoodTag))
    picked = &nearest->gameObject();
  // Still chewing: the tapped piece answers, and nothing else changes.
  if (!AllowToEat) return Larkspur::RefusedTap::Answer(*picked);
  if (auto* area = picked->GetComponent<eng::TouchArea>()) area->setEnabled(false);
  PreSounds::Play(boyShown() ? kBiteBoy : kBiteGirl);
  MoveFood(*picked);
  // Stays false until chew ends, or until chewAfterBite finds no Temp to time it.
  AllowToEat = false;
}

void EatingController::MoveFood(eng::GameObject& food) {
  // Taken off the list at departure, so a gulp started during the flight does not feed and count
  // the same piece again.
  std::erase_if(tempobj, [&](const eng::Ref<eng::GameObject>& piece) { return piece.get() == &food; });
  show(Ind, false);
  eng::Ref<EatingController> self(this);
  eng::Ref<eng::GameObject> piece(&food);
  // The piece counts only on arrival here, so the last one has landed before Update can schedule
  // the review. The controller may be gone by then, hence the check on `self` before anything
  // else.
  flyIntoMouth(food, Mouth_Pos).OnComplete([self, piece] {
    if (!self) return;
    self->showMessage();
    PreAction::ShakeCameraPostion(0.3f, 0.1f, false);
    self->Count += 1;
    eng::Destroy(piece.get());
    self->showFace(Face::Biting);
    if (auto* crumbs = self->particlesEat.get()) crumbs->Play();
    self->chewAfterBite();
  });
}

// Taps stay refused through the bite and the chewing: 0.2 + 0.11 + 2 s after a tap.
void EatingController::chewAfterBite() {
  auto* timer = Temp.get();
  // Nothing else would end the chewing, so without the timer the face goes idle and taps are
  // accepted at once; otherwise the meal could not go on by tap.
  if (!timer) {
    eng::log::error("EatingController: no Temp object to time the chewing");
    showFace(Face::Idle);
    AllowToEat = true;
    return;
  }
  StartCoroutine(chew());
}

// The Temp object's tweens time the bite and the chewing.
eng::Sequence EatingController::chew() {
  // Only the duration matters: the second move starts where this one ended and covers no distance.
  // chewAfterBite has checked Temp before starting the sequence.
  co_await eng::Finished(eng::DOMoveX(*Temp, 1, kBiteSeconds));
  showFace(Face::Chewing);
  co_await eng::Finished(eng::DOMoveX(*Temp, 1, kChewSeconds));
  showFace(Face::Idle);
  AllowToEat = true;
}

void EatingController::ClickAllAtOnce() {
  // Hiding the button first keeps a second press from starting another gulp.
  if (auto* button = btnAllOnce.get()) button->gameObject().SetActive(false);
  StartCoroutine(gulp(eng::Ref<EatingController>(this)));
}

eng::Sequence EatingController::gulp(eng::Ref<EatingController> self) {
  PreSounds::Play(kGulpWhoosh);
  PreVibration::VibrationType(2, false);
  show(self->Ind, false);
  PreAction::ShakeCameraPostion(3, 0.1f, false);
  if (auto* wind = self->particlesWind.get()) wind->Play();
  self->showFace(Face::Biting);
  for (auto& piece : self->tempobj)
    if (auto* area = piece ? piece->GetComponent<eng::TouchArea>() : nullptr) area->setEnabled(false);

  // The list is walked by position: pieces fed meanwhile must not invalidate the walk.
  for (std::size_t i = 0; i < self->tempobj.size(); ++i) {
    if (auto* piece = self->tempobj[i].get()) self->MoveFood2(*piece);
    // The gap follows each entry, the last included: ten pieces take 1.2 s before the chewing face
    // appears.
    co_await eng::WaitGame(kGulpGap);
  }

  self->showFace(Face::Chewing);
  if (auto* crumbs = self->particlesEat.get()) crumbs->Play();
  if (auto* wind = self->particlesWind.get()) wind->Stop();
  PreSounds::Play(kMunch);
  PreVibration::VibrationType(1, false);
  self->showMessage();
  co_await eng::WaitGame(1);

  PreSounds::Play(self->boyShown() ? kYumBoy : kYumGirl);
  PreVibration::VibrationType(1, false);
  co_await eng::WaitGame(0.65f);
  self->showFace(Face::Idle);
}

// Counts the piece as it leaves, not as it lands, so the total can be reached while the gulp still
// plays. It leaves tempobj alone because gulp is walking that list.
void EatingController::MoveFood2(eng::GameObject& food) {
  Count += 1;
  eng::Ref<eng::GameObject> piece(&food);
  flyIntoMouth(food, Mouth_Pos).OnComplete([piece] {
    PreSounds::Play(kNom);
    PreVibration::VibrationType(1, false);
    eng::Destroy(piece.get());
  });
}

void EatingController::OpenRevie() {
  analytics().LevelCompleted(activeScene());
  TutorialHandle::FinishIfRunning();
  PlayerPrefs::SetString(pref_keys::NewOrder, "true");
  // Marks one served order as waiting; ProgressManager::AddProgress counts it and sets the flag
  // back to 0.
  PlayerPrefs::SetInt(pref_keys::AllowProgressBar, 1);

  // An empty list is not indexed; the review is then shown and stored with an empty text.
  const std::string review = Reviews.empty() ? std::string() : Reviews[PreAction::Random(0, static_cast<int>(Reviews.size()))];
  if (auto* label = txMessageReview.get()) label->text = review;

  const int stars = StarsFor(PlayerPrefs::GetInt(pref_keys::SpieceOk), PlayerPrefs::GetInt(pref_keys::ItemFound));
  // Set before the popup opens below, since its star sequence reads TotalStar.
  if (auto* display = finalrevie.get()) display->TotalStar = stars;

  const int price = PlayerPrefs::GetInt(pref_keys::CurrentOrderPrice);
  if (auto* label = txPrice.get()) label->text = "$" + std::to_string(price);
  tipValue = PreAction::Random(0, 50);
  if (auto* label = txTip.get()) label->text = "$" + std::to_string(tipValue) + " Tip";
  // ones and ones2 read this sum back when they credit it: a price of 40 with a tip of 12 stores
  // 52, which pays 52 claimed or 104 doubled.
  PlayerPrefs::SetInt(pref_keys::TotalCashGiven, eng::addSaturating(price, tipValue));

  if (auto* controller = UIController::instace.get()) controller->Open_CustmerReviePopup();

  // Records the same stars and text the popup shows. Any gender other than "male" is stored as
  // false, which gives the review the girl's card in the panel.
  ReviewList::Append({stars, review, PlayerPrefs::GetString(pref_keys::gender) == "male"});
}

void EatingController::ClaimIt() {
  PreSounds::Play(kClick);
  PreVibration::VibrationType(1, false);
  leaveWithPayment("ones");
}

void EatingController::DoubleIt() { leaveWithPayment("ones2"); }

void EatingController::leaveWithPayment(const char* creditOperation) {
  if (paymentChosen_) return;
  paymentChosen_ = true;
  if (auto* stars = finalrevie.get()) stars->Settle();
  // The popup has stopped game time; it must run again for the timed steps started below.
  eng::Engine::current().time().timeScale = 1;
  StartCoroutine(PreAction::LoadSceneWithLoading(kMainMenu, kMenuDelay, ""));
  show(Btn_Clamit, false);
  show(Btn_Doubleit, false);
  show(cashbar, true);
  // The credit comes after 0.2 s, well within the 2 s before the menu loads.
  Invoke(creditOperation, 0.2f);
}

void EatingController::ones() { credit(Btn_Clamit, PlayerPrefs::GetInt(pref_keys::TotalCashGiven)); }

void EatingController::ones2() {
  // Only the credited amount is doubled; the stored sum stays single.
  credit(Btn_Doubleit, eng::multiplySaturating(2, PlayerPrefs::GetInt(pref_keys::TotalCashGiven)));
}

// leaveWithPayment has already hidden `from`, which serves only as the place the notes start. The
// notes are decoration, so a missing button costs the burst but not the money.
void EatingController::credit(const eng::Ref<eng::GameObject>& from, int amount) {
  if (auto* start = from.get()) Larkspur::Singleton<CashSpawner>::Instance()->SpawnCashEFFect(*start);
  if (auto* controller = UIController::instace.get())
    controller->AddCash(amount);
  else
    eng::log::error("EatingController: no screen controller to credit the payment");
}

// If the payment was already claimed, DoubleIt returns without effect and the offer still closes.
void EatingController::reward() {
  AnalyticsClient::current().customEvent("Unlocked_2X_Reward", {});
  PreVibration::VibrationType(2, false);
  DoubleIt();
  CloseWatchPopup();
}

// Voices follow the character on screen, not the stored gender; without a boy object the girl's
// are used.
bool EatingController::boyShown() const { return Charater_1 && Charater_1->activeSelf(); }

// Exactly one kind of overlay is on for a given face. Both characters are switched together, so
// the caller need not know which one is visible.
void EatingController::showFace(Face face) {
  for (auto* overlays : {&Eye_1, &Eye_2}) show(*overlays, face == Face::Idle);
  for (auto* overlays : {&Mouth_1, &Mouth_2}) show(*overlays, face == Face::Chewing);
  for (auto* overlays : {&Open_1, &Open_2}) show(*overlays, face == Face::Biting);
}

void EatingController::showMessage() {
  if (Messages.empty()) return;
  const auto& text = Messages[PreAction::Random(0, static_cast<int>(Messages.size()))];
  Larkspur::Singleton<MessageBox>::Instance()->EnterAnimation(text, false, {});
}
