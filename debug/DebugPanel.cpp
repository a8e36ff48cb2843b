/*
 * Drives the panel at run time: Initialize restores the enabled flag, lets the module list set up
 * each module and its button, and closes the window. A module button then calls
 * DebugModuleView::Show, which swaps the current module. Enabling switches the panel's whole
 * object, while opening switches only the window and the game's input.
 */
#include "debug/DebugPanel.h"

#include "app/input/InputBlockManager.h"
#include "app/platform/AppPlatform.h"
#include "debug/DebugFactory.h"
#include "debug/DebugGameActions.h"
#include "debug/DebugWidgets.h"
#include "engine/canvas/CanvasRect.h"
#include "engine/canvas/CanvasScrollArea.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/TextLabel.h"

namespace Common::Debug {

void DebugModuleView::Show(AbstractDebugModule* module) {
  // Choosing the module already on view does nothing, so it is not hidden and shown again.
  if (!module || module == _currentModule) return;
  // The old module is hidden before the new one is shown, so at most one is current.
  Hide();
  if (_moduleTitleLabel) _moduleTitleLabel->SetText(module->ModuleName());
  _scrollRectBuilder.Reset();
  _scrollRectBuilder.Rebuild(module->GetHeight());
  _currentModule = module;
  module->Show();
  gameObject()->SetActive(true);
  _scrollRectBuilder.Reset();
}

void DebugModuleView::Hide() {
  if (_currentModule) _currentModule->Hide();
  _currentModule = nullptr;
  gameObject()->SetActive(false);
}

engine::CanvasRect* ModulesListScrollableObject::RootObject() const {
  auto* area = _scrollRectBuilder.Area();
  return area ? area->content : nullptr;
}

void ModulesListScrollableObject::Init(DebugPanel* panel, const std::vector<AbstractDebugModule*>& modules) {
  // Without a factory or scroll content the modules are left uninitialised too, since their SetUp
  // and Init run in this loop.
  if (!_debugFactory || !RootObject()) return;
  for (AbstractDebugModule* module : modules) {
    DebugModuleButton* button = _debugFactory->CreateModuleButton(RootObject());
    // SetUp comes first so that a module's Init can already use the panel and the factory.
    module->SetUp(panel, _debugFactory);
    module->Init();
    button->Init(panel, module);
    AddItem(button->gameObject()->GetComponent<engine::CanvasRect>());
    _buttons.push_back(button);
  }
  _scrollRectBuilder.Rebuild(ItemsHeight());
}

void DebugPanel::Inject(engine::di::Container& c) { _debugFactory = c.TryResolve<DebugFactory>(); }

void DebugPanel::Initialize() {
  // The build type is only the default, used when no choice has been stored.
  _enabledSavedValue = SerializedPrefsBool(kEnabledPrefsName, AppPlatform::IsDebugBuild());
  SetEnabled(_enabledSavedValue.Value());
  if (_parts.modulesList) {
    // The template leaves the list's factory null; the injected one is filled in here, with the
    // scroll it already had.
    _parts.modulesList->SetUp(_debugFactory, _parts.modulesList->Scroll());
    _parts.modulesList->Init(this, _parts.modules);
  }
  if (_parts.gameActions) _parts.gameActions->Init();
  // When disabled this returns at once, and the window stays inactive as the template left it.
  SetState(false);
}

void DebugPanel::SetEnabled(bool state) {
  gameObject()->SetActive(state);
  _enabledSavedValue.SetValue(state);
  engine::Log::Info(std::string("debug panel: ") + (state ? "enabled" : "disabled"));
}

void DebugPanel::SetState(bool open) {
  if (!Enabled()) return;
  // The input state is keyed by this panel, so opening and closing must pass the same key.
  InputBlockManager::SetInputState(this, !open);
  if (_parts.panelRoot) _parts.panelRoot->SetActive(open);
  if (!open && _parts.moduleView) _parts.moduleView->Hide();
  engine::Log::Info(std::string("debug panel: ") + (open ? "opened" : "closed"));
}

// Uses the hierarchy's state, so a disabled panel counts as closed whatever the window's own flag
// says.
bool DebugPanel::IsOpen() const { return _parts.panelRoot && _parts.panelRoot->activeInHierarchy(); }

// Gives input back if the panel is destroyed while open.
void DebugPanel::OnDestroy() { InputBlockManager::SetInputState(this, true); }

}  // namespace Common::Debug
