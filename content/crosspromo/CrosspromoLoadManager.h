// Keeps the promoted apps' info records and media on the device ahead of any show: for every app a
// cross-promotion list names, its info record (kept in memory) and its five media files in the
// cache. Ads and icons are offered only once their files are there.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "content/crosspromo/CrosspromoLoaders.h"
#include "engine/core/Component.h"
#include "engine/di/Container.h"

namespace engine {
class Sprite;
}
namespace Localization {
class ILocalizationController;
}
namespace ZLK::Loader {
class ZlkWebLoader;
}

namespace ZLK::Crosspromo {

class CrosspromoLoadManager : public engine::Component,
                              public engine::di::IInitializable,
                              public engine::di::IDisposable {
 public:
  using Interfaces = engine::di::Types<engine::di::IInitializable, engine::di::IDisposable>;
  using ResourceCallback = std::function<void(bool, const ResourceLoadOperation&)>;
  // A promoted clip is far larger than a document.
  static constexpr size_t kMediaBodyLimit = 32u << 20;
  // Where a downloaded clip lies while the decoder tries it: beside its place, under this suffix.
  static constexpr const char* kClipTrialSuffix = ".trial";

  void Inject(engine::di::Container& c) override;
  // Without a container (tests).
  void Set(ZlkDataHolder* holder, Localization::ILocalizationController* localization, ZlkLoadersFactory* factory,
           Loader::ZlkWebLoader* webLoader);

  void Initialize() override;
  void Dispose() override;

  std::shared_ptr<const Data::AppInfoData> GetAppInfo(const std::string& bundleId) const;
  bool IsResourceLoaded(const std::string& path) const;
  // The cached picture as a sprite of the whole image, pivot in the centre; none (with a log line)
  // for a missing file or one that does not decode within the remote-image cap.
  std::shared_ptr<engine::Sprite> LoadSprite(const std::string& path) const;
  void LoadResourceCoroutine(const ResourceLoadOperation& operation, ResourceCallback callback);
  // Saves a downloaded clip only once the player's decoder opens it and finds a video stream;
  // `done` answers on the main thread.
  static void KeepClip(const ResourceLoadOperation& operation, std::string body, ResourceCallback done);
  // Runs `action` once after `seconds` of unscaled time, unless this component has gone.
  void After(double seconds, std::function<void()> action);

  std::string CurrentRawLanguageCode() const;
  ZlkDataHolder* DataHolder() const { return _zlkDataHolder; }
  AppInfosLoader* AppInfos() const { return _appInfosLoader.get(); }
  ResourcesLoader* Resources() const { return _resourcesLoader.get(); }

 private:
  void AppInfoLoadedHandler(const std::string& bundleId, std::shared_ptr<Data::AppInfoData> appInfoData);
  void LocalizationChangeHandler(const std::string& languageCode);
  void BackFillListHandler();
  void FeaturedListHandler();
  void IconListHandler();
  // Whether the record differs from the one held (in memory, else the cached copy of an earlier run).
  bool Changed(const std::string& bundleId, const Data::AppInfoData& appInfoData) const;

  ZlkDataHolder* _zlkDataHolder = nullptr;
  Localization::ILocalizationController* _localizationController = nullptr;
  ZlkLoadersFactory* _zlkLoadersFactory = nullptr;
  Loader::ZlkWebLoader* _zlkWebLoader = nullptr;
  std::unique_ptr<AppInfosLoader> _appInfosLoader;
  std::unique_ptr<ResourcesLoader> _resourcesLoader;
  std::map<std::string, std::shared_ptr<Data::AppInfoData>> _appsInfoData;
  std::vector<std::function<void()>> _unsubscribe;
};

}  // namespace ZLK::Crosspromo
