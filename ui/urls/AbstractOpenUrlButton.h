// Buttons that open an outside page: always behind the parental gate, then the connectivity check;
// offline they show the lost-connection notice of their kind and open nothing. While the button acts
// its caption shows the inverse of its colour.
#pragma once
#include <string>

#include "app/connectivity/IInternetConnection.h"
#include "engine/core/Color.h"
#include "ui/buttons/AbstractButton.h"

class PopupManager;
namespace engine {
class IUrlOpener;
class TextLabel;
}  // namespace engine
namespace ParentalControl {
class IParentalControl;
}

namespace Common::Network::Urls {

class AbstractOpenUrlButton : public AbstractButton {
 public:
  LostInternetMessage _lostInternetMessage = LostInternetMessage::transition;
  engine::TextLabel* _tmp = nullptr;  // the caption; may be empty

  void Inject(engine::di::Container& c) override;
  void Awake() override;
  void ButtonAction() override;
  void Released() override;
  // The caption's start colour inverted, opaque.
  engine::Color _clickedColor() const;

 protected:
  virtual std::string _transitionUrl() const = 0;
  virtual void InternetFailed() {}
  virtual void InternetSuccesses();

  Common::Connectivity::IInternetConnection* _internetConnection = nullptr;
  PopupManager* _popupManager = nullptr;
  ParentalControl::IParentalControl* _parentalControl = nullptr;
  engine::IUrlOpener* _urlOpener = nullptr;
  engine::Color _startColor = engine::Color::White();
};

}  // namespace Common::Network::Urls
