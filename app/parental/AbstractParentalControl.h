// The gate's flow shared by every question kind: keep the action that waits behind the gate, ask a
// new question through a presenter, and tell listeners how each answer went. The waiting action
// runs at most once: it is taken out when it runs and dropped when the asking ends unanswered, so
// a later right answer can never replay an old action.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "app/content/IContentService.h"
#include "app/parental/IParentalControl.h"
#include "engine/di/Container.h"

namespace ParentalControl {

// The container id a presenter of this show mode is bound under.
std::string ShowModeId(ParentalControlShowMode mode);

class AbstractParentalControl : public IParentalControl {
 public:
  using Transition = std::function<void()>;

  // Takes the content service and the presenters bound under "Popup" and "Zlk" (each may be absent).
  explicit AbstractParentalControl(engine::di::Container& c);
  AbstractParentalControl(Common::ContentService::IContentService* contentService,
                          IParentalControlShowMode* popupShowMode, IParentalControlShowMode* zlkShowMode);

  // Asked on every platform: a toddler app leaves nothing unchecked for an adult.
  void ControlTransition(Transition transition, ParentalControlShowMode showMode) override;

  bool HasTransition() const { return static_cast<bool>(_transition); }
  // Runs the waiting action once; nothing when none waits (logged).
  void RunTransition();
  // Hands the waiting action out and forgets it, for a caller that runs it later.
  Transition TakeTransition();
  // The asking ended without a right answer.
  void DropTransition();
  // Expires with the gate: at teardown the services go before the objects that point at them.
  std::weak_ptr<const void> Life() const { return _life; }

 protected:
  // The gated flow, named for the platform that first asked.
  void ControlTransitionIos(Transition transition, ParentalControlShowMode showMode);
  // Chooses a new question.
  virtual void PrepareToControl() = 0;
  void Result(bool passed) { OnParentalControlResult.Invoke(passed); }

 private:
  void Show(ParentalControlShowMode showMode);

  Common::ContentService::IContentService* _contentService = nullptr;
  IParentalControlShowMode* _popupShowMode = nullptr;
  IParentalControlShowMode* _zlkShowMode = nullptr;
  Transition _transition;
  std::shared_ptr<const void> _life = std::make_shared<int>(0);
};

}  // namespace ParentalControl
