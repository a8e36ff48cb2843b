// Buttons that switch scenes: to a set level, or reloading the open one.
#pragma once
#include "app/scenes/AbstractSceneController.h"
#include "app/scenes/LevelChanger.h"
#include "ui/buttons/AbstractButton.h"

class LevelChangerButton : public AbstractButton {
 public:
  LevelId _levelId = LevelId::Logo;
  bool _withLoadScreen = true;

  LevelId GetLevelId() const { return _levelId; }
  void Inject(engine::di::Container& c) override;
  void ButtonAction() override { LoadLevel(); }
  virtual void LoadLevel();

 protected:
  LevelChanger* _levelCanger = nullptr;
};

class LevelChangerReloadSceneButton : public AbstractButton {
 public:
  bool _withLoadScreen = true;
  void Inject(engine::di::Container& c) override;
  void ButtonAction() override;

 protected:
  LevelChanger* _levelCanger = nullptr;
};

// The on-screen back button: forwards to the scene controller.
class BackButton : public AbstractButton {
 public:
  void Inject(engine::di::Container& c) override;
  void ButtonAction() override;

 protected:
  AbstractSceneController* _sceneController = nullptr;
};
