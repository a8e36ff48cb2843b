// Fetches the datasets at start-up in a fixed chain (platform data; then the own app's info and the
// asset bundles; then mediation and the three cross-promotion lists) and refreshes some of them when
// the app comes back from the background.
//
// Beyond the age rule (app info and the three lists, after _configsRefreshTimeInSeconds), a dataset
// that arrived as none or from a fallback copy (cache or shipped) is not fresh: it is fetched again
// at the next resume, so a missing mediation document does not mean no ads until a restart. At most
// one load per dataset is in flight.
#pragma once
#include <array>
#include <chrono>
#include <memory>

#include "content/ZlkDataHolder.h"
#include "content/loader/DatasetLoaders.h"
#include "engine/core/Component.h"
#include "engine/di/Container.h"

namespace ZLK {

class ZlkLoadersFactory;

class ZlkController : public engine::Component, public engine::di::IInitializable {
 public:
  using Interfaces = engine::di::Types<engine::di::IInitializable>;
  static constexpr double kRefreshSeconds = 3600.0;
  static constexpr double kDevelopmentRefreshSeconds = 60.0;

  enum class Dataset { PlatformData, AppInfo, AssetBundles, Mediation, BackFill, Featured, Icon, Count };

  void Inject(engine::di::Container& c) override;
  // Without a container (tests).
  void Set(ZlkDataHolder* holder, ZlkLoadersFactory* factory) {
    _zlkDataHolder = holder;
    _zlkLoadersFactory = factory;
  }

  void Initialize() override;
  void OnApplicationPause(bool paused) override;

  static Platform GetCurrentPlatform();
  double _configsRefreshTimeInSeconds() const;

  // Whether a load of the dataset is in flight, and whether its last answer came from the server.
  bool InFlight(Dataset d) const { return state(d).inFlight; }
  bool Fresh(Dataset d) const { return state(d).fresh; }

 private:
  struct State {
    bool inFlight = false;
    bool fresh = false;
  };
  State& state(Dataset d) { return _states[static_cast<size_t>(d)]; }
  const State& state(Dataset d) const { return _states[static_cast<size_t>(d)]; }

  // False (nothing started) when a load of `d` is already in flight.
  bool Begin(Dataset d);
  // Marks the load done; true when the record is there.
  bool Arrived(Dataset d, bool present, Data::LoadSource source);
  // Whether the dataset is to be fetched at a resume: absent, not fresh, or (`aging`) old enough.
  bool NeedsFetch(Dataset d, const Data::AbstractZlkData* record, bool aging) const;

  // `refresh`: a load made at a resume; its arrival starts only the dependants that are missing.
  void LoadPlatformData(bool refresh);
  void LoadAppInfo(bool refresh);
  void LoadAssetBundles();
  void LoadMediation();
  void LoadBackFill();
  void LoadFeatured();
  void LoadIcon();
  void OnPlatformData(std::shared_ptr<Data::PlatformData> data, bool refresh);
  void OnAppInfo(std::shared_ptr<Data::AppInfoData> data, bool refresh);
  void Refresh();
  template <typename Loader>
  void Run(const std::shared_ptr<Loader>& loader) {
    if (loader) StartCoroutine(loader->Load());
  }
  // Wraps a handler so it is skipped once this component is gone.
  template <typename T, typename F>
  typename Data::AbstractLoader<T>::Callback Guard(Dataset d, F handler);

  ZlkDataHolder* _zlkDataHolder = nullptr;
  ZlkLoadersFactory* _zlkLoadersFactory = nullptr;
  bool _refreshEnabled = false;
  std::array<State, static_cast<size_t>(Dataset::Count)> _states{};
};

}  // namespace ZLK
