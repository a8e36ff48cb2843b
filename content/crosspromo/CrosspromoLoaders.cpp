/*
 * Drains two queues, one of info records and one of media files, each with a single operation in
 * flight. LoadStart wakes an idle queue, LoadNextOperation pops the front entry and starts its
 * load through the load manager, and the handler that gets the answer raises an event on success
 * and calls LoadNext. A failed key stays in _waiting until the manager's After callback queues it
 * again. Late callbacks check _alive before they touch the loader, and retries also compare
 * _generation, which ResetQueue bumps.
 */
#include "content/crosspromo/CrosspromoLoaders.h"

#include <algorithm>
#include <utility>

#include "app/files/FileManager.h"
#include "content/ZlkDataHolder.h"
#include "content/ZlkLoadersFactory.h"
#include "content/crosspromo/CrosspromoLoadManager.h"
#include "content/crosspromo/CrosspromoMedia.h"
#include "content/loader/Consts.h"
#include "content/loader/LoadPath/LoadPaths.h"
#include "engine/core/Log.h"

namespace ZLK::Crosspromo {

using Advertisment::AdType;
using Crosspromo::AdsView::CrosspromoAdContentType;
using Icon::CrosspromoIconType;
using Loader::LoadPaths;

// A key's first failure makes its count 1, so the loop does not run and the delay is 5 s; the
// third gives 5 * 2 * 2 = 20 s. The eighth reaches 640 s, which the final min cuts to 600 s. The
// loop stops doubling once the cap is passed, however high the count grows.
double RetryBackoff::Failed(const std::string& key) {
  const int n = ++_failures[key];
  double delay = kFirstDelaySeconds;
  for (int i = 1; i < n && delay < kMaxDelaySeconds; ++i) delay *= 2;
  return std::min(delay, kMaxDelaySeconds);
}

int RetryBackoff::Failures(const std::string& key) const {
  auto it = _failures.find(key);
  return it == _failures.end() ? 0 : it->second;
}

// ---- info records ----

void AppInfosLoader::AddToQueue(const std::string& bundleId, bool highPriority) {
  // An id already queued keeps its place, even when it is asked for again with high priority.
  const bool queued = std::any_of(_loadQueue.begin(), _loadQueue.end(),
                                  [&](const AppInfoLoadOperation& op) { return op.BundleId == bundleId; });
  // An id waiting for its retry comes back when its delay is over, not earlier.
  if (!queued && !_waiting.count(bundleId)) {
    AppInfoLoadOperation op;
    op.BundleId = bundleId;
    if (highPriority) _loadQueue.push_front(std::move(op));
    else _loadQueue.push_back(std::move(op));
  }
  LoadStart();
}

void AppInfosLoader::AddToQueue(const std::vector<std::string>* bundleIds) {
  if (!bundleIds || bundleIds->empty()) return;
  // On an idle queue the first id is popped and started before the second is added; the rest line
  // up behind it.
  for (const std::string& id : *bundleIds) AddToQueue(id, false);
}

// The active flag and the failure counts are left alone: the operation in flight still ends in
// LoadNext, which carries on or stops the queue, and an id that failed before keeps its longer
// delay.
void AppInfosLoader::ResetQueue() {
  _loadQueue.clear();
  _waiting.clear();
  ++_generation;
}

void AppInfosLoader::LoadNextOperation() {
  std::optional<AppInfoLoadOperation> op = GetNextLoadOperation();
  if (!op || op->BundleId.empty()) {
    LoadNext();
    return;
  }
  const std::string id = op->BundleId;
  // A missing holder gives an empty category, so the check below also guards the use of the
  // holder's Platform further down.
  const std::string category = _zlkDataHolder ? CategoryOf(_zlkDataHolder->PlatformData.get(), id) : std::string();
  if (category.empty() || !_zlkLoadersFactory || !_crosspromoLoadManager) {
    engine::Log::Warning("Crosspromo: " + id + " is in no category of the platform data; its info is not loaded");
    // The id is dropped without a retry, so only a new AddToQueue brings it back.
    LoadNext();
    return;
  }
  std::weak_ptr<int> alive = _alive;
  auto loader = _zlkLoadersFactory->CreateCrosspromoAppInfoDataRuntimeLoader(
      _zlkDataHolder->Platform,
      [this, alive, id](std::shared_ptr<Data::AppInfoData> record, Data::LoadSource) {
        if (!alive.expired()) AppInfoLoadHandler(id, std::move(record));
      },
      category, id,
      [this, alive](const std::string& failedId) {
        if (!alive.expired()) FailedLoad(failedId);
      });
  _crosspromoLoadManager->StartCoroutine(loader->Load());
}

void AppInfosLoader::AppInfoLoadHandler(const std::string& bundleId, std::shared_ptr<Data::AppInfoData> appInfoData) {
  if (appInfoData) {
    _backoff.Succeeded(bundleId);
    OnAppInfoLoaded.Invoke(bundleId, std::move(appInfoData));
  }
  // Needed for a null record too: without it the queue would stay marked active and LoadStart
  // could not wake it.
  LoadNext();
}

// Only schedules the retry; moving the queue on is left to AppInfoLoadHandler.
void AppInfosLoader::FailedLoad(const std::string& bundleId) {
  const double delay = _backoff.Failed(bundleId);
  engine::Log::Warning("Crosspromo: no info for " + bundleId + " on any server or in the cache; trying again in " +
                       std::to_string(static_cast<int>(delay)) + " s");
  _waiting.insert(bundleId);
  std::weak_ptr<int> alive = _alive;
  const int generation = _generation;
  _crosspromoLoadManager->After(delay, [this, alive, generation, bundleId] {
    // The order matters: _generation is a member and may be read only once the loader is known to
    // exist.
    if (alive.expired() || generation != _generation) return;
    // Must come before AddToQueue, which ignores ids that are still waiting.
    _waiting.erase(bundleId);
    AddToQueue(bundleId, false);
  });
}

// ---- media ----

void ResourcesLoader::AddToQueue(const std::string& bundleId, const Data::AppInfoData& appInfoData,
                                 const std::string& rawLanguageCode, bool skipCached) {
  const Data::AppLocalization* loc = PickAppLocalization(appInfoData, rawLanguageCode);
  if (!loc) {
    engine::Log::Warning("Crosspromo: " + bundleId + " has no localization; no media are loaded");
    return;
  }
  ZlkDataHolder* holder = _crosspromoLoadManager ? _crosspromoLoadManager->DataHolder() : nullptr;
  const Platform platform = holder ? holder->Platform : Platform::Unknown;
  const std::string category = holder ? CategoryOf(holder->PlatformData.get(), bundleId) : std::string();
  const std::string& lang = loc->LanguageCode;
  auto add = [&](const std::string& url, const std::string& savePath) {
    if (url.empty() || savePath.empty()) return;  // an id the path builders refused (logged there)
    if (skipCached && Common::Utils::FileManager::IsFileExists(savePath)) return;
    AddToQueue(url, savePath);
  };
  auto resourceUrl = [&](AdType type, const char* ext) {
    return LoadPaths::GetCrosspromoResourceUrl(platform, category, bundleId, type, lang, ext);
  };
  // Any other banner type queues no banner, while the remaining media are still added.
  if (loc->BannerType == CrosspromoAdContentType::Video)
    add(resourceUrl(AdType::Banner, Loader::Consts::Mp4Extension),
        LoadPaths::GetCrosspromoVideoCachePath(bundleId, AdType::Banner, lang));
  else if (loc->BannerType == CrosspromoAdContentType::Image)
    add(resourceUrl(AdType::Banner, Loader::Consts::PngExtension),
        LoadPaths::GetCrosspromoImageCachePath(bundleId, AdType::Banner, lang));
  add(resourceUrl(AdType::Interstitial, Loader::Consts::PngExtension),
      LoadPaths::GetCrosspromoImageCachePath(bundleId, AdType::Interstitial, lang));
  add(resourceUrl(AdType::Rewarded, Loader::Consts::Mp4Extension),
      LoadPaths::GetCrosspromoVideoCachePath(bundleId, AdType::Rewarded, lang));
  // Icons are shared by all languages: neither their address nor their cache path takes the
  // language code.
  add(LoadPaths::GetCrosspromoIconUrl(platform, category, bundleId, CrosspromoIconType::Big),
      LoadPaths::GetCrosspromoIconCachePath(bundleId, CrosspromoIconType::Big));
  add(LoadPaths::GetCrosspromoIconUrl(platform, category, bundleId, CrosspromoIconType::Small),
      LoadPaths::GetCrosspromoIconCachePath(bundleId, CrosspromoIconType::Small));
  // The two-argument AddToQueue does not start the queue, so it is woken here once the whole set
  // is in.
  LoadStart();
}

void ResourcesLoader::AddToQueue(const std::string& url, const std::string& savePath) {
  const bool queued =
      std::any_of(_loadQueue.begin(), _loadQueue.end(), [&](const ResourceLoadOperation& op) { return op.Url == url; });
  if (queued || _waiting.count(url) || (!_inFlightUrl.empty() && url == _inFlightUrl)) return;
  ResourceLoadOperation op;
  op.Url = url;
  op.SavePath = savePath;
  _loadQueue.push_back(std::move(op));
}

void ResourcesLoader::ResetQueue() {
  _loadQueue.clear();
  _waiting.clear();
  ++_generation;
}

void ResourcesLoader::LoadNextOperation() {
  std::optional<ResourceLoadOperation> op = GetNextLoadOperation();
  if (!op || !_crosspromoLoadManager) {
    LoadNext();
    return;
  }
  std::weak_ptr<int> alive = _alive;
  // Set before the call, so that even a callback that ran at once would find it in place to clear.
  _inFlightUrl = op->Url;
  _crosspromoLoadManager->LoadResourceCoroutine(*op, [this, alive](bool success, const ResourceLoadOperation& done) {
    if (alive.expired()) return;
    // Cleared before the handler, because the handler's LoadNext may start the next transfer and
    // store its address here; clearing afterwards would wipe that one.
    _inFlightUrl.clear();
    ImageLoadHandler(success, done);
  });
}

// Handles clips as well as images. Failures are counted by address, while listeners are told the
// cache path.
void ResourcesLoader::ImageLoadHandler(bool success, const ResourceLoadOperation& operation) {
  if (success) {
    _backoff.Succeeded(operation.Url);
    OnResourceLoaded.Invoke(operation.SavePath);
  } else {
    const double delay = _backoff.Failed(operation.Url);
    engine::Log::Warning("Crosspromo: " + operation.Url + " did not load; trying again in " +
                         std::to_string(static_cast<int>(delay)) + " s");
    _waiting.insert(operation.Url);
    std::weak_ptr<int> alive = _alive;
    const int generation = _generation;
    _crosspromoLoadManager->After(delay, [this, alive, generation, operation] {
      if (alive.expired() || generation != _generation) return;
      _waiting.erase(operation.Url);
      AddToQueue(operation.Url, operation.SavePath);
      // The queue may have run empty and stopped during the delay, and the AddToQueue above does
      // not wake it.
      LoadStart();
    });
  }
  // Goes on at once after a failure too, so one bad file does not hold up those behind it.
  LoadNext();
}

}  // namespace ZLK::Crosspromo
