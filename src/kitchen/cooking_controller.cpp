/*
 * Runs the cooking scene as a chain of steps in which each one unlocks the next. The knob lights
 * the fire and brings the oil bottle, a hold on the bottle fills the pan, up to three shakes add
 * spice, then the tray arrives and tapped foods fly to the pan until the timer starts and the
 * way-out buttons rise. Update() turns presses into steps, while tween callbacks and coroutines
 * carry the flow onwards. HitObject marks the bottle being held, and SpieceCounter and countFood
 * hold the progress. Touch is switched on and off per prop to keep the steps in order.
 */
#include "kitchen/cooking_controller.h"

#include "analytics/analytics_events.h"
#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/finished.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/node_tweens.h"
#include "engine/particles.h"
#include "engine/physics2d.h"
#include "engine/property_tweens.h"
#include "engine/sprite.h"
#include "engine/touch_area.h"
#include "engine/tween.h"
#include "engine/ui.h"
#include "kitchen/cooking_item_spawner_rec.h"
#include "kitchen/washing_scene_sounds.h"
#include "platform/player_prefs.h"
#include "platform/pref_keys.h"
#include "toolkit/game_manager.h"
#include "toolkit/pre_action.h"
#include "toolkit/pre_sounds.h"
#include "toolkit/pre_vibration.h"
#include "ui/ui_controller.h"
#include "ui/ui_scale.h"

using eng::GameObject;
using Larkspur::PreSounds;

namespace {

// leave() fades these two sounds out by number, so the steps that start them have to use the same
// constants.
constexpr int kFlameSound = 34;
constexpr int kFryingSound = 29;
constexpr const char* kFoodTag = "food";

void vibrate() { Larkspur::PreVibration::VibrationType(1, false); }

std::string sceneName() { return eng::Engine::current().activeSceneName(); }

AnalyticsEvents& analytics() { return *Larkspur::Singleton<AnalyticsEvents>::Instance(); }

// The hint of a prop is its first child.
void showHint(GameObject* object, bool on) {
  // A missing object or one without children is passed over, so a prop need not have a hint.
  if (object && !object->children().empty()) object->children().front()->SetActive(on);
}

eng::RectTransform* rectOf(GameObject* object) { return object ? object->GetComponent<eng::RectTransform>() : nullptr; }

// The panel a bar sits on, which slides in and out with it.
eng::RectTransform* panelOf(eng::Slider* bar) { return bar ? rectOf(bar->gameObject().parent()) : nullptr; }

// Null in gives null out, so callers must test the result before chaining a delay or an ease onto
// it.
eng::Tween* slideY(eng::RectTransform* rect, float y, float duration) {
  return rect ? &eng::AnchorYTo(*rect, y, duration) : nullptr;
}

eng::Tween* slideX(eng::RectTransform* rect, float x, float duration) {
  return rect ? &eng::AnchorXTo(*rect, x, duration) : nullptr;
}

// The callbacks hold a plain pointer, not a Ref, so the tween must not outlive the slider, which
// is registered as its target.
eng::Tween& sliderTo(eng::Slider& slider, float value, float duration) {
  eng::Slider* target = &slider;
  return eng::Engine::current().tweens().To<float>(
      eng::TweenTarget::of(slider), [target] { return target->value(); },
      [target](float v) { target->setValue(v); }, value, duration);
}

}  // namespace

// Wraps a step as a callback for a tween. The Ref is resolved when the callback runs, so the step
// is skipped if the controller has gone by then.
std::function<void()> CookingController::later(void (CookingController::*step)()) {
  eng::Ref<CookingController> self(this);
  return [self, step] {
    if (auto* me = self.get()) (me->*step)();
  };
}

void CookingController::Start() {
  analytics().LevelStarted(sceneName());
  if (auto* bar = SpiceBar.get()) {
    // One unit for each shake that spiceShaken() handles, so the third one fills the bar.
    bar->maxValue = 3;
    bar->setValue(0);
  }
}

// Touches are read from the primary pointer; the first touch area under it is handled.
void CookingController::Update() {
  auto& input = eng::Engine::current().input();
  if (GameManager::Pause) return;
  if (input.GetMouseButtonDown(0)) {
    if (auto* camera = eng::Camera::main()) {
      const eng::Vec2 at = camera->ScreenToWorldPoint(input.mousePosition()).xy();
      const auto hits = eng::Physics2D::OverlapPointAll(at);
      if (!hits.empty()) {
        // The front hit decides whether food was touched; if so, a second query picks among food
        // only. The piece already hit carries the tag, so that query has at least one candidate.
        GameObject* hit = &hits.front()->gameObject();
        // The tray's pieces share touch room: the one nearest the finger goes.
        if (hit->tag == kFoodTag) hit = &eng::Physics2D::OverlapPointNearest(at, kFoodTag)->gameObject();
        pressed(*hit);
      }
    }
  }
  // oilFull() clears HitObject, so lifting the finger after the pan has filled is not taken for a
  // release.
  if (input.GetMouseButtonUp(0) && HitObject && HitObject == OilBottle) releaseOil();
}

// Props are told apart by object name and food by tag. The strings must match the scene's names to
// the letter, odd spellings included; a hit that matches none is ignored.
void CookingController::pressed(GameObject& hit) {
  if (hit.name == "Btn") {
    turnKnob(hit);
  } else if (hit.name == "Glass Bottle Oil") {
    pourOil();
  } else if (hit.name == "Spiece Bottle") {
    shakeSpice();
  } else if (hit.tag == kFoodTag) {
    tapFood(hit);
  }
}

void CookingController::turnKnob(GameObject& knob) {
  vibrate();
  PreSounds::Play(35);
  PreSounds::Play(kFlameSound);
  // Switching off the knob's touch makes this a one-time step.
  eng::SetTouchable(&knob, false);
  showHint(&knob, false);
  eng::DOLocalRotate(knob, {0, 0, -40}, 0.1f);
  if (auto* bottle = OilBottle.get()) {
    eng::SetTouchable(bottle, true);
    showHint(bottle, true);
    eng::DOMoveX(*bottle, -1.24f, 0.6f).SetEase(eng::Ease::OutElastic);
  }
  if (auto* fire = particlesFire.get()) fire->Play();
}

// Pouring is a hold: each press goes on from the oil already in the pan. Letting go kills the
// pour's tweens, which ends the flow where it is (see releaseOil).
void CookingController::pourOil() {
  auto* bottle = OilBottle.get();
  if (!bottle) return;
  vibrate();
  PreSounds::Play(10);
  HitObject = OilBottle;
  showHint(bottle, false);
  // Stops a turn back upright left over from an earlier release, which would fight the new tilt
  // and bring the hint back.
  eng::DOKill(*bottle);
  StartCoroutine(pour());
}

// Tilt the bottle, let the stream reach the pan, fill the pan (the shorter the way left to a
// full pan, the shorter the pour), then put the bottle away and bring the spices.
eng::Sequence CookingController::pour() {
  // The lines below dereference these three, so the pour does not start without them.
  if (!OilBottle || !OilLayerBottle || !OilLayerInPan) co_return;
  co_await eng::Finished(eng::DOLocalRotate(*OilBottle, {0, 0, -130}, 0.3f));
  // Clears the closing tween that stopStream() may have left running from an earlier release.
  eng::DOKill(*OilLayerBottle);
  co_await eng::Finished(eng::DOScaleY(*OilLayerBottle, 1, 0.12f));
  auto& panOil = *OilLayerInPan;
  eng::DOKill(panOil);
  // The oil's scale doubles as the fill level. At 0.5 the pan needs another 1.7 - 0.5 = 1.2
  // seconds, and the fade in the bottle gets 3 - 0.5 = 2.5.
  const float s = panOil.localScale().x;
  if (auto* inBottle = OilinBottle.get()) {
    eng::Engine::current().tweens().Kill(inBottle);
    // Not awaited, so it runs beside the filling of the pan and outlasts it by 1.3 seconds.
    eng::FadeTo(*inBottle, 0, 3 - s);
  }
  co_await eng::Finished(eng::DOScale(panOil, 1, 1.7f - s));
  // Has to come before the tweens below, because it kills whatever is running on the bottle.
  oilFull();
  co_await eng::Finished(eng::DOLocalRotate(*OilBottle, {0, 0, 0}, 0.3f));
  eng::DOMoveX(*OilBottle, -17.89f, 0.3f);
  if (auto* spice = SpiceBottle.get()) {
    co_await eng::Finished(eng::DOMoveX(*spice, 2.11f, 0.6f).SetEase(eng::Ease::OutElastic));
    spiceArrived();
  }
}

void CookingController::oilFull() {
  eng::SetTouchable(OilBottle.get(), false);
  HitObject = nullptr;
  if (auto* panOil = OilLayerInPan.get()) eng::DOKill(*panOil);
  stopStream();
  PreSounds::Stop(10);
  if (auto* bottle = OilBottle.get()) eng::DOKill(*bottle);
}

// Shared by both ends of a pour, the full pan and the early release. The opening tween is killed
// first so that it does not pull against the closing one.
void CookingController::stopStream() {
  if (auto* stream = OilLayerBottle.get()) {
    eng::DOKill(*stream);
    eng::DOScaleY(*stream, 0, 0.05f);
  }
}

// pour() calls this after the bottle's slide has ended, so a shake cannot begin while the bottle
// is still on its way in.
void CookingController::spiceArrived() {
  slideY(panelOf(SpiceBar.get()), -460, 0.3f);
  eng::SetTouchable(SpiceBottle.get(), true);
  showHint(SpiceBottle.get(), true);
}

// A release before the pan is full leaves its oil where it is.
void CookingController::releaseOil() {
  PreSounds::Stop(10);
  auto& tweens = eng::Engine::current().tweens();
  if (auto* inBottle = OilinBottle.get()) tweens.Kill(inBottle);
  if (auto* panOil = OilLayerInPan.get()) eng::DOKill(*panOil);
  stopStream();
  auto* bottle = OilBottle.get();
  if (!bottle) return;
  // If the finger lifts during the first tilt, this kills the tween that pour() is waiting on, and
  // the stream does not start.
  eng::DOKill(*bottle);
  eng::Ref<GameObject> held(bottle);
  eng::DOLocalRotate(*bottle, {0, 0, 0}, 0.3f).OnComplete([held] { showHint(held.get(), true); });
}

void CookingController::shakeSpice() {
  auto* spice = SpiceBottle.get();
  if (!spice) return;
  vibrate();
  PreSounds::Play(14);
  // Touch stays off while the spice falls, so shakes cannot overlap; moveSpice() turns it back on
  // after the first and second.
  eng::SetTouchable(spice, false);
  showHint(spice, false);
  eng::DORotate(*spice, {0, 0, 120}, 0.12f).OnComplete(later(&CookingController::spiceShaken));
}

void CookingController::spiceShaken() {
  // Slides in from the first shake on, so the player can settle for one or two.
  slideX(TickBtn.get(), 24, 0.3f);
  ++SpieceCounter;
  if (auto* bar = SpiceBar.get()) sliderTo(*bar, static_cast<float>(SpieceCounter), 0.3f);
  switch (SpieceCounter) {
    case 1:
      MoveSpice1();
      CheckSpieceLevel();
      break;
    case 2:
      MoveSpice2();
      CheckSpieceLevel();
      break;
    case 3:
      MoveSpice3();
      CheckSpieceLevel();
      // The third shake ends the spice step by itself; the tick slides away before it shows.
      if (auto* panel = slideY(panelOf(SpiceBar.get()), 110, 0.3f)) panel->SetDelay(0.3f);
      slideX(TickBtn.get(), -246, 0.3f);
      bringTray();
      break;
    default:
      break;
  }
  // The bottle stays tipped for another 0.2 seconds while the picture falls, then rights itself.
  if (auto* spice = SpiceBottle.get()) eng::DORotate(*spice, {0, 0, 0}, 0.2f).SetDelay(0.2f);
}

void CookingController::MoveSpice1() { moveSpice(Spice1.get(), color_Spice1, 1); }
void CookingController::MoveSpice2() { moveSpice(Spice2.get(), color_Spice2, 2); }
void CookingController::MoveSpice3() { moveSpice(Spice3.get(), color_Spice3, 3); }

// Drops the picture towards the pan and, on landing, fades it out and tints the oil with its
// colour. The callback checks its Refs again because the controller or the picture may be gone by
// then.
void CookingController::moveSpice(GameObject* picture, eng::Color colour, int shake) {
  if (!picture) return;
  picture->SetActive(true);
  eng::DOScale(*picture, 1, 0.2f);
  eng::Ref<CookingController> self(this);
  eng::Ref<GameObject> falling(picture);
  eng::DOMoveY(*picture, -2.36f, 0.35f).OnComplete([self, falling, colour, shake] {
    auto* me = self.get();
    if (!me) return;
    if (auto* sprite = falling ? falling->GetComponent<eng::SpriteRenderer>() : nullptr)
      eng::FadeTo(*sprite, 0, 0.2f);
    if (auto* layer = me->OliSpiceLayer.get()) eng::ColorTo(*layer, colour, 0.2f);
    auto* spice = me->SpiceBottle.get();
    if (!spice) return;
    // The first two shakes hand the bottle back for another go; the third ends the step, so the
    // bottle leaves.
    if (shake < 3) {
      showHint(spice, false);
      eng::SetTouchable(spice, true);
    } else {
      eng::DOMoveX(*spice, 19.66f, 0.3f);
    }
  });
}

// The last shake counts.
void CookingController::CheckSpieceLevel() {
  // Rewritten after each shake: with a wanted level of 2, the first shake stores 0, the second 1
  // and a third 0 again.
  PlayerPrefs::SetInt(pref_keys::SpieceOk, SpieceCounter == PlayerPrefs::GetInt(pref_keys::SpiceLevel) ? 1 : 0);
}

// Ends the spice step early, with the same exits that the third shake makes in spiceShaken() and
// moveSpice(). The result stored by the latest shake stands.
void CookingController::TickSpiceComplete() {
  PreSounds::Play(18);
  if (auto* panel = slideY(panelOf(SpiceBar.get()), 110, 0.3f)) panel->SetDelay(0.3f);
  slideX(TickBtn.get(), -246, 0.3f);
  if (auto* spice = SpiceBottle.get()) eng::DOMoveX(*spice, 19.66f, 0.3f);
  bringTray();
}

void CookingController::bringTray() {
  auto* tray = Tray.get();
  if (!tray) return;
  // The tray counts as arrived 0.8 seconds after the call, 0.2 of delay and 0.6 of slide.
  eng::DOLocalMoveX(*tray, 0.05f, 0.6f)
      .SetEase(eng::Ease::OutElastic)
      .SetDelay(0.2f)
      .OnComplete(later(&CookingController::trayArrived));
}

void CookingController::trayArrived() {
  // Nothing was gathered that could be shown: cook what there is rather than wait for ever.
  if (ItemSpawnerRec::Instance()->TotalCount == 0) {
    // The other way to the timer is foodLanded(), which needs a food to be tapped.
    startTimer();
    return;
  }
  showHint(Tray.get(), true);
}

void CookingController::tapFood(GameObject& food) {
  vibrate();
  PreSounds::Play(9);
  showHint(Tray.get(), false);
  ++countFood;
  // Keeps the same piece from being tapped, and so counted, twice.
  eng::SetTouchable(&food, false);
  // Leaves the tray but keeps its place in the world, so the food stays behind when startTimer()
  // sends the tray away.
  food.setParent(nullptr, true);
  MoveFood(food);
}

void CookingController::MoveFood(GameObject& food) {
  // Has to come before the DOMove() below, which it would otherwise stop.
  eng::DOKill(food);
  if (auto* pulse = food.GetComponent<UI_Scale>()) food.DestroyComponent(*pulse);
  food.setLocalScale({0.9f, 0.9f, 0.9f});
  TotalFood = ItemSpawnerRec::Instance()->TotalCount;
  eng::DOMove(food, GetRandomPostion(), 0.25f).OnComplete(later(&CookingController::foodLanded));
}

// A random spot within the Min and Max bounds spreads the foods over the pan instead of stacking
// them on one point.
eng::Vec3 CookingController::GetRandomPostion() const {
  return {Larkspur::PreAction::RandomFloat(MinX, MaxX), Larkspur::PreAction::RandomFloat(MinY, MaxY), 0};
}

void CookingController::foodLanded() {
  PreSounds::Play(28);
  // Foods land one after another; the test keeps a later landing from starting the frying sound
  // again while it plays.
  if (auto* frying = SceneSound(kFryingSound); frying && !frying->isPlaying()) PreSounds::Play(kFryingSound);
  if (countFood < TotalFood) return;
  startTimer();
}

// The level is reported as completed here, when the cooking begins, not when the timer has run
// out.
void CookingController::startTimer() {
  analytics().LevelCompleted(sceneName());
  eng::log::info("Competed");
  if (auto* tray = Tray.get()) eng::DOMoveX(*tray, 22.8f, 0.3f);
  StartCoroutine(cookFood());
}

// The timer panel comes down, the bar fills over five seconds, then the fire goes out and the
// way-out buttons rise.
eng::Sequence CookingController::cookFood() {
  if (!TimeBar) co_return;
  auto& timer = *TimeBar;
  // Empties the bar before its panel comes into view.
  timer.setValue(0);
  if (auto* panel = panelOf(&timer)) co_await eng::Finished(eng::AnchorYTo(*panel, -668, 0.3f));
  // This is the bar's range, not its time: the linear tween below covers 0 to 7 in 5 seconds, 1.4
  // units a second.
  timer.maxValue = 7;
  PreSounds::Play(20);
  timer.setValue(0);
  if (auto* steam = CookingParticles.get()) steam->Play();
  co_await eng::Finished(sliderTo(timer, 7, 5).SetEase(eng::Ease::Linear));
  PreSounds::Stop(20);
  slideY(panelOf(&timer), 140, 0.3f);
  if (auto* steam = CookingParticles.get()) steam->Stop();
  if (auto* fire = particlesFire.get()) fire->Stop();
  if (auto* control = Btns.get()) eng::DOLocalRotate(*control, {0, 0, 71.46f}, 0.12f);
  // If one button is missing, slideY() gives null for it and the other still rises.
  for (auto* button : {Btn_Replay.get(), Btn_Delever.get()})
    if (auto* slide = slideY(button, 400, 0.6f)) slide->SetEase(eng::Ease::OutElastic);
}

void CookingController::Delivery() { leave("5_Delivery Scene", false); }

// Cooks again with the same gathered foods; the new spice result replaces the old.
void CookingController::Rearange() { leave("4_Cook", true); }

// Both ways out end here; they differ in the scene to load and in whether a restart is reported.
void CookingController::leave(const char* scene, bool restart) {
  // Raised first, so the blocker is in place while the sounds fade and the next scene loads.
  if (auto* screen = UIController::instace.get(); screen && screen->UiBlocker) screen->UiBlocker->SetActive(true);
  PreSounds::Play(0);
  vibrate();
  // The fade's 0.6 seconds match the 0.6 handed to LoadSceneWithLoading() below. A sound that is
  // not there is passed over.
  for (int number : {kFlameSound, kFryingSound})
    if (auto* sound = SceneSound(number)) eng::VolumeTo(*sound, 0, 0.6f);
  if (restart) analytics().LevelRestarted(sceneName());
  StartCoroutine(Larkspur::PreAction::LoadSceneWithLoading(scene, 0.6f, sceneName()));
}
