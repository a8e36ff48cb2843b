// The root component of every colourable character or item template: its name voice, its parts in
// colouring order and its animator, and the animation events ("StartColoring", "ShowHub",
// "TrickComplete", "PlaySFX") through which the animator drives the colouring scene.
#pragma once
#include <string>
#include <vector>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Component.h"

class LevelChanger;
class SoundManager;
class ColoringSceneController;

namespace engine {
class Animator;
class SpriteRenderer;
}  // namespace engine

namespace GameMechanicsStorage::NewShapeColoring {
class PaintingShapeController;
}

class ColoringItem : public engine::Component, public engine::AnimationEventReceiver {
 public:
  using PaintingShapeController = GameMechanicsStorage::NewShapeColoring::PaintingShapeController;

  // Sorting order of the always-on-top sprites in the colouring scene: above the part being coloured.
  static constexpr int kAlwaysOnTopSortingOrder = 2;

  // Template values.
  std::string _name;  // voice key of the name
  // Parts in colouring order; left empty, every part under the object in hierarchy order.
  std::vector<PaintingShapeController*> _paintings;
  // Left null, the object's own animator; it may have no controller.
  engine::Animator* _animator = nullptr;
  std::vector<engine::SpriteRenderer*> _alwaysOnTopSprites;

  engine::Animator* Animator() const { return _animator; }
  const std::string& Name() const { return _name; }
  const std::vector<PaintingShapeController*>& Paintings() const { return _paintings; }

  void Inject(engine::di::Container& c) override;
  void Awake() override;
  void Start() override;

  // Animation events. Outside the colouring scene the first three do nothing.
  void StartColoring();
  void ShowHub();
  void TrickComplete();
  void PlaySFX(const std::string& key);

  // Fills the empty `_paintings` and `_animator` from the object (also done when it wakes).
  void Validate();

 private:
  LevelChanger* _levelChanger = nullptr;
  SoundManager* _soundManager = nullptr;
  ColoringSceneController* _sceneController = nullptr;
};
