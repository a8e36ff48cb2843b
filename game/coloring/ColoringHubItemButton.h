// One item on a character's hub: pressing it blocks input, plays its effect and, after a pause,
// reopens the colouring scene for that item.
#pragma once
#include "app/session/ItemId.h"
#include "engine/core/Event.h"
#include "game/tutorial/ITutorialObject.h"
#include "ui/buttons/LevelChangerButton.h"

class SessionService;
class PopupManager;

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

class ColoringHubItemButton : public LevelChangerButton, public Common::Tutorial::ITutorialObject {
 public:
  // The pause between the press and the scene switch.
  static constexpr float kTranslationDelay = 1.7f;
  static constexpr engine::Vec3 kParticlesLocalPosition{0, 0, -0.1f};

  ItemId _itemId = ItemId::Item1;
  engine::ParticleSystem* _particleSystem = nullptr;  // optional

  bool IsAvailable() const override { return true; }
  engine::Transform* TutorialTarget() const override { return transform(); }

  ColoringHubItemButton() { _levelId = LevelId::Coloring; }

  void Inject(engine::di::Container& c) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void ButtonAction() override { StartColoringItem(); }

  void StartColoringItem();
  void TranslationToColoring();

 private:
  SessionService* _sessionService = nullptr;
  engine::Ref<PopupManager> _popupManager;
  bool _blocking = false;
};
