// One colour of the colouring scene's palette: selecting it tints the painting camera's brush,
// says the colour's name and lifts the button; the palette's radio group selects one at a time.
#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Vec3.h"
#include "engine/tween/Tween.h"
#include "game/tutorial/ITutorialObject.h"
#include "ui/radio/AbstractRadioButton.h"

namespace engine {
class GameObject;
class ParticleSystem;
class SpriteRenderer;
class Transform;
}  // namespace engine
namespace Common::Sounds {
class VoiceManager;
}
namespace Common::Tutorial {
class TapTutorialObject;
}

class ColoringSelectColorButton : public Common::Ui::AbstractRadioButton<engine::Color>,
                                  public Common::Tutorial::ITutorialObject {
 public:
  static constexpr const char* VOICE_TAG = "SelectColor";
  // Set at start and whenever a colour button is disabled: the next selection (the palette's
  // featured colour when it appears) stays silent.
  static inline bool FIRST_VOICE_IGNORE = true;
  static constexpr float kMoveTime = 0.3f;
  static constexpr float kTutorialShowDelay = 0.5f;

  // Template values; `_id` is the colour this button stands for.
  std::string _name;  // voice key of the colour's name
  engine::SpriteRenderer* _brushSprite = nullptr;
  engine::Vec3 _selectOffset{};
  Common::Tutorial::TapTutorialObject* _tutorialObject = nullptr;  // the tap hint on this button
  engine::GameObject* _activeStateObject = nullptr;
  engine::ParticleSystem* _tapEffect = nullptr;  // optional
  bool _isAvailable = false;                     // this button carries the palette's tap hint

  bool IsAvailable() const override { return _isAvailable; }
  engine::Transform* TutorialTarget() const override { return transform(); }
  const engine::Vec3& StartPos() const { return _startPos; }

  void Inject(engine::di::Container& c) override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  // The radio group's call: true when this button holds the selected colour.
  void SetState(bool state) override { state ? Select() : Deselect(); }
  virtual void Select();
  virtual void Deselect();
  void ActivateTutorial();

 private:
  void SetTutorialShown(bool shown);
  void MoveTo(engine::Vec3 local);

  Common::Sounds::VoiceManager* _voiceManager = nullptr;
  engine::Vec3 _startPos{};
  engine::tween::Tween _moveTween;
};
