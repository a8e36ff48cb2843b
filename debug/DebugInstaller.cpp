/*
 * Registers the panel as a single up-front instance and exposes its parts through the container.
 */
#include "debug/DebugInstaller.h"

#include "debug/DebugFactory.h"
#include "debug/DebugGameActions.h"
#include "debug/DebugPanel.h"
#include "debug/DebugPanelTemplate.h"
#include "debug/modules/InfoDebugModules.h"

namespace Common::Debug::DebugInstaller {

void Install(engine::di::Container& c, const engine::Prefab& panelTemplate) {
  c.Bind<DebugFactory>();
  c.Bind<PopupsDefaultParams>();
  c.BindAs<DebugPanel, DebugPanel, engine::di::IInitializable>()
      .FromComponentInNewPrefab(panelTemplate.IsSet() ? panelTemplate : DebugPanelTemplate::Get())
      .NonLazy();
  c.BindExecutionOrder<DebugPanel>(DebugPanel::kExecutionOrder);
  // The strip is taken from the panel, not created here, because it is a component inside the
  // panel's prefab; resolving it therefore resolves the panel first.
  c.BindAs<DebugGameActions, DebugGameActions, IDebugGameActions>().FromMethod(
      [](engine::di::Container& c) { return c.Resolve<DebugPanel>().GameActions(); });
}

}  // namespace Common::Debug::DebugInstaller
