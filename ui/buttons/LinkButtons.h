// Small link buttons of the framework: a set address, and the maker's page in the store. Each runs
// behind the parental gate and the connectivity check; they differ in what a parent sees offline.
#pragma once
#include <functional>
#include <string>

#include "app/connectivity/IInternetConnection.h"
#include "ui/buttons/AbstractButton.h"

class PopupManager;
namespace Common {
class IDebugService;
}
namespace engine {
class IUrlOpener;
}
namespace ParentalControl {
class IParentalControl;
}

// What every link button takes from the container; a missing piece is logged when it is needed.
struct LinkButtonServices {
  void Resolve(engine::di::Container& c);
  // Gate first, then the connectivity check; `onSuccess` runs only online, after an adult's answer.
  void GatedTransition(const char* who, engine::Component* owner, std::function<void()> onSuccess,
                       LostInternetMessage message);
  void Open(const char* who, const std::string& url);
  void Log(const std::string& line);

  Common::Connectivity::IInternetConnection* internetConnection = nullptr;
  ParentalControl::IParentalControl* parentalControl = nullptr;
  engine::IUrlOpener* urlOpener = nullptr;
  Common::IDebugService* debugService = nullptr;
};

// Offline it stays silent: nothing opens and no notice shows.
class OpenUrlButton : public AbstractButton {
 public:
  std::string _url;

  void Inject(engine::di::Container& c) override;
  void ButtonAction() override;

 protected:
  virtual void Transition();

  PopupManager* _popupManager = nullptr;  // not used
  LinkButtonServices _services;
};

// The maker's developer page; offline the lost-connection notice shows.
class PublisherButton : public AbstractButton {
 public:
  static constexpr const char* kLogLine = "Переход по ссылке на издателя";
  void Inject(engine::di::Container& c) override {
    AbstractButton::Inject(c);
    _services.Resolve(c);
  }
  void ButtonAction() override;

 private:
  LinkButtonServices _services;
};

// The maker's other apps: the same page, opened only on the phone platforms.
class AnotherAppsButton : public AbstractButton {
 public:
  static constexpr const char* kLogLine = "Open other apps url";
  void Inject(engine::di::Container& c) override {
    AbstractButton::Inject(c);
    _services.Resolve(c);
  }
  void ButtonAction() override;

 private:
  LinkButtonServices _services;
};
