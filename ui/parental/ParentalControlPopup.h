// The gate popup: the math gate's question and its answers, laid out for a parent. A right answer
// closes the popup and then runs the waiting action once; closing it any other way (the close
// button, the back key, a level change) drops that action.
#pragma once
#include <memory>
#include <vector>

#include "app/parental/MathParentalControl.h"
#include "app/sound/EventSubscription.h"
#include "engine/text/TextLabel.h"
#include "ui/parental/MathParentalControlCanvasButton.h"
#include "ui/popups/PopupScreenWindow.h"

namespace ParentalControl {

class ParentalControlPopup : public PopupScreenWindow {
 public:
  struct AnswerSlot {
    MathParentalControlCanvasButton* button = nullptr;
    engine::TextLabel* label = nullptr;
  };
  std::vector<AnswerSlot> _answers;

  void Inject(engine::di::Container& c) override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnDestroy() override;

  bool Passed() const { return _passed; }

 private:
  AbstractParentalControl* Gate() const { return _gateLife.expired() ? nullptr : _gate; }
  // The current answer among plausible others, one per slot.
  void LayOutAnswers();
  void OnResult(bool passed);

  AbstractParentalControl* _gate = nullptr;
  std::weak_ptr<const void> _gateLife;
  MathParentalControl* _math = nullptr;
  bool _passed = false;
  Common::Sounds::EventSubscription<bool> _resultSubscription;
};

}  // namespace ParentalControl
