// Prepares Arabic text that labels got elsewhere (set in a builder or by other code), once per
// object life: right to left, mirrored alignment. Placed only on objects that show Arabic.
#pragma once
#include <vector>

#include "app/debug/IDebugService.h"
#include "app/localization/ILocalizationController.h"
#include "engine/core/Component.h"
#include "engine/text/TextLabel.h"

namespace Localization {

class ArabicFixerLabel : public engine::Component {
 public:
  void Inject(engine::di::Container& c) override;
  void OnEnable() override;
  void Refresh();

  Common::IDebugService* _debugService = nullptr;
  ILocalizationController* _localizationController = nullptr;  // not used
  std::vector<engine::TextLabel*> _labels;
  bool _alreadyFixed = false;
};

}  // namespace Localization
