// The CharacterInteraction scene's controller: counts the play cycle, builds the coloured
// character and its scene for the session's character and item, greets, and asks before the back
// key leaves for the character choice.
#pragma once
#include <functional>
#include <string>

#include "app/scenes/AbstractSceneController.h"

namespace Analytics {
class BaseEventsSender;
}
class CharacterInteractionCharacter;
class CharacterInteractionScene;
class SessionService;
class SoundManager;
namespace Common {
class PrefabsContainer;
}
namespace Common::Architecture {
class SavesService;
}
namespace engine {
class Transform;
}

class CharacterInteractionSceneController : public AbstractSceneController {
 public:
  static constexpr const char* kStartVoice = "v_CharacterInteraction.Start";
  static constexpr int kStartVoicePriority = 0;
  static constexpr const char* kDrawSceneSound = "s_Interaction.DrawScene";

  // Scene value: the parent of the character's scene.
  engine::Transform* _world = nullptr;

  void Inject(engine::di::Container& c) override;
  void Start() override;
  void BackButtonAction() override;
  std::function<void()> ExitAction() override;

  // Screen name reported to the funnel: CharacterInteraction_Gobbi_Item4.
  std::string FunnelScreenName() const;

  CharacterInteractionCharacter* Character() const { return _character; }
  CharacterInteractionScene* CurrentScene() const { return _currentScene; }

 private:
  Analytics::BaseEventsSender* _baseEventsSender = nullptr;
  void CountPlayCycle();

  engine::di::Container* _container = nullptr;
  SoundManager* _soundManager = nullptr;
  Common::Architecture::SavesService* _savesService = nullptr;
  SessionService* _sessionService = nullptr;
  Common::PrefabsContainer* _prefabsContainer = nullptr;
  CharacterInteractionCharacter* _character = nullptr;
  CharacterInteractionScene* _currentScene = nullptr;
};
