// The parental gate drawn on the cross-promotion canvas: the gate's title and current question, and
// answer buttons that feed the question's choices to the gate. Shown when the gate asks in the
// framework's mode; a right answer hides it and runs the action that waited behind the gate.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace Localization {
class ILocalizationController;
}
namespace ParentalControl {
class MathParentalControl;
}
namespace engine {
class CanvasButton;
class TextLabel;
}  // namespace engine
namespace ZLK::Crosspromo::AdsView {
class CrosspromoAdsViewController;
}

namespace ZLK::ParentalControl {

class ZlkParentalControlView : public engine::Component {
 public:
  static constexpr const char* kTitleKey = "Popup.ParentalControl.Title";
  // As many answers as the gate's popup offers, drawn from the same choices.
  static constexpr int kAnswerCount = 4;

  Localization::ILocalizationController* _localizationController = nullptr;
  Crosspromo::AdsView::CrosspromoAdsViewController* _crosspromoAdsViewController = nullptr;
  ::ParentalControl::MathParentalControl* _parentalControl = nullptr;  // may be missing
  engine::TextLabel* _titleLabel = nullptr;
  engine::TextLabel* _questionLabel = nullptr;
  // The answer controls: each shows one choice and picks it when pressed.
  std::vector<engine::CanvasButton*> _answerButtons;
  std::vector<engine::TextLabel*> _answerLabels;

  void Show();
  // An answer control's press.
  void Answer(size_t index);
  // The close button: the asking ends unanswered and what waited behind the gate is dropped.
  void Cancel();
  const std::vector<int>& choices() const { return _choices; }

  void Inject(engine::di::Container& c) override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  ::ParentalControl::MathParentalControl* Gate() const;
  void ShowQuestion();
  void Result(bool passed);
  void Transition();

  std::vector<int> _choices;
  bool _subscribed = false;
  // The gate is an app service: at teardown it goes before this object.
  std::weak_ptr<const void> _gateLife;
  bool _gateLifeSet = false;
};

}  // namespace ZLK::ParentalControl
