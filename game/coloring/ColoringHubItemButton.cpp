/*
 * A press runs in two halves joined by a delayed call. StartColoringItem blocks input and starts
 * the optional effect; TranslationToColoring then stores the choice in the session, unblocks input
 * and loads the level. `_blocking` is true only between the two, which is how OnDestroy knows
 * whether a block is still to be lifted.
 */
#include "game/coloring/ColoringHubItemButton.h"

#include "app/input/InputBlockManager.h"
#include "app/session/SessionService.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "ui/popups/PopupManager.h"

void ColoringHubItemButton::Inject(engine::di::Container& c) {
  LevelChangerButton::Inject(c);
  _sessionService = c.TryResolve<SessionService>();
  _popupManager = c.TryResolve<PopupManager>();
}

void ColoringHubItemButton::OnEnable() {
  LevelChangerButton::OnEnable();
  if (PopupManager* popups = _popupManager.get())
    popups->OnPopupShow.Add([this](PopupId) { OnTutorAction.Invoke(); }, this);
}

void ColoringHubItemButton::OnDisable() {
  LevelChangerButton::OnDisable();
  if (PopupManager* popups = _popupManager.get()) popups->OnPopupShow.RemoveOwner(this);
}

void ColoringHubItemButton::OnDestroy() {
  // A button gone before its switch must not leave the whole app without input.
  if (_blocking) InputBlockManager::SetInputState(this, true);
}

void ColoringHubItemButton::StartColoringItem() {
  _blocking = true;
  InputBlockManager::SetInputState(this, false);
  engine::tween::DelayedCall(kTranslationDelay, [this] { TranslationToColoring(); }).SetTarget(this);
  if (_particleSystem) {
    _particleSystem->transform()->SetParent(transform(), false);
    _particleSystem->transform()->SetLocalPosition(kParticlesLocalPosition);
    _particleSystem->Play();
  }
}

void ColoringHubItemButton::TranslationToColoring() {
  if (_sessionService) {
    // Written before LoadLevel because ColoringSceneController::Init picks what to build from
    // DrawMode and ItemId. CharacterId is left alone, so the item is looked up for the character
    // already chosen.
    SessionData& data = _sessionService->Data();
    data.DrawMode = DrawMode::Item;
    data.ItemId = _itemId;
  } else {
    engine::Log::Error("ColoringHubItemButton: no session service; the item choice is lost");
  }
  _blocking = false;
  InputBlockManager::SetInputState(this, true);
  LoadLevel();
}
