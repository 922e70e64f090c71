#pragma once
// Pointer and keys. The backend (or a test, or the script runner) feeds raw events; they are
// queued and applied at the start of a frame, so the whole frame sees one state.
//
// Every queued event is applied in that frame: a press and a release queued together make
// both GetMouseButtonDown and GetMouseButtonUp true (GetMouseButton is then false), and the
// tap still reaches its target (down, then up). Only the primary pointer is fed and used.
#include <array>
#include <vector>

#include "engine/math.h"
#include "engine/ref.h"

namespace eng {

class Engine;
class GameObject;
class Component;

enum class Key { Escape, Q, C, X, L, Y, B, Space, Enter, Other };  // Escape is the device back key

// Q, C, X, L, Y and B give cash, open popups and set the time scale: tools for the developer,
// never for a child at a keyboard.
bool isDeveloperKey(Key key);
// Whether this build was made with developer keys (the FOODSTALL_DEVELOPER_KEYS option).
bool developerKeysBuilt();

struct PointerEvent {
  Vec2 screen;       // pixels, origin top-left, y down
  Vec3 world;        // through the main camera (zero when there is none)
  Vec2 screenDelta;  // since the previous event sent to the same target
};

// Who gets a press. UI targets get the events on their receiving components only; world
// targets on every enabled component. An empty object means nobody (a UI hit without a
// receiver swallows the press so the world beneath is not reached).
struct PointerTarget {
  Ref<GameObject> object;
  bool ui = false;
};

// The press rule: the first UI hit (topmost first) wins and goes to its nearest receiving
// ancestor-or-self (to nothing when it lies in a panel that is closing); with no UI hit, the
// topmost world touch area under the pointer: highest sortingOrder of the object's sprite (0
// without one), ties to the later object in tree order. Without a main camera there is no
// world target.
PointerTarget pickPointerTarget(Vec2 screen, const std::vector<GameObject*>& uiHits);

class Input {
 public:
  // Raw events from the backend.
  void pointerDown(Vec2 screen);
  void pointerMove(Vec2 screen);
  void pointerUp(Vec2 screen);
  // Mouse wheel notches: positive turns away from the player (towards earlier rows).
  void wheel(float notches);
  void keyDown(Key key);  // a down for a held key (auto-repeat) is not a new press
  void keyUp(Key key);

  // Pressed / held / released this frame; the primary pointer is button 0, others read false.
  // A press on a TouchShield (ui.h) and its release read false here; held stays true meanwhile.
  bool GetMouseButtonDown(int button) const { return button == 0 && pressed_ && !shielded_; }
  bool GetMouseButton(int button) const { return button == 0 && held_; }
  bool GetMouseButtonUp(int button) const { return button == 0 && released_ && !shielded_; }
  Vec2 mousePosition() const { return position_; }
  float wheelDelta() const { return wheel_; }  // notches this frame
  bool GetKeyDown(Key key) const { return keys_[index(key)].pressed; }
  bool GetKey(Key key) const { return keys_[index(key)].held; }
  bool GetKeyUp(Key key) const { return keys_[index(key)].released; }

  // Something to answer in the next frame: events waiting or just applied, or a pointer or key
  // held down (a hold is answered frame by frame).
  bool busy() const;

  // Device setting read by the backend; only the primary pointer drives the game either way.
  bool multiTouchEnabled = true;
  // While false, developer keys are dropped as they arrive and read as never pressed. Only a
  // development build starts with them; tests of what they do turn them on.
  bool developerKeys = developerKeysBuilt();

  // Frame hooks called by Engine::step.
  void beginFrame(Engine& engine);
  // Sends this frame's presses, releases and (each held frame after the press) one drag.
  void dispatchPointer(Engine& engine);
  // The query flags stay readable until the next beginFrame.
  void endFrame();

 private:
  enum class PointerKind { Down, Move, Up };  // framePointer_ keeps only Down and Up
  struct PointerRaw {
    PointerKind kind;
    Vec2 screen;
  };
  struct KeyRaw {
    Key key;
    bool down;
  };
  struct KeyState {
    bool held = false, pressed = false, released = false;
  };
  // How far a press moves (share of the screen's long side) before it counts as a drag.
  static constexpr float kDragThreshold = 0.012f;
  static constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Other) + 1;
  static std::size_t index(Key key) { return static_cast<std::size_t>(key); }

  void send(void (Component::*handler)(const PointerEvent&), Vec2 screen);
  // Once a UI press moves far enough, an ancestor that captures drags takes it over.
  void handOverDrag();

  std::vector<PointerRaw> queuedPointer_;
  float queuedWheel_ = 0, wheel_ = 0;
  std::vector<KeyRaw> queuedKeys_;
  std::vector<PointerRaw> framePointer_;  // this frame's effective transitions, in order
  bool held_ = false, pressed_ = false, released_ = false;
  bool shielded_ = false;  // this frame's press or release belongs to a TouchShield
  Vec2 position_{};
  std::array<KeyState, kKeyCount> keys_{};

  // Dispatch state: the target of the current press and the last position sent to it.
  PointerTarget target_;
  bool targetHeld_ = false;
  Vec2 lastSent_{};
  Vec2 pressedAt_{};
  Vec2 screenSize_{};
  bool handedOver_ = false;
};

}  // namespace eng
