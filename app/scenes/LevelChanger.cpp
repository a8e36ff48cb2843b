#include "app/scenes/LevelChanger.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

LevelChanger::LevelChanger(engine::di::Container& c) {
  _loadscreen = c.TryResolve<LoadscreenManager>();
  _loadscreenRef = _loadscreen;
  _loadedHandle = engine::World::Get().OnSceneLoaded.Add([this](const std::string& name) { OnLevelLoaded(name); });
}

LevelChanger::~LevelChanger() {
  if (engine::World::Exists()) engine::World::Get().OnSceneLoaded.Remove(_loadedHandle);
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
  if (withLoadScreen) {
    OnLoadScreenShow.Invoke();
    if (LoadscreenManager* screen = Loadscreen()) {
      screen->Show(level, [this, level] { LoadLevel(level); });
      return;
    }
    // Nobody would hide a screen that was never bound; listeners still get their hide.
    _hideOwedWithoutScreen = true;
  }
  LoadLevel(level);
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
