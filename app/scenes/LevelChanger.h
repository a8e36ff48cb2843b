// The one way to switch scenes: loads a level by id, optionally behind the load screen, drops
// requests while a switch runs, and announces the start and end of every switch.
#pragma once
#include "app/scenes/LevelId.h"
#include "app/scenes/LoadscreenManager.h"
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

  bool IsLoadingStarted = false;
  LevelId PreviousScene = LevelId::Logo;
  // The open scene's level; kNoLevel (with a log line) for a scene no level names.
  LevelId CurrentLevel() const;

  virtual void OnLevelLoaded(const std::string& sceneName);
  virtual void StartLoadLevel(LevelId level, bool withLoadScreen);
  virtual void LoadLevel(LevelId level);

 private:
  LoadscreenManager* _loadscreen = nullptr;
  engine::Ref<LoadscreenManager> _loadscreenRef;
  bool _hideOwedWithoutScreen = false;
  engine::EventHandle _loadedHandle = 0;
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
