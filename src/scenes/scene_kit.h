#pragma once
// Building blocks shared by the scene builders, so every scene is put together the same way.
//
// World: the main camera shows 10.8 × 19.2 world units (1 unit = 100 px of the 1080 × 1920
// backgrounds), centred on the origin, y up. UI: one canvas per scene in reference pixels of
// 1080 × 1920, origin bottom-left, y up.
#include <array>
#include <string>

#include "engine/camera.h"
#include "engine/math.h"
#include "engine/particles.h"
#include "engine/object.h"
#include "engine/sprite.h"
#include "engine/touch_area.h"
#include "engine/ui.h"
#include "scenes/ui_tree.h"
#include "unlocks/outfit_table.h"

namespace scenes {

constexpr float kViewHalfHeight = 9.6f;
constexpr float kUnitsPerArtPixel = 0.01f;
// The least side of a touch area a young child's finger finds: 120 px of the 1080 × 1920
// design, in reference pixels and in world units. Smaller art gets a larger touch area.
constexpr float kFingerPixels = 120;
constexpr float kFingerUnits = kFingerPixels * kUnitsPerArtPixel;

// Sprite drawing orders. Pieces the game spawns at run time start at order 2, so the props
// they lie on stay below and the props that pass over them stay above.
namespace order {
constexpr int kBackground = -10;
constexpr int kUnderPieces = -5;
constexpr int kOverPieces = 20;
constexpr int kHint = 40;
}  // namespace order

// Every scene: its GameManager, its SoundManager with the game's sound list, and the
// background music (which keeps playing across scenes once started) and the voice that reads
// the lines aloud.
void addSceneServices();
// The analytics events of a scene the player plays in (the splash and the loading screen send none).
void addAnalyticsEvents();

eng::Camera& makeMainCamera();
// A background drawn over the whole view.
eng::SpriteRenderer& makeBackground(const std::string& sprite);

// World size of a picture of `artSize` pixels drawn `width` units wide (aspect kept).
eng::Vec2 sizeForWidth(eng::Vec2 artSize, float width);
eng::Vec2 sizeForHeight(eng::Vec2 artSize, float height);
// Local offset from a prop's centre of the point `artPoint` (pixels, y down, in a picture of
// `artSize` pixels) when the picture is drawn `drawnSize` world units large.
eng::Vec2 artPointOffset(eng::Vec2 artSize, eng::Vec2 artPoint, eng::Vec2 drawnSize);

// A world prop: a sprite with an optional touch area. Units are world units (1 = 100 px of
// the backgrounds), y up; `position` is local to `parent` when one is given.
struct PropDef {
  std::string name = {};
  std::string art = {};
  eng::Vec2 position = {};
  eng::Vec2 size = {1, 1};
  int order = 0;                      // sorting order, see namespace order
  eng::GameObject* parent = nullptr;
  eng::Vec2 touchBox = {};            // a box touch area of this size, when not zero
  float touchRadius = 0;              // a circle touch area of this radius, when above zero
  bool hidden = false;
};
eng::SpriteRenderer& makeProp(const PropDef& def);
// A pointing hand `width` world units wide whose fingertip touches `fingertip` (local to
// `parent` when given), drawn over the props.
eng::GameObject& makeHintHand(const std::string& name, eng::Vec2 fingertip, float width, eng::GameObject* parent,
                              bool hidden = false);
// The same hand showing a hold: it presses by `press` (local to `parent`), stays pressed while
// a ring grows round its fingertip, and lifts, over and over.
eng::GameObject& makeHoldHintHand(const std::string& name, eng::Vec2 fingertip, float width, eng::GameObject* parent,
                                  eng::Vec2 press);
// A world particle emitter at `at`.
eng::ParticleSystem& makeParticles(const std::string& name, eng::ParticleKind kind, eng::Vec3 at);
// A scroll view (ScrollDef) scrolls only when `needed`; until then it is a plain window: no mask
// cuts what hangs over its edge, and a press that moves a little still taps what it pressed.
void scrollOnlyWhen(eng::GameObject& view, bool needed);
// Touch areas for props the player touches, in the prop's own units.
eng::TouchArea& addTouchBox(eng::GameObject& object, eng::Vec2 size);

// The stall keeper with every option of dress, hair and hat drawn over it, option 1 of
// each shown (the dress-up manager of the scene shows the chosen ones).
inline constexpr int kDressUpOptions = content::kOptionsPerTab;
using LookOptions = std::array<eng::GameObject*, kDressUpOptions>;
struct Keeper {
  eng::GameObject& body;
  LookOptions dress, hair, hat;
};
Keeper makeKeeper(eng::Vec2 position, float height, int sortingOrder);
// A customer figure (customer_boy or customer_girl) with a happy face overlay named `faceName`.
eng::GameObject& makeCustomer(const std::string& name, const std::string& sprite, const std::string& faceName,
                              eng::Vec2 position, float height, int sortingOrder);

// The point of the canvas that shows world point `world` (for UI laid over world props).
UIPlace canvasPlaceOver(eng::Vec2 world, eng::Vec2 size);

eng::GameObject& makeCanvas();
// A star of a rating: "StarEmpty" with the full "Star" over it, shown when earned.
Node starSlot(std::string name, UIPlace place);

// The cash counter at the top left: "CashBar_Ui" holding a pill with the cash icon
// ("CashIcon") and the label "txCash" showing "0".
struct CashCounter {
  eng::GameObject& bar;
  eng::GameObject& icon;
  eng::Label& text;
};
CashCounter makeCashCounter(eng::GameObject& canvas);

}  // namespace scenes
