#include "app/scenes/LevelChanger.h"

#include "app/scenes/ScenePreload.h"
#include "engine/core/FrameReport.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

LevelChanger::LevelChanger(engine::di::Container& c) : _container(&c) {
  _loadscreen = c.TryResolve<LoadscreenManager>();
  _loadscreenRef = _loadscreen;
  _loadedHandle = engine::World::Get().OnSceneLoaded.Add([this](const std::string& name) { OnLevelLoaded(name); });
}

LevelChanger::~LevelChanger() {
  StopWaiting();
  if (engine::World::Exists()) engine::World::Get().OnSceneLoaded.Remove(_loadedHandle);
}

void LevelChanger::StopWaiting() {
  if (_waitHook != 0 && engine::World::Exists()) engine::World::Get().RemoveFrameHook(_waitHook);
  _waitHook = 0;
}

void LevelChanger::LoadWhenReady(LevelId level) {
  engine::BackgroundJobs& jobs = engine::BackgroundJobs::Current();
  bool ready = false;
  {
    // In a run that waits for results this is where the wait falls.
    engine::FrameReport::Scope work("preload wait", LevelName(level));
    ready = _preload.Ready(jobs);
  }
  if (ready) {
    LoadLevel(level);
    return;
  }
  // Asked again each frame; the frames in between draw the load screen or the scene being left.
  _waitHook = engine::World::Get().AddFrameHook(engine::FramePhase::Update, [this, level] {
    if (!_preload.Ready(engine::BackgroundJobs::Current())) return;
    StopWaiting();
    LoadLevel(level);
  });
}

LevelId LevelChanger::CurrentLevel() const {
  const std::string& name = engine::World::Get().activeSceneName();
  if (auto id = ParseLevelId(name)) return *id;
  engine::Log::Warning("LevelChanger: scene '" + name + "' is no level");
  return kNoLevel;
}

void LevelChanger::StartLoadLevel(LevelId level, bool withLoadScreen) {
  if (IsLoadingStarted) return;
  IsLoadingStarted = true;
  _preload = {};
  {
    engine::FrameReport::Scope work("preload start", LevelName(level));
    OnPreload.Invoke(level, _preload);
    if (_container) ScenePreload::Collect(level, *_container, _preload);
  }
  if (withLoadScreen) {
    OnLoadScreenShow.Invoke();
    if (LoadscreenManager* screen = Loadscreen()) {
      screen->Show(level, [this, level] { LoadWhenReady(level); });
      return;
    }
    // Nobody would hide a screen that was never bound; listeners still get their hide.
    _hideOwedWithoutScreen = true;
  }
  LoadWhenReady(level);
}

void LevelChanger::LoadLevel(LevelId level) {
  PreviousScene = CurrentLevel();
  OnStartLoad.Invoke(level);
  if (engine::World::Get().LoadScene(LevelName(level))) return;
  // A level without a scene must not leave the app stuck mid-switch behind its load screen.
  engine::Log::Error(std::string("LevelChanger: level ") + LevelName(level) + " has no scene; staying here");
  IsLoadingStarted = false;
  LoadscreenManager* screen = Loadscreen();
  if (screen && screen->IsLoadScreenShowed()) screen->Hide([this] { OnLoadScreenHide.Invoke(); });
  if (_hideOwedWithoutScreen) {
    _hideOwedWithoutScreen = false;
    OnLoadScreenHide.Invoke();
  }
}

void LevelChanger::OnLevelLoaded(const std::string&) {
  IsLoadingStarted = false;
  LoadscreenManager* screen = Loadscreen();
  if (screen && screen->IsLoadScreenShowed()) screen->Hide([this] { OnLoadScreenHide.Invoke(); });
  OnEndLoad.Invoke(CurrentLevel());
  if (_hideOwedWithoutScreen) {
    _hideOwedWithoutScreen = false;
    OnLoadScreenHide.Invoke();
  }
}
