// Shows the gate's question, and the new one after each wrong answer.
#pragma once
#include <string>

#include "app/localization/ILocalizationController.h"
#include "app/parental/IParentalControl.h"
#include "app/sound/EventSubscription.h"
#include "engine/core/Component.h"
#include "engine/text/TextLabel.h"

namespace ParentalControl {

class ParentalControlQuestionLabel : public engine::Component {
 public:
  engine::TextLabel* _label = nullptr;

  void Inject(engine::di::Container& c) override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  // Set by the container; tests and builders without one may set them directly.
  IParentalControl* _parentalControl = nullptr;
  Localization::ILocalizationController* _localizationController = nullptr;

 private:
  void ShowQuestion();
  Common::Sounds::EventSubscription<bool> _resultSubscription;
};

}  // namespace ParentalControl
