/*
 * Follows dataset and language events to keep one voice bundle and one HD graphics bundle, and
 * serves clips and atlases from them. An event makes a bundle kind replace its cache through
 * Renew, then hand the new cache to AssetBundlesLoader, which finds the record and starts the
 * download; the answer lands in that cache. The Load methods of the holder read whatever the
 * current cache has and return null until a bundle is there. The loader's Initialize must have run
 * before an HD request, or there is no record to ask for.
 */
#include "content/assetbundles/AssetBundlesHolder.h"

#include <nlohmann/json.hpp>

#include "app/debug/IDebugService.h"
#include "app/graphicplatforms/GraphicPlatformController.h"
#include "app/graphicplatforms/PlatformsAtlasData.h"
#include "app/localization/ILocalizationController.h"
#include "app/platform/AppPlatform.h"
#include "content/ZlkDataHolder.h"
#include "content/assetbundles/AssetBundle.h"
#include "content/assetbundles/Consts.h"
#include "content/data/RecordJson.h"
#include "content/loader/LoadPath/LoadPaths.h"
#include "content/loader/ZlkWebLoader.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/storage/Resources.h"

namespace Zlk::AssetBundles {

void AssetBundleCache::OnLoadSuccess(std::shared_ptr<AssetBundle> bundle) {
  if (!_enabled) return;
  _assetBundle = std::move(bundle);
  if (_assetBundleHolder) _assetBundleHolder->Log("Bundle load success " + Name);
}

void AssetBundleCache::OnLoadFail() {
  if (!_enabled) return;
  if (_assetBundleHolder) _assetBundleHolder->Log("Bundle load fail " + Name);
}

// Disables first, so an answer that comes later is dropped. The files are cleared before the
// pointer is released because the bundle is shared: another owner would otherwise go on serving
// them.
void AssetBundleCache::Unload() {
  _enabled = false;
  if (_assetBundle) _assetBundle->Unload();
  _assetBundle.reset();
}

AbstractAssetBundle::AbstractAssetBundle(engine::di::Container& c, Common::AssetBundles::IAssetBundleHolder* holder)
    : _zlkDataHolder(c.TryResolve<ZLK::ZlkDataHolder>()),
      _assetBundleHolder(holder),
      _assetBundlesLoader(c.TryResolve<AssetBundlesLoader>()) {}

AbstractAssetBundle::~AbstractAssetBundle() {
  // The handler captures this, so it has to be removed before the object is gone. A handle of 0
  // means Init never subscribed.
  if (_zlkDataHolder && _dataUpdated) _zlkDataHolder->OnAssetBundlesDataUpdated.Remove(_dataUpdated);
  if (CurrentBundleCache) CurrentBundleCache->Unload();
}

// The handler ends in a virtual call, so subscribing waits until the derived object is fully
// built; whoever creates a bundle kind must call this afterwards.
void AbstractAssetBundle::Init() {
  if (_zlkDataHolder)
    _dataUpdated = _zlkDataHolder->OnAssetBundlesDataUpdated.Add([this] { OnAssetBundlesDataUpdated(); });
}

// The old bundle goes at once, before the new one is requested, so there is a gap in which nothing
// is served. If the request finds no record or fails, the new cache simply stays empty.
std::shared_ptr<AssetBundleCache> AbstractAssetBundle::Renew(const std::string& name) {
  if (CurrentBundleCache) CurrentBundleCache->Unload();
  CurrentBundleCache = std::make_shared<AssetBundleCache>(name, _assetBundleHolder);
  return CurrentBundleCache;
}

VoiceAssetBundle::VoiceAssetBundle(engine::di::Container& c, Common::AssetBundles::IAssetBundleHolder* holder)
    : AbstractAssetBundle(c, holder), _localizationController(c.TryResolve<Localization::ILocalizationController>()) {}

VoiceAssetBundle::~VoiceAssetBundle() {
  if (_localizationController && _languageChanged)
    _localizationController->OnLocalizationChange.Remove(_languageChanged);
}

void VoiceAssetBundle::Init() {
  // The base call subscribes to dataset updates; without it only a language change would start a
  // download.
  AbstractAssetBundle::Init();
  if (_localizationController)
    _languageChanged =
        _localizationController->OnLocalizationChange.Add([this](std::string) { LoadCurrentLanguage(); });
}

// The language code becomes the cache name, which LoadVoiceBundle matches against the records. A
// change of language before the dataset has arrived leaves an empty cache, and the dataset event
// then runs this again.
void VoiceAssetBundle::LoadCurrentLanguage() {
  if (!_localizationController) return;
  auto cache = Renew(_localizationController->CurrentLanguageCode());
  if (_assetBundlesLoader) _assetBundlesLoader->LoadVoiceBundle(cache);
}

HdGraphicsAssetBundle::HdGraphicsAssetBundle(engine::di::Container& c, Common::AssetBundles::IAssetBundleHolder* holder)
    : AbstractAssetBundle(c, holder),
      _graphicPlatformController(c.TryResolve<GraphicPlatforms::GraphicPlatformController>()) {}

// The dataset event serves only as the trigger here: the record comes from the shipped dictionary.
// On other graphic platforms no cache is ever made, so LoadSpriteAtlas returns null.
void HdGraphicsAssetBundle::OnAssetBundlesDataUpdated() {
  if (!_graphicPlatformController ||
      _graphicPlatformController->GraphicPlatform() != GraphicPlatforms::GraphicPlatform::x2)
    return;
  auto cache = Renew(Consts::HdGraphicsBundleName);
  if (_assetBundlesLoader) _assetBundlesLoader->LoadHdGraphicsBundle(cache);
}

std::unique_ptr<VoiceAssetBundle> AssetBundlesFactory::CreateVoice(Common::AssetBundles::IAssetBundleHolder* holder) {
  return std::make_unique<VoiceAssetBundle>(_container, holder);
}
std::unique_ptr<HdGraphicsAssetBundle> AssetBundlesFactory::CreateHdGraphics(
    Common::AssetBundles::IAssetBundleHolder* holder) {
  return std::make_unique<HdGraphicsAssetBundle>(_container, holder);
}

AssetBundlesHolder::AssetBundlesHolder(engine::di::Container& c)
    : _debugService(c.TryResolve<Common::IDebugService>()), _assetBundlesFactory(c.TryResolve<AssetBundlesFactory>()) {}

AssetBundlesHolder::~AssetBundlesHolder() = default;

void AssetBundlesHolder::Initialize() {
  // Without the factory both bundle kinds stay null, which the two Load methods check for.
  if (!_assetBundlesFactory) return;
  _voiceAssetBundle = _assetBundlesFactory->CreateVoice(this);
  _hdGraphicsAssetBundle = _assetBundlesFactory->CreateHdGraphics(this);
  _voiceAssetBundle->Init();
  _hdGraphicsAssetBundle->Init();
}

void AssetBundlesHolder::Dispose() {
  // Destroying the bundle kinds is what removes their event handlers and unloads their caches;
  // from then on both Load methods return null.
  _voiceAssetBundle.reset();
  _hdGraphicsAssetBundle.reset();
}

std::shared_ptr<engine::AudioClip> AssetBundlesHolder::LoadAudioClip(const std::string& path) {
  if (!_voiceAssetBundle || !_voiceAssetBundle->CurrentBundleCache) return nullptr;
  // Null while the download is running and after a failed one, so the lookup below tests the
  // bundle before using it.
  const auto& bundle = _voiceAssetBundle->CurrentBundleCache->Bundle();
  const std::string* bytes = bundle ? bundle->Find(path) : nullptr;
  if (!bytes) return nullptr;
  return engine::AudioClip::LoadFromMemory(bytes->data(), bytes->size(), path);
}

std::shared_ptr<engine::SpriteAtlas> AssetBundlesHolder::LoadSpriteAtlas(const std::string& atlasName) {
  if (!_hdGraphicsAssetBundle || !_hdGraphicsAssetBundle->CurrentBundleCache) return nullptr;
  const auto& bundle = _hdGraphicsAssetBundle->CurrentBundleCache->Bundle();
  const std::string path = AssetBundlesUtils::HdAtlasPath(atlasName);
  const std::string* bytes = bundle ? bundle->Find(path) : nullptr;
  if (!bytes) return nullptr;
  // The false turns parse exceptions off: bad JSON comes back as a discarded value, tested next,
  // instead of throwing out of an asset request.
  const auto doc = nlohmann::json::parse(*bytes, nullptr, false);
  if (doc.is_discarded()) {
    engine::Log::Warning("AssetBundlesHolder: " + path + " of the HD bundle is no JSON; no atlas");
    return nullptr;
  }
  auto data = GraphicPlatforms::PlatformsAtlasData::FromJson(doc, path);
  return data ? data->SpriteAtlas() : nullptr;
}

AssetBundlesLoader::AssetBundlesLoader(engine::di::Container& c)
    : _zlkDataHolder(c.TryResolve<ZLK::ZlkDataHolder>()), _zlkWebLoader(c.TryResolve<ZLK::Loader::ZlkWebLoader>()) {}

void AssetBundlesLoader::Initialize() {
  const auto doc = engine::Resources::LoadJson(Consts::HdGraphicsAssetBundlesDictionary, "AssetBundlesLoader",
                                               engine::LogLevel::Info);
  if (!doc || !doc->is_object()) return;
  // Every platform other than the iPhone reads the "Android" list.
  const char* platform =
      Common::AppPlatform::Current() == Common::RuntimePlatform::IPhonePlayer ? "IPhonePlayer" : "Android";
  const auto list = doc->find(platform);
  if (list == doc->end() || !list->is_array() || list->empty()) return;
  try {
    ZLK::Data::AssetBundleData record;
    // Filled as a local and stored only once reading has succeeded, so a record that throws midway
    // leaves the optional empty and LoadHdGraphicsBundle does nothing. Of three records in the
    // list, the third is taken.
    ZLK::Data::ReadRecord(list->back(), record);
    _currentHdGraphicsAssetBundleData = record;
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("AssetBundlesLoader: the HD bundle record of ") + platform +
                         " is unreadable: " + e.what());
  }
}

void AssetBundlesLoader::LoadVoiceBundle(const std::shared_ptr<AssetBundleCache>& cache) {
  // The category is part of the URL, so nothing is requested until it is known.
  if (!_zlkDataHolder || _zlkDataHolder->CategoryId.empty() || !_zlkDataHolder->AssetBundlesData) return;
  for (const auto& record : _zlkDataHolder->AssetBundlesData->VoicesBundles) {
    // The match is exact, including case; with no match the method ends without a request and
    // neither callback of the cache runs.
    if (record.Name != cache->Name) continue;
    Load(ZLK::Loader::LoadPaths::GetVoiceBundleUrl(_zlkDataHolder->Platform, _zlkDataHolder->CategoryId,
                                                   _zlkDataHolder->BundleId, record.Name),
         record, cache);
    return;
  }
}

void AssetBundlesLoader::LoadHdGraphicsBundle(const std::shared_ptr<AssetBundleCache>& cache) {
  if (!_zlkDataHolder || !_currentHdGraphicsAssetBundleData) return;
  const auto& record = *_currentHdGraphicsAssetBundleData;
  Load(ZLK::Loader::LoadPaths::GetGraphicsBundleUrl(_zlkDataHolder->Platform, _zlkDataHolder->CategoryId,
                                                    _zlkDataHolder->BundleId, record.Name, record.Version),
       record, cache);
}

void AssetBundlesLoader::Load(const std::string& url, const ZLK::Data::AssetBundleData& record,
                              const std::shared_ptr<AssetBundleCache>& cache) {
  if (!_zlkWebLoader) return;
  // The callbacks hold the cache weakly, so a pending download does not keep a replaced cache
  // alive. If something else still holds it, its disabled flag makes it ignore the answer.
  std::weak_ptr<AssetBundleCache> weak = cache;
  _zlkWebLoader->LoadAssetBundle(
      url, record.Name, record.Hash, record.Crc,
      [weak](std::shared_ptr<AssetBundle> bundle) {
        if (auto c = weak.lock()) c->OnLoadSuccess(std::move(bundle));
      },
      [weak] {
        if (auto c = weak.lock()) c->OnLoadFail();
      });
}

namespace AssetBundlesInstaller {
void Install(engine::di::Container& c) {
  c.Bind<AssetBundlesFactory>();
  c.BindInterfacesAndSelfTo<AssetBundlesHolder>();
  // Bound to its own type besides the interface because the bundle kinds resolve
  // AssetBundlesLoader directly; with the interface alone they would get null and never download.
  c.BindInterfacesAndSelfTo<AssetBundlesLoader>();
}
}  // namespace AssetBundlesInstaller

}  // namespace Zlk::AssetBundles
