/*
 * Awake completes the template's lists and ties four named animation events to methods. Three of
 * them go on to the scene controller, so the animator's clips decide when colouring starts, the
 * hub appears and a trick ends. The fourth plays a sound by the key the event carries.
 */
#include "game/coloring/ColoringItem.h"

#include "app/scenes/LevelChanger.h"
#include "app/sound/SoundManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "game/coloring/ColoringSceneController.h"
#include "game/painting/PaintingShapeController.h"

void ColoringItem::Inject(engine::di::Container& c) {
  _levelChanger = c.TryResolve<LevelChanger>();
  _soundManager = c.TryResolve<SoundManager>();
  _sceneController = c.TryResolve<ColoringSceneController>();
}

void ColoringItem::Awake() {
  Validate();
  OnAnimationEvent("StartColoring", [this](const engine::AnimationEvent&) { StartColoring(); });
  OnAnimationEvent("ShowHub", [this](const engine::AnimationEvent&) { ShowHub(); });
  OnAnimationEvent("TrickComplete", [this](const engine::AnimationEvent&) { TrickComplete(); });
  OnAnimationEvent("PlaySFX", [this](const engine::AnimationEvent& e) { PlaySFX(e.stringParameter); });
}

void ColoringItem::Validate() {
  if (_paintings.empty()) _paintings = gameObject()->GetComponentsInChildren<PaintingShapeController>(true);
  // The scene controller walks this list without null checks, so gaps must go before it does.
  // Later parts move down: with the second of three missing, the others become 0 and 1.
  const auto missing = std::erase(_paintings, nullptr);
  if (missing > 0)
    engine::Log::Error("ColoringItem '" + gameObject()->name() + "': " + std::to_string(missing) +
                       " of its parts are missing; the others are coloured");
  if (!_animator) _animator = gameObject()->GetComponent<engine::Animator>();
}

void ColoringItem::Start() {
  if (!_sceneController) return;
  for (engine::SpriteRenderer* sprite : _alwaysOnTopSprites)
    if (sprite) sprite->sortingOrder = kAlwaysOnTopSortingOrder;
}

void ColoringItem::StartColoring() {
  if (_sceneController) _sceneController->StartColoring();
}

void ColoringItem::ShowHub() {
  if (_sceneController) _sceneController->ShowHub();
}

void ColoringItem::TrickComplete() {
  // No particles here: CurrentPaintingComplete already played them before the trick began.
  if (_sceneController) _sceneController->GoToNextColoring(false, false);
}

void ColoringItem::PlaySFX(const std::string& key) {
  if (!_soundManager || _soundManager->IsPlayed(key)) return;
  _soundManager->PlaySfx(key);
}
