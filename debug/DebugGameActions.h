// The panel's strip of the running scene's shortcuts: one button per registered action, in the
// order they came; a scene load starting clears the strip.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/debug/IDebugGameActions.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/di/Container.h"

class LevelChanger;
namespace engine {
class CanvasRect;
}

namespace Common::Debug {

class DebugBaseButton;
class DebugFactory;

struct GameAction {
  const void* Object;
  std::string Name;
};

class DebugGameActions : public engine::Component, public IDebugGameActions {
 public:
  static constexpr float kButtonWidth = 320;

  void SetStrip(engine::CanvasRect* strip) { _strip = strip; }
  void Inject(engine::di::Container& c) override;
  // Listens to the level changer's load starts (the panel calls it once it starts).
  void Init();

  void Register(const void* owner, const std::string& name, std::function<void()> action) override;
  void Unregister(const void* owner, const std::string& name) override;
  void Clear();

  // The buttons' labels in strip order, and a press of the first one named `name`.
  std::vector<std::string> Names() const;
  bool Press(const std::string& name);

 private:
  struct Entry {
    std::unique_ptr<GameAction> action;  // a key by identity, never by value
    DebugBaseButton* button = nullptr;
  };
  void Relayout();

  LevelChanger* _levelChanger = nullptr;
  DebugFactory* _debugFactory = nullptr;
  engine::CanvasRect* _strip = nullptr;
  std::vector<Entry> _buttons;
  engine::EventHandle _startLoadHandle = 0;
};

}  // namespace Common::Debug
