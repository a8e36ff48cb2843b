// The hidden developer panel: while enabled, an open control shows a window with the module
// buttons on one side, the chosen module on the other and the running scene's shortcuts below.
// In a debug build it starts enabled unless it was switched off; in a release build it stays
// disabled until the activation spot is unlocked and tapped. The choice is kept in the prefs.
#pragma once
#include <string>
#include <vector>

#include "app/prefs/SerializedPrefsBool.h"
#include "debug/AbstractDebugModule.h"
#include "engine/di/Container.h"
#include "engine/di/Interfaces.h"

namespace engine {
class GameObject;
class TextLabel;
}  // namespace engine

namespace Common::Debug {

class DebugFactory;
class DebugGameActions;
class DebugModuleButton;

class DebugModuleView : public engine::Component {
 public:
  void SetUp(ScrollRectBuilder scroll, engine::TextLabel* title) {
    _scrollRectBuilder = scroll;
    _moduleTitleLabel = title;
  }
  void Show(AbstractDebugModule* module);
  void Hide();
  AbstractDebugModule* CurrentModule() const { return _currentModule; }
  const ScrollRectBuilder& Scroll() const { return _scrollRectBuilder; }

 private:
  ScrollRectBuilder _scrollRectBuilder;
  engine::TextLabel* _moduleTitleLabel = nullptr;
  AbstractDebugModule* _currentModule = nullptr;
};

class ModulesListScrollableObject : public AbstractScrollableObject {
 public:
  void SetUp(DebugFactory* factory, ScrollRectBuilder scroll) {
    _debugFactory = factory;
    _scrollRectBuilder = scroll;
  }
  engine::CanvasRect* RootObject() const override;
  void Init(DebugPanel* panel, const std::vector<AbstractDebugModule*>& modules);
  const std::vector<DebugModuleButton*>& Buttons() const { return _buttons; }
  const ScrollRectBuilder& Scroll() const { return _scrollRectBuilder; }

 private:
  DebugFactory* _debugFactory = nullptr;
  ScrollRectBuilder _scrollRectBuilder;
  std::vector<DebugModuleButton*> _buttons;
};

class DebugPanel : public engine::Component, public engine::di::IInitializable {
 public:
  static constexpr const char* kEnabledPrefsName = "DEBUG_PANEL_ENABLED";
  static constexpr int kExecutionOrder = -20;

  // What the template sets.
  struct Parts {
    engine::GameObject* panelRoot = nullptr;  // the window
    std::vector<AbstractDebugModule*> modules;
    ModulesListScrollableObject* modulesList = nullptr;
    DebugModuleView* moduleView = nullptr;
    engine::CanvasRect* moduleHolderParent = nullptr;  // where module holders go
    DebugGameActions* gameActions = nullptr;
  };
  void SetParts(Parts parts) { _parts = std::move(parts); }

  void Inject(engine::di::Container& c) override;
  void Initialize() override;

  bool Enabled() const { return _enabledSavedValue.Value(); }
  void SetEnabled(bool state);
  void SetState(bool open);
  bool IsOpen() const;

  DebugModuleView* ModuleView() const { return _parts.moduleView; }
  engine::CanvasRect* ModuleHolderParent() const { return _parts.moduleHolderParent; }
  DebugGameActions* GameActions() const { return _parts.gameActions; }
  ModulesListScrollableObject* ModulesList() const { return _parts.modulesList; }
  const std::vector<AbstractDebugModule*>& Modules() const { return _parts.modules; }
  engine::GameObject* PanelRoot() const { return _parts.panelRoot; }
  DebugFactory* Factory() const { return _debugFactory; }

  void OnDestroy() override;

 private:
  Parts _parts;
  DebugFactory* _debugFactory = nullptr;
  SerializedPrefsBool _enabledSavedValue{kEnabledPrefsName, false};
};

}  // namespace Common::Debug
