// A character's button: in the character choice it plays its effect and, after a pause with input
// blocked, opens the colouring scene for that character; anywhere else (the interaction scene's
// next-character button) it opens it at once.
#pragma once
#include <string>

#include "app/session/CharacterID.h"
#include "engine/core/Event.h"
#include "engine/core/Vec3.h"
#include "game/tutorial/ITutorialObject.h"
#include "ui/buttons/LevelChangerButton.h"

class PopupManager;
class SessionService;
namespace Common::Sounds {
class VoiceManager;
}
namespace engine {
class Animator;
class ParticleSystem;
class Transform;
}  // namespace engine

class SelectCharacterColoringButton : public LevelChangerButton, public Common::Tutorial::ITutorialObject {
 public:
  // The pause between the press and the scene switch in the character choice.
  static constexpr float kTranslationDelay = 1.2f;
  static constexpr engine::Vec3 kParticlesLocalPosition{0, 0, 0.1f};
  static constexpr int kAppearVoicePriority = 11;

  CharacterID _character = CharacterID::None;
  engine::Animator* _animator = nullptr;              // optional
  std::string _appearVoice;                           // empty: the button has no voice
  engine::ParticleSystem* _particleSystem = nullptr;  // optional

  bool IsAvailable() const override { return true; }
  engine::Transform* TutorialTarget() const override { return transform(); }
  engine::Animator* Animator() const { return _animator; }

  SelectCharacterColoringButton() { _levelId = LevelId::Coloring; }

  void Inject(engine::di::Container& c) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void ButtonAction() override;

  void TranslationToColoring();
  void PlayAppearVoice();

  // The delayed switch is waiting, input blocked.
  bool IsWaiting() const { return _blocking; }

 private:
  SessionService* _sessionService = nullptr;
  Common::Sounds::VoiceManager* _voiceManager = nullptr;
  engine::Ref<PopupManager> _popupManager;
  bool _blocking = false;
};
