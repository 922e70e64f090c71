#pragma once
// The cooking scene's fixed run of touches: the stove knob, the oil bottle held to pour, one to
// three spice shakes, the foods tapped into the pan, then the cooking timer and the way out
// (deliver or cook again).
#include <functional>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/sequence.h"

namespace eng {
class ParticleSystem;
class RectTransform;
class Slider;
class SpriteRenderer;
}  // namespace eng

class CookingController : public eng::Component {
 public:
  eng::Ref<eng::ParticleSystem> particlesFire;     // under the pan
  eng::Ref<eng::ParticleSystem> CookingParticles;  // steam while cooking

  eng::Ref<eng::GameObject> OilBottle;       // "Glass Bottle Oil"; first child = its hint
  eng::Ref<eng::GameObject> OilLayerBottle;  // the stream, scaled vertically 0..1
  eng::Ref<eng::SpriteRenderer> OilinBottle;  // the oil inside the bottle
  eng::Ref<eng::GameObject> OilLayerInPan;   // grows to 1 as the oil is poured
  eng::Ref<eng::GameObject> Btns;            // the stove control, turned off at the end

  eng::Ref<eng::GameObject> SpiceBottle;  // "Spiece Bottle"; first child = its hint
  int SpieceCounter = 0;
  eng::Color color_Spice1, color_Spice2, color_Spice3;  // the oil's tint after each shake
  eng::Ref<eng::GameObject> Spice1, Spice2, Spice3;  // the falling spice of each shake
  eng::Ref<eng::Slider> SpiceBar;                    // shakes 0..3, on a sliding panel
  eng::Ref<eng::SpriteRenderer> OliSpiceLayer;       // tinted by the shakes
  eng::Ref<eng::RectTransform> TickBtn;              // confirms the spices

  eng::Ref<eng::GameObject> Tray;  // the food row; first child = its hint
  int countFood = 0;               // pieces in the pan
  int TotalFood = 0;               // pieces on the tray
  eng::Ref<eng::GameObject> HitObject;  // the oil bottle while it is held

  float MinX = -2.4f, MaxX = 2.48f, MinY = -5.03f, MaxY = -2.57f;  // where pieces land in the pan
  eng::Ref<eng::Slider> TimeBar;  // the cooking timer, on a sliding panel
  eng::Ref<eng::RectTransform> Btn_Replay, Btn_Delever;

  void Start() override;
  void Update() override;

  // Buttons.
  void Delivery();
  void Rearange();
  void TickSpiceComplete();

  void CheckSpieceLevel();
  void MoveFood(eng::GameObject& food);
  void MoveSpice1();
  void MoveSpice2();
  void MoveSpice3();
  eng::Vec3 GetRandomPostion() const;

 private:
  void pressed(eng::GameObject& hit);
  void turnKnob(eng::GameObject& knob);
  // A tween completion that runs `step` while this controller lives.
  std::function<void()> later(void (CookingController::*step)());
  void pourOil();
  eng::Sequence pour();
  void oilFull();
  void stopStream();
  void spiceArrived();
  void releaseOil();
  void shakeSpice();
  void spiceShaken();
  void moveSpice(eng::GameObject* picture, eng::Color colour, int shake);
  void bringTray();
  void trayArrived();
  void tapFood(eng::GameObject& food);
  void foodLanded();
  void startTimer();
  eng::Sequence cookFood();
  void leave(const char* scene, bool restart);
};
