// The one way to switch scenes: loads a level by id, optionally behind the load screen, drops
// requests while a switch runs, and announces the start and end of every switch. A switch first
// has the next level's assets decoded off the main thread (OnPreload and ScenePreload) and builds
// the scene once they are ready, so neither the load screen nor the scene being left stalls.
#pragma once
#include "app/scenes/LevelId.h"
#include "app/scenes/LoadscreenManager.h"
#include "engine/core/BackgroundJobs.h"
#include "engine/core/Event.h"
#include "engine/di/Container.h"

class LevelChanger {
 public:
  explicit LevelChanger(engine::di::Container& c);
  virtual ~LevelChanger();
  LevelChanger(const LevelChanger&) = delete;
  LevelChanger& operator=(const LevelChanger&) = delete;

  engine::Event<LevelId> OnStartLoad;
  engine::Event<LevelId> OnEndLoad;
  engine::Event<> OnLoadScreenHide;
  engine::Event<> OnLoadScreenShow;
  // A switch to the level starts: add the decode jobs the level needs to the batch.
  engine::Event<LevelId, engine::JobBatch&> OnPreload;

  bool IsLoadingStarted = false;
  LevelId PreviousScene = LevelId::Logo;
  // The open scene's level; kNoLevel (with a log line) for a scene no level names.
  LevelId CurrentLevel() const;

  virtual void OnLevelLoaded(const std::string& sceneName);
  virtual void StartLoadLevel(LevelId level, bool withLoadScreen);
  virtual void LoadLevel(LevelId level);
  // Whether a switch is waiting for its assets.
  bool IsPreloading() const { return _waitHook != 0; }

 private:
  LoadscreenManager* _loadscreen = nullptr;
  engine::Ref<LoadscreenManager> _loadscreenRef;
  bool _hideOwedWithoutScreen = false;
  engine::EventHandle _loadedHandle = 0;
  engine::di::Container* _container = nullptr;
  engine::JobBatch _preload;
  int _waitHook = 0;  // the frame hook that loads the level once its assets are ready
  void LoadWhenReady(LevelId level);
  void StopWaiting();
  LoadscreenManager* Loadscreen() const { return _loadscreenRef.get(); }
};

// Binds LevelChanger and, when a template is given, the load screen of type T made from it.
namespace LevelChangerInstaller {

template <typename T>
void Install(engine::di::Container& c, const engine::Prefab& loadscreenTemplate) {
  c.Bind<LevelChanger>();
  if (loadscreenTemplate.IsSet())
    c.BindAs<T, LoadscreenManager, T>().FromComponentInNewPrefab(loadscreenTemplate).NonLazy();
}

}  // namespace LevelChangerInstaller
