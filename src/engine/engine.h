#pragma once
// The engine: one frame loop that drives components, timed sequences, delayed calls, tweens,
// input and the other modules, and the ordered scene list with deferred loads.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/sequence.h"
#include "engine/time.h"

namespace eng {

class TweenManager;
class Input;
class AudioSystem;
class ObjectIndex;

struct SceneEntry {
  std::string name;
  std::function<void()> build;  // creates the scene's objects
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine of this process (the most recently constructed live one).
  static Engine& current();
  static bool exists();

  // One frame of `realDelta` real seconds.
  void step(float realDelta);
  // Real seconds the engine can be left without a frame: 0 while anything moves (a tween, a
  // moving component, input, a wait for the next frame) or a change is still settling, and
  // infinity when nothing waits at all; otherwise until the next timed wait, delayed call or
  // end of a sound is due. A window on a still screen sleeps that long.
  double stillFor() const;
  // Lets real seconds pass in which no frame ran (a window asleep): the clocks, timed waits,
  // delayed calls and sounds move on by them, nothing else runs.
  void passStill(double realSeconds);
  // Called between the update phase and the end of the frame (the backend draws here).
  std::function<void()> onRender;

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  TweenManager& tweens() { return *tweens_; }
  Input& input() { return *input_; }
  AudioSystem& audio() { return *audio_; }

  // Screen size in pixels (set by the backend).
  Vec2 screenSize{1080, 1920};

  // Scenes: registered in list order; position 0 is opened first.
  void registerScene(std::string name, std::function<void()> build);
  const std::vector<SceneEntry>& scenes() const { return scenes_; }
  // Deferred to the end of the frame. Unknown names and positions log an error and do nothing.
  void LoadScene(std::string_view name);
  void LoadScene(int position);
  // Builds a scene now (used once at start-up, before the first frame).
  void LoadSceneNow(int position);
  int activeSceneIndex() const { return activeScene_; }
  std::string activeSceneName() const;
  bool loadPending() const { return pendingLoad_.has_value(); }
  // The scene about to be loaded (-1: none), so the backend can get its art ready in the
  // frames before it: the next scene while a loading screen fills its bar, the loading screen
  // itself while a scene waits to leave. Unknown names and positions are ignored; every scene
  // load clears it.
  void expectScene(std::string_view name);
  void expectScene(int position);
  int expectedScene() const { return expectedScene_; }
  // Called after every scene load with the new scene's position and name.
  std::function<void(int, const std::string&)> onSceneLoaded;

  // Objects: the active scene's roots, then the objects that survive loads.
  const std::vector<std::shared_ptr<GameObject>>& sceneRoots() const { return sceneRoots_; }
  const std::vector<std::shared_ptr<GameObject>>& survivorRoots() const { return survivorRoots_; }
  void forEachObject(const std::function<void(GameObject&)>& visit, bool includeHidden = false) const;
  // By name, for scripts and tests (the game keeps what it builds): the first in tree order,
  // through an index.
  GameObject* Find(std::string_view name) const;  // active objects only
  GameObject* FindIncludingHidden(std::string_view name) const;
  std::vector<GameObject*> FindWithTag(std::string_view tag) const;
  // Components of active objects, in tree order. The classes the engine's systems drive come
  // from their list; others (and hidden ones) are looked for through the tree.
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeHidden = false) const {
    std::vector<T*> found;
    if constexpr (requires { typename T::Listed; }) {
      if (std::is_same_v<typename T::Listed, T> && static_cast<std::size_t>(T::kListedAs) < kComponentListCount &&
          !includeHidden) {
        for (Component* c : listed(T::kListedAs)) found.push_back(static_cast<T*>(c));
        return found;
      }
    }
    for (auto* roots : {&sceneRoots_, &survivorRoots_})
      for (auto& root : *roots) root->template collectComponentsInChildren<T>(found, includeHidden);
    return found;
  }
  // The components of active objects on one of the engine's lists, in tree order.
  const std::vector<Component*>& listed(ComponentList list) const;
  template <class T>
  T* FindObjectOfType() const {
    auto all = FindObjectsOfType<T>();
    return all.empty() ? nullptr : all.front();
  }

  // Internal hooks used by GameObject and Component.
  void addRoot(std::shared_ptr<GameObject> object);
  void objectCreated(GameObject& object);
  void objectRenamed(GameObject& object, std::string_view previous);
  void objectGone(GameObject& object);
  void componentGone(Component& component);
  void treeChanged();
  void removeRoot(GameObject& object);
  void moveToSurvivors(GameObject& object);
  void scheduleDestroy(GameObject& object);
  void scheduleDestroy(Component& component);
  void componentAttached(Component& component);
  void objectActivated(GameObject& object);
  void objectDeactivated(GameObject& object);
  void startSequence(Component& owner, Sequence sequence);
  void stopSequences(const Component& owner);
  // For WaitKind::Signal: resumes (or ends) the running sequence `id` if it still waits for
  // `token`; a sequence that is gone, hidden or waiting for something else is left alone.
  void resumeSignalled(const void* id, unsigned long token);
  void endSignalled(const void* id, unsigned long token);
  void scheduleInvoke(Component& owner, std::string name, float delay);
  void cancelInvoke(const Component& owner, std::string_view name);
  bool isInvoking(const Component& owner, std::string_view name) const;
  bool building() const { return building_; }

 private:
  struct RunningSequence {
    Ref<Component> owner;
    Sequence sequence;
    long startedFrame = 0;
  };
  struct PendingInvoke {
    Ref<Component> owner;
    std::string name;
    float remaining;
  };

  void runFrame(float realDelta);
  void runStarts();
  void runUpdates();
  void runSequences(bool endOfFrame);
  RunningSequence* signalled(const void* id, unsigned long token);
  void runInvokes();
  void flushDestroys();
  void applyPendingLoad();
  void buildScene(int position);
  void wake(GameObject& object);
  void destroyNow(GameObject& object);
  void destroyComponentNow(Component& component);
  // Ends the component's sequences and tells it it is no longer enabled.
  void switchOff(Component& component);
  void markDestroyed(GameObject& object);
  // The list's members now, held for the phase: what a phase changes shows in the next one.
  std::vector<std::shared_ptr<Component>> snapshot(ComponentList list) const;

  Time time_;
  std::unique_ptr<TweenManager> tweens_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<AudioSystem> audio_;
  std::vector<SceneEntry> scenes_;
  int activeScene_ = -1;
  std::optional<int> pendingLoad_;
  int expectedScene_ = -1;
  bool building_ = false;
  std::vector<std::shared_ptr<GameObject>> sceneRoots_;
  std::vector<std::shared_ptr<GameObject>> survivorRoots_;
  std::unique_ptr<ObjectIndex> index_;  // reads the two root lists above
  std::uint64_t attached_ = 0;          // components attached so far, for their order on an object
  std::vector<Ref<GameObject>> pendingDestroys_;
  std::vector<Ref<Component>> pendingComponentDestroys_;
  std::vector<RunningSequence> sequences_;
  std::vector<PendingInvoke> invokes_;
  // Counts what a frame did (an object made, shown, hidden or destroyed, a start, a sequence
  // resumed, a delayed call, a scene load), so a frame that did none of it is quiet.
  std::uint64_t changes_ = 0;
  int quietFrames_ = 0;
  Engine* previous_ = nullptr;
};

}  // namespace eng
