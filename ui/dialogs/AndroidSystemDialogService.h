// The system dialogs as the app has them on Android: each Show becomes one of our alert dialogs.
// Elsewhere nothing is shown and no callback ever runs.
#pragma once
#include "app/dialogs/ISystemDialogService.h"

namespace Common::Dialogs {

class AndroidSystemDialogService : public ISystemDialogService {
 public:
  void Show(MobileSystemDialog mobileSystemDialog) override;
};

// For platforms without system dialogs: shows nothing, runs nothing.
class DefaultSystemDialogService : public ISystemDialogService {
 public:
  void Show(MobileSystemDialog mobileSystemDialog) override;
};

}  // namespace Common::Dialogs
