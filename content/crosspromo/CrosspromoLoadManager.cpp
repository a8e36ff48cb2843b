/*
 * Fetches the promoted apps' records and media and answers questions about what is held. A list
 * update or a language change queues bundle ids on the app info loader; each record that arrives
 * is compared with the earlier one, stored in the map and passed to the resource loader, which
 * fetches its media. Downloads go through LoadResourceCoroutine, where bodies are checked before
 * they are saved, and clips take a longer way through KeepClip. The ads and icons read the results
 * with GetAppInfo, IsResourceLoaded and LoadSprite.
 */
#include "content/crosspromo/CrosspromoLoadManager.h"

#include <filesystem>

#include <utility>

#include "app/files/FileManager.h"
#include "app/localization/ILocalizationController.h"
#include "content/ZlkDataHolder.h"
#include "content/ZlkLoadersFactory.h"
#include "content/crosspromo/CrosspromoMedia.h"
#include "content/data/RecordJson.h"
#include "content/loader/LoadPath/LoadPaths.h"
#include "content/loader/RemoteImage.h"
#include "content/loader/ZlkWebLoader.h"
#include "engine/core/BackgroundJobs.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/storage/AtomicFile.h"

namespace ZLK::Crosspromo {
namespace {
// Both parameters are taken by value because the coroutine goes on after its caller has returned;
// a reference would dangle across the wait.
engine::Coroutine Delayed(double seconds, std::function<void()> action) {
  co_await engine::WaitForSecondsRealtime{seconds};
  action();
}
}  // namespace

void CrosspromoLoadManager::Inject(engine::di::Container& c) {
  Set(c.TryResolve<ZlkDataHolder>(), c.TryResolve<Localization::ILocalizationController>(),
      c.TryResolve<ZlkLoadersFactory>(), c.TryResolve<Loader::ZlkWebLoader>());
}

void CrosspromoLoadManager::Set(ZlkDataHolder* holder, Localization::ILocalizationController* localization,
                                ZlkLoadersFactory* factory, Loader::ZlkWebLoader* webLoader) {
  _zlkDataHolder = holder;
  _localizationController = localization;
  _zlkLoadersFactory = factory;
  _zlkWebLoader = webLoader;
}

std::string CrosspromoLoadManager::CurrentRawLanguageCode() const {
  return _localizationController ? _localizationController->CurrentRawLanguageCode() : std::string();
}

void CrosspromoLoadManager::Initialize() {
  // Both loaders are made before the holder is tested, so they exist even when there is none.
  _appInfosLoader = std::make_unique<AppInfosLoader>(_zlkDataHolder, _zlkLoadersFactory, this);
  _resourcesLoader = std::make_unique<ResourcesLoader>(this);
  // Returning here also keeps the handlers below from being attached. They use the holder without
  // testing it, so they must not be subscribed without one.
  if (!_zlkDataHolder) {
    engine::Log::Error("Crosspromo: no content data holder; no promoted app is loaded");
    return;
  }
  auto handle =
      _appInfosLoader->OnAppInfoLoaded.Add([this](const std::string& id, std::shared_ptr<Data::AppInfoData> record) {
        AppInfoLoadedHandler(id, std::move(record));
      });
  _unsubscribe.push_back([this, handle] { _appInfosLoader->OnAppInfoLoaded.Remove(handle); });
  if (_localizationController) {
    auto h = _localizationController->OnLocalizationChange.Add(
        [this](const std::string& code) { LocalizationChangeHandler(code); });
    auto* loc = _localizationController;
    _unsubscribe.push_back([loc, h] { loc->OnLocalizationChange.Remove(h); });
  }
  ZlkDataHolder* holder = _zlkDataHolder;
  auto b = holder->OnCrosspromoBackFillDataUpdated.Add([this] { BackFillListHandler(); });
  auto f = holder->OnCrosspromoFeaturedDataUpdated.Add([this] { FeaturedListHandler(); });
  auto i = holder->OnCrosspromoIconDataUpdated.Add([this] { IconListHandler(); });
  _unsubscribe.push_back([holder, b, f, i] {
    holder->OnCrosspromoBackFillDataUpdated.Remove(b);
    holder->OnCrosspromoFeaturedDataUpdated.Remove(f);
    holder->OnCrosspromoIconDataUpdated.Remove(i);
  });
}

// The undo steps call into the app info loader, the localization controller and the holder, so all
// of these must still exist at this point.
void CrosspromoLoadManager::Dispose() {
  for (auto& undo : _unsubscribe) undo();
  _unsubscribe.clear();
}

// Null until the loader has answered for this id. The shared pointer keeps a record alive for its
// user even after a newer one replaces it in the map.
std::shared_ptr<const Data::AppInfoData> CrosspromoLoadManager::GetAppInfo(const std::string& bundleId) const {
  auto it = _appsInfoData.find(bundleId);
  return it == _appsInfoData.end() ? nullptr : it->second;
}

bool CrosspromoLoadManager::IsResourceLoaded(const std::string& path) const {
  return !path.empty() && Common::Utils::FileManager::IsFileExists(path);
}

// An empty path, an unreadable file and an undecodable picture all end the same way, with a
// warning and null, so callers need a single test.
std::shared_ptr<engine::Sprite> CrosspromoLoadManager::LoadSprite(const std::string& path) const {
  const std::vector<uint8_t> bytes =
      path.empty() ? std::vector<uint8_t>{} : Common::Utils::FileManager::LoadBytes(path);
  auto texture = std::make_shared<engine::Texture>(2, 2);
  if (bytes.empty() || !Loader::DecodeRemoteImage(
                           std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), *texture)) {
    engine::Log::Warning("Crosspromo: the cached picture " + path + " is missing or does not decode");
    return nullptr;
  }
  return engine::Sprite::Create(texture, {0.5f, 0.5f});
}

void CrosspromoLoadManager::After(double seconds, std::function<void()> action) {
  StartCoroutine(Delayed(seconds, std::move(action)));
}

// The callback may run before this method returns, as it does for an empty address or a missing
// web loader. Otherwise it follows the response, and it does not run at all once this component is
// gone.
void CrosspromoLoadManager::LoadResourceCoroutine(const ResourceLoadOperation& operation, ResourceCallback callback) {
  if (operation.Url.empty() || !_zlkWebLoader) {
    if (!_zlkWebLoader) engine::Log::Error("Crosspromo: no web loader; " + operation.Url + " is not loaded");
    callback(false, operation);
    return;
  }
  // The handlers capture this token and not `this`. A response can arrive after the component's
  // end, and the expired token then stops it from reaching the callback.
  auto life = LifeToken();
  // Success and failure each need the callback, and it can be moved only once, so both handlers
  // share one copy.
  auto shared = std::make_shared<ResourceCallback>(std::move(callback));
  _zlkWebLoader->Load(
      operation.Url,
      [operation, shared, life](const engine::net::HttpResponse& r) {
        if (life.expired()) return;
        // The kind comes from the save path and not from the address, so the body is judged as
        // what it will later be read as.
        if (auto why = RefuseMedia(KindOfPath(operation.SavePath), r.body)) {
          engine::Log::Warning("Crosspromo: " + operation.Url + " is not kept: " + *why);
          (*shared)(false, operation);
          return;
        }
        // A clip passes the check above as well, but has yet to be opened from a file. That
        // finishes later, so the token is tested again before the answer is passed on.
        if (KindOfPath(operation.SavePath) == MediaKind::Video) {
          KeepClip(operation, r.body, [shared, life](bool kept, const ResourceLoadOperation& op) {
            if (!life.expired()) (*shared)(kept, op);
          });
          return;
        }
        // The result of the write is the answer: a picture that could not be saved is reported as
        // not loaded.
        const std::vector<uint8_t> bytes(r.body.begin(), r.body.end());
        (*shared)(Common::Utils::FileManager::SaveBytes(operation.SavePath, bytes), operation);
      },
      [operation, shared, life] {
        if (!life.expired()) (*shared)(false, operation);
      },
      kMediaBodyLimit);
}

// Writes the clip under a trial name, tests it and renames it into place. `why` carries the
// outcome: empty means kept, and anything else is the reason that gets logged.
void CrosspromoLoadManager::KeepClip(const ResourceLoadOperation& operation, std::string body, ResourceCallback done) {
  using Common::Utils::FileManager;
  const std::string target = FileManager::GetFileFullPath(operation.SavePath);
  const std::string trial = FileManager::GetFileFullPath(operation.SavePath + kClipTrialSuffix);
  if (target.empty() || trial.empty()) {
    engine::Log::Error("Crosspromo: no cache path for " + operation.SavePath + "; " + operation.Url + " is not kept");
    done(false, operation);
    return;
  }
  // The player's decoder opens files only, so the clip is tried beside its place and moved there
  // once it opened; a clip that does not open never takes the place of one that did. Opening
  // decodes a frame or two, so it runs on the run's workers and answers on the main thread.
  auto clip = std::make_shared<const std::string>(std::move(body));
  // The job outlives this call, so it captures everything by value. The clip sits behind a shared
  // pointer, so copying the job does not copy the whole body.
  engine::BackgroundJobs::Current().Run([operation, clip, trial, target, done = std::move(done)] {
    std::string why;
    std::error_code ec;
    if (!engine::AtomicFile::Write(trial, *clip, &why)) {
      why = "it cannot be written (" + why + ")";
    } else if (auto refused = RefuseClipFile(trial)) {
      why = *refused;
      // A refused clip is deleted here, so no trial file is left beside the cache. The error code
      // form does not throw on failure, and a failed delete changes nothing in the answer.
      std::filesystem::remove(trial, ec);
    } else {
      // The rename replaces an earlier clip of the same name. If it fails, the message is copied
      // into `why` before `ec` is used again for the delete.
      std::filesystem::rename(trial, target, ec);
      if (ec) {
        why = "it cannot be moved into place (" + ec.message() + ")";
        std::filesystem::remove(trial, ec);
      }
    }
    engine::MainThreadDispatcher::Instance().Post([operation, why, done] {
      if (!why.empty()) engine::Log::Warning("Crosspromo: " + operation.Url + " is not kept: " + why);
      done(why.empty(), operation);
    });
  });
}

// Compares the arriving record with the one in memory or, for the first answer of a run, with the
// cached file. Both sides are written out by the same code, so a cached file that differs only in
// spacing counts as unchanged.
bool CrosspromoLoadManager::Changed(const std::string& bundleId, const Data::AppInfoData& appInfoData) const {
  std::shared_ptr<Data::AppInfoData> held;
  if (auto it = _appsInfoData.find(bundleId); it != _appsInfoData.end()) {
    held = it->second;
  } else {
    // The loader writes the cache only after it answered, so this is still the earlier run's copy.
    const std::string text =
        Common::Utils::FileManager::Load(Loader::LoadPaths::GetCrosspromoAppInfoCachePath(bundleId));
    std::string error;
    // A missing or unreadable cache leaves `held` null, which counts as changed, so the media are
    // fetched again.
    if (!text.empty()) held = Data::ParseDocument<Data::AppInfoData>(text, error);
  }
  return !held || Data::WriteDocument(*held) != Data::WriteDocument(appInfoData);
}

void CrosspromoLoadManager::AppInfoLoadedHandler(const std::string& bundleId,
                                                 std::shared_ptr<Data::AppInfoData> appInfoData) {
  if (!appInfoData) return;
  if (appInfoData->CommonInfo && appInfoData->CommonInfo->BundleId != bundleId)
    engine::Log::Warning("Crosspromo: the info asked for " + bundleId + " names " + appInfoData->CommonInfo->BundleId +
                         "; it is kept under " + bundleId);
  // Media of an unchanged record are fetched only when missing; a changed record fetches them all.
  const bool skipCached = !Changed(bundleId, *appInfoData);
  // Stored only after Changed has run; the other way round, the record would be compared with
  // itself and never count as changed. The id asked for is the key, even when the record names
  // another.
  _appsInfoData[bundleId] = appInfoData;
  _resourcesLoader->AddToQueue(bundleId, *appInfoData, CurrentRawLanguageCode(), skipCached);
}

void CrosspromoLoadManager::LocalizationChangeHandler(const std::string&) {
  // Cleared before the handlers run, because they queue the apps of the new language and a later
  // reset would drop those too.
  _appInfosLoader->ResetQueue();
  BackFillListHandler();
  FeaturedListHandler();
  IconListHandler();
  _resourcesLoader->ResetQueue();
}

// Queues the main app by itself, then the other apps as one batch in list order. Nothing happens
// while the list has not arrived or has no entry for the language.
void CrosspromoLoadManager::BackFillListHandler() {
  const auto* lists = _zlkDataHolder->CrosspromoData.get();
  if (!lists || !lists->BackFillData) return;
  const auto* entry =
      Data::PickLocalized(lists->BackFillData->List, lists->BackFillData->Default, CurrentRawLanguageCode());
  if (!entry) return;
  if (!entry->MainApp.empty()) _appInfosLoader->AddToQueue(entry->MainApp, true);
  const std::string& own = _zlkDataHolder->BundleId;
  // For a list of A, B, the running app and C, only A and B are collected. If the running app
  // comes first, the batch is empty.
  std::vector<std::string> others;
  for (const std::string& id : entry->OtherApps) {
    if (id == own) break;  // apps after the running one are never drawn
    others.push_back(id);
  }
  // The batch is a local passed by pointer, so the loader has to take what it needs during the
  // call.
  _appInfosLoader->AddToQueue(&others);
}

void CrosspromoLoadManager::FeaturedListHandler() {
  const auto* lists = _zlkDataHolder->CrosspromoData.get();
  if (!lists || !lists->FeaturedData) return;
  const auto* entry =
      Data::PickLocalized(lists->FeaturedData->List, lists->FeaturedData->Default, CurrentRawLanguageCode());
  if (entry && !entry->BundleId.empty()) _appInfosLoader->AddToQueue(entry->BundleId, true);
}

void CrosspromoLoadManager::IconListHandler() {
  const auto* lists = _zlkDataHolder->CrosspromoData.get();
  if (!lists || !lists->IconData) return;
  // The same pick as in IconController::Refresh, so for the same language the app loaded here is
  // the one the icons name.
  const auto* entry = Data::PickLocalized(lists->IconData->List, lists->IconData->Default, CurrentRawLanguageCode());
  if (entry && !entry->BundleId.empty()) _appInfosLoader->AddToQueue(entry->BundleId, true);
}

}  // namespace ZLK::Crosspromo
