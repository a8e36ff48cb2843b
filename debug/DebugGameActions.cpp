/*
 * Keeps one entry per registered action, pairing a key of owner and name with the button that
 * stands for it on the strip. Register appends an entry, Unregister and Clear destroy buttons and
 * drop their entries, and Relayout places what remains by its index. The strip and the factory
 * must both be set before Register can do anything, and Init needs the level changer from Inject.
 */
#include "debug/DebugGameActions.h"

#include "app/scenes/LevelChanger.h"
#include "debug/DebugFactory.h"
#include "debug/DebugWidgets.h"
#include "engine/canvas/CanvasRect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Common::Debug {

void DebugGameActions::Inject(engine::di::Container& c) {
  _levelChanger = c.TryResolve<LevelChanger>();
  _debugFactory = c.TryResolve<DebugFactory>();
}

void DebugGameActions::Init() {
  // A non-zero handle means the listener is already in place, so a repeated call does not
  // subscribe twice.
  if (!_levelChanger || _startLoadHandle) return;
  // The level changer may outlive the strip or go before it; the handler checks the strip is alive.
  _startLoadHandle = _levelChanger->OnStartLoad.Add([this, life = LifeToken()](LevelId) {
    if (!life.expired()) Clear();
  });
}

// Nothing checks for duplicates: the same owner and name registered twice gives two buttons, and
// each Unregister removes one of them.
void DebugGameActions::Register(const void* owner, const std::string& name, std::function<void()> action) {
  if (!_debugFactory || !_strip) {
    engine::Log::Warning("debug panel: no strip for the action '" + name + "'");
    return;
  }
  DebugBaseButton* button = _debugFactory->CreateBaseButton(_strip);
  button->SetLabel(name);
  button->SetAction(std::move(action));
  _buttons.push_back({std::make_unique<GameAction>(GameAction{owner, name}), button});
  Relayout();
}

// Both the owner's address and the name must match, so two owners can use the same name. Only the
// first match goes, and an unknown key is ignored.
void DebugGameActions::Unregister(const void* owner, const std::string& name) {
  for (auto it = _buttons.begin(); it != _buttons.end(); ++it) {
    if (it->action->Object != owner || it->action->Name != name) continue;
    // The button is destroyed before its entry is erased, since the entry holds the pointer. With
    // no world left, only the entry is dropped.
    if (engine::World::Exists()) engine::World::Get().Destroy(it->button->gameObject());
    _buttons.erase(it);
    Relayout();
    return;
  }
}

void DebugGameActions::Clear() {
  for (Entry& e : _buttons)
    if (engine::World::Exists()) engine::World::Get().Destroy(e.button->gameObject());
  // No relayout is needed with nothing left; the next Register starts again at x = 0.
  _buttons.clear();
}

std::vector<std::string> DebugGameActions::Names() const {
  std::vector<std::string> names;
  for (const Entry& e : _buttons) names.push_back(e.action->Name);
  return names;
}

// Matches by name alone, whoever the owner is, and runs the same Click as a touch would.
bool DebugGameActions::Press(const std::string& name) {
  for (const Entry& e : _buttons)
    if (e.action->Name == name) {
      e.button->Click();
      // Leaving at once matters: the action may add or remove buttons, which changes _buttons
      // under this loop.
      return true;
    }
  return false;
}

// Recomputes every button from its index, which closes the gap after a removal: the third button
// is at x = 640. Each one hangs on the strip's left edge and takes its full height.
void DebugGameActions::Relayout() {
  float x = 0;
  for (Entry& e : _buttons) {
    auto* r = e.button->gameObject()->GetComponent<engine::CanvasRect>();
    r->anchorMin = {0, 0};
    r->anchorMax = {0, 1};
    r->pivot = {0, 0.5f};
    r->anchoredPosition = {x, 0};
    r->sizeDelta = {kButtonWidth, 0};
    x += kButtonWidth;
  }
}

}  // namespace Common::Debug
