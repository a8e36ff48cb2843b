/*
 * Translates the app's dialog request into an AlertDialog and hands it to the shared layer, which
 * queues it. When the platform is not Android or there is no world, the request is only logged and
 * none of its callbacks run.
 */
#include "ui/dialogs/AndroidSystemDialogService.h"

#include <utility>

#include "app/platform/AppPlatform.h"
#include "engine/core/Log.h"
#include "ui/dialogs/AlertDialogLayer.h"

namespace Common::Dialogs {

void AndroidSystemDialogService::Show(MobileSystemDialog mobileSystemDialog) {
  const std::string& title = mobileSystemDialog.TitleText;
  if (!AppPlatform::IsAndroid()) {
    engine::Log::Info("SystemDialog: '" + title + "' not shown: this platform has no system dialogs");
    return;
  }
  AlertDialogLayer* layer = AlertDialogLayer::Get();
  if (!layer) {
    engine::Log::Warning("SystemDialog: '" + title + "' not shown: no world to show it in");
    return;
  }
  AlertDialog dialog{title, mobileSystemDialog.BodyText, {}, mobileSystemDialog.OnDissmiss};
  // Each action captures its own copy of the button, because the request is gone once Show returns
  // while the answer may come many frames later.
  for (const MobileSystemDialogButton& button : mobileSystemDialog.Buttons)
    dialog.actions.push_back({button.ButtonLabel, [button] { button.Action(); }});
  layer->Show(std::move(dialog));
}

void DefaultSystemDialogService::Show(MobileSystemDialog mobileSystemDialog) {
  engine::Log::Info("SystemDialog: '" + mobileSystemDialog.TitleText + "' not shown: no system dialogs here");
}

}  // namespace Common::Dialogs
