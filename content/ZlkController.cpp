/*
 * Loads the datasets as a chain of callbacks, each storing its record in the shared holder and
 * starting the loads that depend on it. A load passes Begin, which claims the dataset's slot, then
 * a factory loader runs as a coroutine, and Guard's wrapper frees the slot through Arrived before
 * the handler runs. Initialize starts the chain from the platform data; Refresh re-enters it at
 * whichever links need fetching. Category and bundle ids come from the holder, so a link can only
 * be asked for once the one before it has been stored.
 */
#include "content/ZlkController.h"

#include <string>
#include <utility>

#include "app/platform/AppPlatform.h"
#include "content/ZlkLoadersFactory.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"

namespace ZLK {

using Data::LoadSource;

namespace {
// Indexed by the Dataset value, so the order must match the enum. Count has no name here and must
// not be passed.
const char* const kDatasetNames[] = {
    "PlatformData",       "AppInfo",       "AssetBundlesData", "MediationData", "CrosspromoBackFill",
    "CrosspromoFeatured", "CrosspromoIcon"};
}  // namespace

void ZlkController::Inject(engine::di::Container& c) {
  _zlkDataHolder = &c.Resolve<ZlkDataHolder>();
  _zlkLoadersFactory = &c.Resolve<ZlkLoadersFactory>();
}

// Whatever is not iOS counts as Android.
Platform ZlkController::GetCurrentPlatform() {
  return Common::AppPlatform::IsIos() ? Platform::iOS : Platform::Android;
}

double ZlkController::_configsRefreshTimeInSeconds() const {
  return Common::AppPlatform::IsDebugBuild() ? kDevelopmentRefreshSeconds : kRefreshSeconds;
}

// Builds the callback given to a loader. The record is tested for null before it is moved on, so
// handlers can rely on having one.
template <typename T, typename F>
typename Data::AbstractLoader<T>::Callback ZlkController::Guard(Dataset d, F handler) {
  return [this, d, life = LifeToken(), handler = std::move(handler)](std::shared_ptr<T> record, LoadSource source) {
    // Must stay ahead of any use of `this`: the answer can come after the component is gone, and
    // the token is then the only thing still valid to ask.
    if (life.expired()) return;
    if (Arrived(d, record != nullptr, source)) {
      handler(std::move(record));
      return;
    }
    // Nothing from the server, the cache or the shipped copy: what hangs on it waits for a resume.
    engine::Log::Warning(std::string("ZlkController: ") + kDatasetNames[static_cast<size_t>(d)] +
                         " arrived as none; fetched again at the next resume");
  };
}

// Also refuses when the holder or factory is missing, which is why the Load methods use both
// without checking them again.
bool ZlkController::Begin(Dataset d) {
  if (!_zlkDataHolder || !_zlkLoadersFactory) return false;
  State& s = state(d);
  if (s.inFlight) return false;
  s.inFlight = true;
  return true;
}

// Presence and freshness are separate: a cached copy returns true, so its handler runs, yet it
// leaves fresh false and the next resume asks the server again.
bool ZlkController::Arrived(Dataset d, bool present, LoadSource source) {
  State& s = state(d);
  s.inFlight = false;
  s.fresh = present && source == LoadSource::Server;
  return present;
}

// A running load wins over every other reason, then a missing or stale record asks for a fetch
// whatever its age.
bool ZlkController::NeedsFetch(Dataset d, const Data::AbstractZlkData* record, bool aging) const {
  const State& s = state(d);
  if (s.inFlight) return false;
  if (!record || !s.fresh) return true;
  if (!aging) return false;
  // Both ends are moments of the wall clock (UTC), so a change of the local zone's offset is no age.
  const std::chrono::duration<double> age = engine::WallClock::Now() - record->LastUpdateTime;
  // With the 3600 second limit, a record aged 3599 seconds stays and one aged 3600 is fetched.
  return age.count() >= _configsRefreshTimeInSeconds();
}

void ZlkController::Initialize() {
  if (!_zlkDataHolder || !_zlkLoadersFactory) {
    engine::Log::Error("ZlkController: no holder or loaders factory; no content is loaded");
    return;
  }
  // The platform is set first because the loader below is created with the holder's value.
  _zlkDataHolder->SetPlatform(GetCurrentPlatform());
  LoadPlatformData(false);
}

void ZlkController::LoadPlatformData(bool refresh) {
  if (!Begin(Dataset::PlatformData)) return;
  Run(_zlkLoadersFactory->CreatePlatformDataRuntimeLoader(
      _zlkDataHolder->Platform,
      Guard<Data::PlatformData>(Dataset::PlatformData, [this, refresh](std::shared_ptr<Data::PlatformData> data) {
        OnPlatformData(std::move(data), refresh);
      })));
}

// The category is read only after the new data is stored. Without one the later loads have nothing
// to ask by, so the chain stops here.
void ZlkController::OnPlatformData(std::shared_ptr<Data::PlatformData> data, bool refresh) {
  _zlkDataHolder->SetPlatformData(std::move(data));
  if (_zlkDataHolder->CategoryId.empty()) {
    engine::Log::Warning("ZlkController: " + _zlkDataHolder->BundleId +
                         " is in no category of the platform data; nothing more is loaded");
    return;
  }
  // Passes false even at a resume: this load is made then only when no app info is held, and its
  // arrival should start all its dependants.
  if (!refresh || !_zlkDataHolder->AppInfoData) LoadAppInfo(false);
  if (!refresh || !_zlkDataHolder->AssetBundlesData) LoadAssetBundles();
}

void ZlkController::LoadAppInfo(bool refresh) {
  if (!Begin(Dataset::AppInfo)) return;
  Run(_zlkLoadersFactory->CreateAppInfoRuntimeLoader(
      _zlkDataHolder->Platform,
      Guard<Data::AppInfoData>(
          Dataset::AppInfo,
          [this, refresh](std::shared_ptr<Data::AppInfoData> data) { OnAppInfo(std::move(data), refresh); }),
      _zlkDataHolder->CategoryId, _zlkDataHolder->BundleId));
}

void ZlkController::OnAppInfo(std::shared_ptr<Data::AppInfoData> data, bool refresh) {
  _zlkDataHolder->SetAppInfoData(std::move(data));
  // Null as long as the holder has no cross-promotion data, hence the test before each list below.
  const auto* lists = _zlkDataHolder->CrosspromoData.get();
  // A resume's app info does not reload what is already held; it only completes what is missing.
  if (!refresh || !_zlkDataHolder->MediationData) LoadMediation();
  if (!refresh || !lists || !lists->BackFillData) LoadBackFill();
  if (!refresh || !lists || !lists->FeaturedData) LoadFeatured();
  if (!refresh || !lists || !lists->IconData) LoadIcon();
}

// Takes no refresh flag, since nothing is started by its arrival.
void ZlkController::LoadAssetBundles() {
  if (!Begin(Dataset::AssetBundles)) return;
  Run(_zlkLoadersFactory->CreateAssetBundlesDataRuntimeLoader(
      _zlkDataHolder->Platform,
      Guard<Data::AssetBundlesData>(Dataset::AssetBundles,
                                    [this](std::shared_ptr<Data::AssetBundlesData> data) {
                                      _zlkDataHolder->SetAssetBundlesData(std::move(data));
                                    }),
      _zlkDataHolder->CategoryId, _zlkDataHolder->BundleId));
}

void ZlkController::LoadMediation() {
  if (!Begin(Dataset::Mediation)) return;
  Run(_zlkLoadersFactory->CreateMediationDataRuntimeLoader(
      _zlkDataHolder->Platform,
      Guard<Data::MediationData>(
          Dataset::Mediation,
          [this](std::shared_ptr<Data::MediationData> data) { _zlkDataHolder->SetMediationData(std::move(data)); }),
      _zlkDataHolder->CategoryId, _zlkDataHolder->BundleId));
}

// The three lists are asked for by category alone, while mediation above also needs the bundle id.
void ZlkController::LoadBackFill() {
  if (!Begin(Dataset::BackFill)) return;
  Run(_zlkLoadersFactory->CreateBackFillDataRuntimeLoader(
      _zlkDataHolder->Platform,
      Guard<Data::BackFillData>(Dataset::BackFill,
                                [this](std::shared_ptr<Data::BackFillData> data) {
                                  _zlkDataHolder->SetCrosspromoBackFillData(std::move(data));
                                }),
      _zlkDataHolder->CategoryId));
}

void ZlkController::LoadFeatured() {
  if (!Begin(Dataset::Featured)) return;
  Run(_zlkLoadersFactory->CreateFeaturedDataRuntimeLoader(
      _zlkDataHolder->Platform,
      Guard<Data::FeaturedData>(Dataset::Featured,
                                [this](std::shared_ptr<Data::FeaturedData> data) {
                                  _zlkDataHolder->SetCrosspromoFeaturedData(std::move(data));
                                }),
      _zlkDataHolder->CategoryId));
}

void ZlkController::LoadIcon() {
  if (!Begin(Dataset::Icon)) return;
  Run(_zlkLoadersFactory->CreateIconDataRuntimeLoader(
      _zlkDataHolder->Platform,
      Guard<Data::IconData>(
          Dataset::Icon,
          [this](std::shared_ptr<Data::IconData> data) { _zlkDataHolder->SetCrosspromoIconData(std::move(data)); }),
      _zlkDataHolder->CategoryId));
}

// A resume counts only after a first pause, so one reported at launch does not refresh on top of
// Initialize. The flag is not cleared afterwards, and later resumes refresh too.
void ZlkController::OnApplicationPause(bool paused) {
  if (paused) {
    _refreshEnabled = true;
    return;
  }
  if (_refreshEnabled) Refresh();
}

void ZlkController::Refresh() {
  if (!_zlkDataHolder || !_zlkLoadersFactory) return;
  ZlkDataHolder& h = *_zlkDataHolder;
  // Each dataset only once what it hangs on is held; its arrival then completes the chain.
  if (NeedsFetch(Dataset::PlatformData, h.PlatformData.get(), false)) LoadPlatformData(true);
  // Works with the platform data already held, even if a newer copy was just requested. If that
  // copy arrives while these loads run, Begin turns the doubles away.
  if (h.PlatformData && !h.CategoryId.empty()) {
    if (NeedsFetch(Dataset::AppInfo, h.AppInfoData.get(), true)) LoadAppInfo(true);
    if (NeedsFetch(Dataset::AssetBundles, h.AssetBundlesData.get(), false)) LoadAssetBundles();
  }
  // With no app info held, OnAppInfo starts the remaining four when it arrives.
  if (!h.AppInfoData || h.CategoryId.empty()) return;
  if (NeedsFetch(Dataset::Mediation, h.MediationData.get(), false)) LoadMediation();
  // No cross-promotion data at all is passed on as a null record, which NeedsFetch treats as
  // missing.
  const auto* lists = h.CrosspromoData.get();
  if (NeedsFetch(Dataset::BackFill, lists ? lists->BackFillData.get() : nullptr, true)) LoadBackFill();
  if (NeedsFetch(Dataset::Featured, lists ? lists->FeaturedData.get() : nullptr, true)) LoadFeatured();
  if (NeedsFetch(Dataset::Icon, lists ? lists->IconData.get() : nullptr, true)) LoadIcon();
}

}  // namespace ZLK
