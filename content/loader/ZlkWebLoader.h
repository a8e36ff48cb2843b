// Every download of the content framework: a path relative to the content root becomes an address
// on one server of the family (https://{server}.{domain}/vantrel/{path}), fetched with a time limit.
// A failure moves on: the delivery network, then the framework's own server, then the regional
// server of the user's raw language when there is one. Each Load calls exactly one of its two
// callbacks, once, from a later frame.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "content/data/ZlkEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/net/Http.h"

namespace Zlk::AssetBundles {
class AssetBundle;
}

namespace Localization {
class ILocalizationController;
}

namespace ZLK::Loader {

class ZlkWebLoader : public engine::Component {
 public:
  enum class LoadMode { Default = 0, AssetBundle = 1 };
  static constexpr double kDefaultTimeoutSeconds = 15;
  static constexpr double kAssetBundleTimeoutSeconds = 300;

  using SuccessCallback = std::function<void(const engine::net::HttpResponse&)>;
  using FailCallback = std::function<void()>;

  void Inject(engine::di::Container& c) override;
  // Without a container (tests): the controller that answers the raw language code.
  void SetLocalizationController(Localization::ILocalizationController* controller) {
    _localizationController = controller;
  }

  // Starts the attempts at the delivery network. The success callback must take what it needs
  // from the answer before it returns. A path that was refused ("") fails without a request.
  void Load(const std::string& url, SuccessCallback successCallback, FailCallback failCallback,
            size_t maxBodyBytes = engine::net::Http::kDatasetBodyLimit);

  using BundleCallback = std::function<void(std::shared_ptr<Zlk::AssetBundles::AssetBundle>)>;
  // An asset bundle: the cached copy of `name` when its bytes still match the pinned `hash` and
  // `crc`, else a download (kAssetBundleTimeoutSeconds, the server chain) checked against both
  // before it is opened and cached, replacing the copy of any other hash. Exactly one callback,
  // from a later frame; every failure logs why.
  void LoadAssetBundle(const std::string& url, const std::string& name, const std::string& hash, uint32_t crc,
                       BundleCallback successCallback, FailCallback failCallback);
  // Where the cached copy of a bundle lives, relative to AppCache; "" for a name or hash that is
  // not plain.
  static std::string GetAssetBundleCachePath(const std::string& name, const std::string& hash);

  static std::string GetServerUrl(const std::string& url, ServerId serverId);

 private:
  engine::Coroutine LoadFromZlk(std::string url, SuccessCallback success, FailCallback fail, ServerId server,
                                LoadMode mode, size_t maxBodyBytes);
  engine::Coroutine LoadBundle(std::string url, std::string name, std::string hash, uint32_t crc,
                               BundleCallback success, FailCallback fail);
  // The server after `failed`, if any.
  std::optional<ServerId> NextServer(ServerId failed) const;

  Localization::ILocalizationController* _localizationController = nullptr;
};

}  // namespace ZLK::Loader
