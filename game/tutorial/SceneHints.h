// The hints of the colouring and character-interaction scenes: the hand that traces the part being
// coloured, the tap hand that pulses without pause, and the drag of a faded copy of the character.
#pragma once
#include <vector>

#include "engine/tween/Tween.h"
#include "game/tutorial/TutorialObjects.h"
#include "game/tutorial/Tutors.h"

class SceneCameras;
class SessionService;

namespace GameMechanicsStorage::NewShapeColoring {
class PaintingQuad;
}

namespace Common::Tutorial {

// On the colouring scene controller's object: traces the current part's outline, closed.
class ColoringTutorial : public SwypeTutorialObject {
 public:
  static constexpr const char* kVoice1 = "v_Coloring.Tutorial_1";
  static constexpr const char* kVoice2 = "v_Coloring.Tutorial_2";

  void Inject(engine::di::Container& c) override;
  void Construct(SessionService* session, SceneCameras* cameras);
  void Start() override;
  // Also needs a current part with outline points and a camera zoom above 0.
  bool IsAvailable() const override;
  void ShowTutorial() override;
  // The main camera's zoom factor; 1 without cameras.
  float Zoom() const;

 private:
  SessionService* _sessionService = nullptr;
  SceneCameras* _sceneCameras = nullptr;
};

// The colouring scene's swipe hand: walks the whole path at one screen speed, whatever the zoom.
class ColoringSwypeTutor : public SwypeTutor {
 public:
  static constexpr float kSpeed = 15.5f;  // world units a second at zoom 1
  void Inject(engine::di::Container& c) override;
  void SetSceneCameras(SceneCameras* cameras) { _sceneCameras = cameras; }
  void Show(SwypeTutorialObjectSettings settings) override;
  // Seconds the hand takes along `path` at the current zoom.
  float TravelTime(const std::vector<engine::Vec3>& path) const;

 private:
  float Zoom() const;
  SceneCameras* _sceneCameras = nullptr;
};

// A tap hand that stays and pulses until hidden.
class NewTapTutor : public TapTutor {
 public:
  static constexpr float kFadeTime = 0.4f;
  static constexpr float kPulseTime = 0.4f;
  void Show(TapTutorialObjectSettings settings) override;
  void Hide() override;
};

// The copy the interaction hint drags: its sprites and its painted parts fade together.
class CharacterInteractionDragAndDropTutorialPhantom : public DragAndDropPhantom {
 public:
  static constexpr const char* kForceAlphaProperty = "_ForceAlphaValue";
  explicit CharacterInteractionDragAndDropTutorialPhantom(engine::GameObject* instance);
  void SetAlpha(float alpha, float time) override;
  size_t PaintingShapesCount() const { return _paintingShapes.size(); }

 private:
  std::vector<engine::Ref<GameMechanicsStorage::NewShapeColoring::PaintingQuad>> _paintingShapes;
};

// On the interaction scene's dragged character: a drag to the drop target, no voice, no shadow,
// shown and hidden by the character itself.
class CharacterInteractionDragAndDropTutorial : public DragAndDropObject {
 public:
  // Held back, the hint does not show though its idle time keeps counting: the dragged object
  // holds it back while a drop would play nothing.
  bool _heldBack = false;
  bool IsAvailable() const override { return !_heldBack && DragAndDropObject::IsAvailable(); }
  void ShowTutorial() override;
  DragAndDropPhantom* GetPhantom() override;
};

}  // namespace Common::Tutorial
