// The link to the maker's video channel: asked behind the parental gate, then opened when the
// device is online. The address comes from the own app's info for the current language, else its
// common one; only https and market addresses ever leave the app.
#pragma once
#include <string>

#include "engine/di/Container.h"

namespace Common::Connectivity {
class IInternetConnection;
}
namespace Localization {
class ILocalizationController;
}
namespace ParentalControl {
class IParentalControl;
}
namespace engine {
class IUrlOpener;
}
namespace ZLK {
class ZlkDataHolder;
}

namespace ZLK::Social::Youtube {

class YoutubeController {
 public:
  explicit YoutubeController(engine::di::Container& c);
  YoutubeController(Common::Connectivity::IInternetConnection* internetConnection,
                    Localization::ILocalizationController* localizationController, ZlkDataHolder* zlkDataHolder,
                    ::ParentalControl::IParentalControl* parentalControl, engine::IUrlOpener* urlOpener);

  void TransitionToChannel();
  std::string GetChannelUrl() const;
  // https:// or market:// (any case); everything else is refused.
  static bool IsSafeUrl(const std::string& url);

 private:
  void Open();

  Common::Connectivity::IInternetConnection* _internetConnection = nullptr;
  Localization::ILocalizationController* _localizationController = nullptr;
  ZlkDataHolder* _zlkDataHolder = nullptr;
  ::ParentalControl::IParentalControl* _parentalControl = nullptr;
  engine::IUrlOpener* _urlOpener = nullptr;
};

}  // namespace ZLK::Social::Youtube
