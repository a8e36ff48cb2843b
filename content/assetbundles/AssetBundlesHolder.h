// The asset bundles of the content framework, kept dormant: nothing calls the installer, so none
// of these exists in this build and every asset comes from the app. Installed, the holder keeps
// one voice bundle (the current language's) and one HD graphics bundle (x2 devices only), each
// downloaded when the asset-bundle dataset updates, and serves their assets.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/assetbundles/IAssetBundleHolder.h"
#include "content/data/ZlkData.h"
#include "engine/core/Event.h"
#include "engine/di/Container.h"

namespace Common {
class IDebugService;
}
namespace Localization {
class ILocalizationController;
}
namespace GraphicPlatforms {
class GraphicPlatformController;
}
namespace ZLK {
class ZlkDataHolder;
namespace Loader {
class ZlkWebLoader;
}
}  // namespace ZLK

namespace Zlk::AssetBundles {

class AssetBundle;
class AssetBundlesLoader;

// One bundle kind's current download. A disabled (unloaded) cache ignores a late answer.
class AssetBundleCache {
 public:
  AssetBundleCache(std::string name, Common::AssetBundles::IAssetBundleHolder* holder)
      : Name(std::move(name)), _assetBundleHolder(holder) {}
  const std::string Name;

  void OnLoadSuccess(std::shared_ptr<AssetBundle> bundle);
  void OnLoadFail();
  // Drops the bundle and every asset served from it; later answers are ignored.
  void Unload();
  const std::shared_ptr<AssetBundle>& Bundle() const { return _assetBundle; }
  bool Enabled() const { return _enabled; }

 private:
  Common::AssetBundles::IAssetBundleHolder* _assetBundleHolder;
  std::shared_ptr<AssetBundle> _assetBundle;
  bool _enabled = true;
};

class AbstractAssetBundle {
 public:
  AbstractAssetBundle(engine::di::Container& c, Common::AssetBundles::IAssetBundleHolder* holder);
  virtual ~AbstractAssetBundle();
  AbstractAssetBundle(const AbstractAssetBundle&) = delete;
  AbstractAssetBundle& operator=(const AbstractAssetBundle&) = delete;

  virtual void Init();
  std::shared_ptr<AssetBundleCache> CurrentBundleCache;

 protected:
  virtual void OnAssetBundlesDataUpdated() = 0;
  // A new cache named `name` replaces (and unloads) the current one.
  std::shared_ptr<AssetBundleCache> Renew(const std::string& name);

  ZLK::ZlkDataHolder* _zlkDataHolder = nullptr;
  Common::AssetBundles::IAssetBundleHolder* _assetBundleHolder = nullptr;
  AssetBundlesLoader* _assetBundlesLoader = nullptr;

 private:
  engine::EventHandle _dataUpdated = 0;
};

class VoiceAssetBundle : public AbstractAssetBundle {
 public:
  VoiceAssetBundle(engine::di::Container& c, Common::AssetBundles::IAssetBundleHolder* holder);
  ~VoiceAssetBundle() override;
  void Init() override;

 protected:
  void OnAssetBundlesDataUpdated() override { LoadCurrentLanguage(); }

 private:
  void LoadCurrentLanguage();
  Localization::ILocalizationController* _localizationController = nullptr;
  engine::EventHandle _languageChanged = 0;
};

class HdGraphicsAssetBundle : public AbstractAssetBundle {
 public:
  HdGraphicsAssetBundle(engine::di::Container& c, Common::AssetBundles::IAssetBundleHolder* holder);

 protected:
  void OnAssetBundlesDataUpdated() override;

 private:
  GraphicPlatforms::GraphicPlatformController* _graphicPlatformController = nullptr;
};

class AssetBundlesFactory {
 public:
  explicit AssetBundlesFactory(engine::di::Container& c) : _container(c) {}
  std::unique_ptr<VoiceAssetBundle> CreateVoice(Common::AssetBundles::IAssetBundleHolder* holder);
  std::unique_ptr<HdGraphicsAssetBundle> CreateHdGraphics(Common::AssetBundles::IAssetBundleHolder* holder);

 private:
  engine::di::Container& _container;
};

class AssetBundlesHolder : public Common::AssetBundles::IAssetBundleHolder,
                           public engine::di::IInitializable,
                           public engine::di::IDisposable {
 public:
  using Interfaces =
      engine::di::Types<Common::AssetBundles::IAssetBundleHolder, engine::di::IInitializable, engine::di::IDisposable>;
  explicit AssetBundlesHolder(engine::di::Container& c);
  ~AssetBundlesHolder() override;

  void Initialize() override;
  // Lets go of the events while the services that raise them are still there.
  void Dispose() override;
  std::shared_ptr<engine::AudioClip> LoadAudioClip(const std::string& path) override;
  std::shared_ptr<engine::SpriteAtlas> LoadSpriteAtlas(const std::string& atlasName) override;
  void Log(const std::string&) override {}

  VoiceAssetBundle* Voice() const { return _voiceAssetBundle.get(); }
  HdGraphicsAssetBundle* HdGraphics() const { return _hdGraphicsAssetBundle.get(); }

 private:
  Common::IDebugService* _debugService = nullptr;
  AssetBundlesFactory* _assetBundlesFactory = nullptr;
  std::unique_ptr<VoiceAssetBundle> _voiceAssetBundle;
  std::unique_ptr<HdGraphicsAssetBundle> _hdGraphicsAssetBundle;
};

// Finds the record of a bundle and asks the web loader for it.
class AssetBundlesLoader : public engine::di::IInitializable {
 public:
  using Interfaces = engine::di::Types<engine::di::IInitializable>;
  explicit AssetBundlesLoader(engine::di::Container& c);
  AssetBundlesLoader(ZLK::ZlkDataHolder* dataHolder, ZLK::Loader::ZlkWebLoader* webLoader)
      : _zlkDataHolder(dataHolder), _zlkWebLoader(webLoader) {}

  // Reads the shipped dictionary and keeps the running platform's last HD record.
  void Initialize() override;
  // The current language's voice bundle, when the dataset lists one of that name.
  void LoadVoiceBundle(const std::shared_ptr<AssetBundleCache>& cache);
  // The HD bundle of the shipped dictionary's record, when there is one.
  void LoadHdGraphicsBundle(const std::shared_ptr<AssetBundleCache>& cache);
  const std::optional<ZLK::Data::AssetBundleData>& HdGraphicsRecord() const {
    return _currentHdGraphicsAssetBundleData;
  }

 private:
  void Load(const std::string& url, const ZLK::Data::AssetBundleData& record,
            const std::shared_ptr<AssetBundleCache>& cache);

  ZLK::ZlkDataHolder* _zlkDataHolder = nullptr;
  ZLK::Loader::ZlkWebLoader* _zlkWebLoader = nullptr;
  std::optional<ZLK::Data::AssetBundleData> _currentHdGraphicsAssetBundleData;
};

namespace AssetBundlesInstaller {
// Not called in this build: the bundles stay dormant.
void Install(engine::di::Container& c);
}  // namespace AssetBundlesInstaller

}  // namespace Zlk::AssetBundles
