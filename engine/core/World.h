// The running world: every game object, the scenes registered by name (one loaded at a time, the
// load completing at the end of the frame), objects kept across loads, the frame loop with its
// phases, the coroutine scheduler and the game clock.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/CurrentWorld.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

class RunContext;

// Order of one frame: EarlyUpdate hooks (input), posted actions, Start of new components, Update
// hooks then components' Update, PostUpdate (container ticks), coroutines, Tween, components'
// LateUpdate then LateUpdate hooks, Render, EndOfFrame (end-of-frame waits), then pending destroys
// and the pending scene load.
enum class FramePhase { EarlyUpdate, Update, PostUpdate, Tween, LateUpdate, Render, EndOfFrame };

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The current run's world (engine/core/RunContext.h): the newest one made in that run, which it
  // belongs to until it ends. Headers reach it through engine/core/CurrentWorld.h.
  static World& Get();
  static bool Exists();
  // Unique in the process, unlike the address a later world may reuse.
  uint64_t id() const { return id_; }

  Clock& clock() { return clock_; }

  GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
  // Destroyed at the end of the frame; the object and its children are gone after that.
  void Destroy(GameObject* go);
  void Destroy(Component* c);
  void DestroyImmediate(GameObject* go);
  void DontDestroyOnLoad(GameObject* go);
  std::vector<GameObject*> RootObjects() const;
  std::vector<GameObject*> AllObjects() const;
  GameObject* Find(const std::string& name) const;  // first active object with that name
  template <typename T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto* go : AllObjects()) {
      if (!includeInactive && !go->activeInHierarchy()) continue;
      for (auto& c : go->components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
    }
    return out;
  }
  template <typename T>
  T* FindObjectOfType(bool includeInactive = false) const {
    auto all = FindObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
  }

  using SceneBuilder = std::function<void()>;
  void RegisterScene(const std::string& name, SceneBuilder builder);
  bool HasScene(const std::string& name) const { return scenes_.count(name) > 0; }
  std::vector<std::string> SceneNames() const;
  // Replaces the open scene at the end of this frame. Returns false for an unknown name.
  bool LoadScene(const std::string& name);
  const std::string& activeSceneName() const { return activeScene_; }
  int activeSceneSerial() const { return activeSerial_; }
  bool IsLoadPending() const { return !pendingScene_.empty(); }
  bool IsBuildingScene() const { return building_; }

  // Raised before the open scene's objects are destroyed.
  Event<const std::string&> OnSceneUnloading;
  // Raised after the new scene was built, before its objects wake: containers install and inject here.
  Event<const std::string&> OnSceneBuilt;
  // Raised once the new scene's objects have woken: the scene is loaded.
  Event<const std::string&> OnSceneLoaded;
  Event<bool> OnApplicationPause;
  Event<> OnQuit;

  // Runs one frame that advances the clock by `dt` seconds.
  void Step(double dt);
  int AddFrameHook(FramePhase phase, std::function<void()> hook, int order = 0);
  void RemoveFrameHook(int id);

  void SetApplicationPause(bool paused);
  bool applicationPaused() const { return paused_; }
  // On (the default, for stepped clocks: headless runs and tests), each frame first waits for the
  // run's background jobs, so a job's result lands on the frame after it was handed off and runs
  // repeat exactly. A real-time loop turns it off and takes results whenever they come.
  void SetWaitForBackgroundJobs(bool wait) { waitForJobs_ = wait; }
  void Quit();

  // While deferred, new components wait to wake until the outermost EndDeferAwake: a builder
  // finishes a whole template and the container injects it before anything wakes.
  void BeginDeferAwake() { ++deferDepth_; }
  void EndDeferAwake();

  // Coroutine support for Component.
  CoroutineId StartCoroutine(Component* owner, Coroutine c);
  void StopCoroutine(CoroutineId id);
  void StopCoroutinesOf(const Component* owner);
  size_t RunningCoroutines() const { return coroutines_.size(); }

 private:
  friend class GameObject;
  friend class Component;
  struct Hook {
    int id;
    FramePhase phase;
    int order;
    std::function<void()> fn;
  };
  struct CoroutineRecord {
    CoroutineId id;
    const Component* owner;
    std::weak_ptr<void> life;
    Coroutine::Handle handle;
  };

  void RunHooks(FramePhase phase);
  void StartPending();
  void RunCoroutines(bool endOfFrame);
  bool Advance(CoroutineRecord& rec, bool endOfFrame, bool force);  // false when finished
  void ProcessDestroys();
  void CompleteSceneLoad();
  void DestroyNow(GameObject* go);
  void RegisterComponent(Component* c);
  void WakeComponent(Component* c);
  void OnObjectActiveChanged(GameObject* go, bool nowActive);

  RunContext* run_;  // the run this world belongs to
  uint64_t id_;
  Clock clock_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;  // creation order
  std::vector<Component*> pendingWake_;
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  std::map<std::string, SceneBuilder> scenes_;
  std::string activeScene_;
  std::string pendingScene_;
  int activeSerial_ = 0;
  int buildSerial_ = 0;
  int nextSerial_ = 1;
  bool building_ = false;
  int deferDepth_ = 0;
  uint64_t nextOrder_ = 1;
  std::vector<Hook> hooks_;
  int nextHookId_ = 1;
  std::vector<CoroutineRecord> coroutines_;
  CoroutineId nextCoroutineId_ = 1;
  bool paused_ = false;
  bool waitForJobs_ = true;
  bool needsCompaction_ = false;
  // Coroutines on the call stack: stopping one of these is deferred until it suspends.
  std::vector<std::pair<CoroutineId, const Component*>> runningStack_;
  std::vector<CoroutineId> stopRequested_;
  bool IsRunning(CoroutineId id) const;
};

}  // namespace engine
