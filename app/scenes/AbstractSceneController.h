// Base of every scene's controller: the scene's logic and its reaction to "back".
#pragma once
#include <functional>

#include "app/scenes/LevelChanger.h"
#include "engine/core/Component.h"

class PopupManager;
namespace Common::Sounds {
class VoiceManager;
}
namespace Common::Debug {
class IDebugGameActions;
}

class AbstractSceneController : public engine::Component {
 public:
  void Inject(engine::di::Container& c) override;
  virtual void BackButtonAction() {}
  // Where "yes" on the exit question leads; empty where the scene has no exit.
  virtual std::function<void()> ExitAction() { return {}; }

 protected:
  LevelChanger* _levelChanger = nullptr;
  PopupManager* _popupManager = nullptr;
  Common::Sounds::VoiceManager* _voiceManager = nullptr;
  // The debug panel's strip; none where no panel is installed.
  Common::Debug::IDebugGameActions* _debugPanel = nullptr;
};
