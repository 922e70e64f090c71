#pragma once
// The toolkit's static helpers: random draws with memories, timed callbacks, pointer picking,
// camera moves, popups with pause, blinking and pulsing, and a few application shortcuts.
// It can sit on an object as a component, but every operation is static.
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/sequence.h"
#include "toolkit/callback.h"

namespace eng {
class Camera;
class Image;
class ParticleSystem;
class SpriteRenderer;
}  // namespace eng

namespace Larkspur {

// Every number drawn through this memory, in draw order; never cleared.
struct RandomNumberHelperUnique {
  std::vector<int> TempNoList;
};

// The last number drawn through this memory; -1 until the first draw.
struct RandomNumberHelperNonRepeating {
  int PreviousNumber = -1;
};

class PreAction : public eng::Component {
 public:
  // Random-number memories, addressed by position; they live for the whole run.
  static inline std::vector<RandomNumberHelperUnique> HelperUnique;
  static inline std::vector<RandomNumberHelperNonRepeating> HelperNonRepeating;

  // Random numbers from the shared generator.
  static int Random(int min, int max);               // max exclusive
  static float RandomFloat(float min, float max);    // both ends inclusive
  static int RandomNonRepeating(int min, int max, int listNumber);
  static int RandomUniquePlusNonRepeating(int min, int max, int listNumber);
  static void SetElementsOfRandomBunbers();
  static eng::Vec3 FloatToVector3(float value);

  // Timed callbacks: nothing happens until the caller starts the sequence.
  static eng::Sequence SequenceNoRealTime(float time, Callback BeforeWait, Callback AfterWait);
  static eng::Sequence SequenceRealTime(float time, Callback BeforeWait, Callback AfterWait);
  static eng::Sequence SequenceInvokeMathod(float time, Callback AfterWait);

  // Pointer and picking. Layer masks are bit masks of object layers.
  static eng::Vec2 CameraPostionVector2();
  static eng::Vec3 CameraPostionVector3();
  static bool IsPointerOverUIObject();
  static eng::GameObject* Raycast2DSelectTopElement(int clickableLayers);
  static eng::GameObject* Raycast2DPickItem(int ItemMask);

  // Camera.
  static eng::Camera* GetCamera();
  static void CameraZoom(float zoomvalue, float time);
  static void ShakeCameraPostion(float time, float Intensity, bool Allowrest);
  static void ShakeCameraRotation(float time, float Intensity, bool Allowrest);
  static void ShakePopupPostion(eng::GameObject& gbj, float time, float Intensity);

  // Popups, application, particles, network, destruction, music.
  static void Open(eng::GameObject& popup);
  static void Close(eng::GameObject& popup);
  static void Quit();
  static void PlayParticlesAt(eng::ParticleSystem& particles, eng::Vec3 pos);
  static bool CheckNetWork();
  static void DestoryItem(eng::GameObject* obj);
  static void SwitchMusic(int ClipNo);

  // Blinking: the alpha of a sprite or a UI image.
  static void SingleBlinkSpr(eng::SpriteRenderer& RenSprite, float Sec, float FadeIn, float FadeOut, bool StrongFade,
                             bool DealtaTimeScale, Callback action);
  static void SingleBlinkImg(eng::Image& RenImage, float Sec, float FadeIn, float FadeOut, bool StrongFade,
                             bool DealtaTimeScale, Callback action);
  static void BlinkLoopSpr(eng::SpriteRenderer& RenSprite, float Sec, float maxfade, bool DealtaTimeScale);
  static void BlinkLoopImag(eng::Image& RenImage, float Sec, float maxfade, bool DealtaTimeScale);
  static void BlinkStopSpr(eng::SpriteRenderer& RenSprite, float fade);
  static void BlinkStopImg(eng::Image& RenImage, float fade);

  // Pulsing: the uniform scale of an object.
  static void LoopItem(eng::GameObject& item);
  static void UnLoopItem(eng::GameObject& item);
  static void ShortScale(eng::GameObject& item, Callback ac);
  static void LongScale(eng::GameObject& item, Callback ac);

  // Scene changes, through the loading screen's request (the pause rule is GameManager's).
  static eng::Sequence LoadSceneWithLoading(std::string SceneName, float time, std::string CurrentSceneName);
  static eng::Sequence LoadScenenoLoading(std::string SceneName, float time);
  static void LoadScene(int i);
};

}  // namespace Larkspur
