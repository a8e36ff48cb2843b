// Small stand-ins the mediation tests share: a debug service that keeps its lines, content and
// connectivity switches, a zone the test answers by hand (on any thread), and a network adapter
// whose zones run on the SDK stand-in core.
#pragma once
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "ads/MediationAdapters.h"
#include "app/connectivity/IInternetConnection.h"
#include "app/content/IContentService.h"
#include "app/debug/IDebugService.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/sdk/AdSdk.h"

namespace ads_test {

using namespace ZLK::Mediation;
using Advertisment::AdType;

// The coloured overloads write "[red] " in front whatever colour they get, so tests can tell
// coloured lines from plain ones but not one colour from another.
class FakeDebug : public Common::IDebugService {
 public:
  void Initialize() override {}
  void Dispose() override {}
  void Log(const std::string& m) override { lines.push_back(m); }
  void Log(const std::string& m, engine::Color) override { lines.push_back("[red] " + m); }
  void Log(const std::string& tag, const std::string& m) override { lines.push_back(tag + ": " + m); }
  void Log(const std::string& tag, const std::string& m, engine::Color) override {
    lines.push_back("[red] " + tag + ": " + m);
  }
  // Compares whole lines, so "DEBUG_ADS: Banner show" does not count "[red] DEBUG_ADS: Banner
  // show".
  int Count(const std::string& text) const {
    int n = 0;
    for (const auto& l : lines) n += l == text ? 1 : 0;
    return n;
  }
  std::vector<std::string> lines;
};

class FakeContent : public Common::ContentService::IContentService {
 public:
  ::BuildType BuildType() const override { return ::BuildType{}; }
  bool IsUnlockAll() const override { return false; }
  // Read afresh on every call, so a test can flip the field halfway; flipping it raises no event.
  bool AdsEnabled() const override { return adsEnabled; }
  bool adsEnabled = true;
};

class FakeInternet : public Common::Connectivity::IInternetConnection {
 public:
  bool IsInternetExists() const override { return online; }
  // Calls `ok` at once even when `online` is false; that switch affects IsInternetExists alone.
  // The callback must not be empty, or the call throws std::bad_function_call.
  void CheckConnection(std::function<void()> ok, std::function<void()>, LostInternetMessage) override { ok(); }
  void ShowLostInternetMessage(LostInternetMessage, std::function<void()> onClose) override { onClose(); }
  bool online = true;
};

// The test program's main thread is the dispatcher's, whichever thread first asks for it.
inline const bool kMainThreadSet = (engine::MainThreadDispatcher::Instance().SetMainThread(), true);

// Runs what the main thread has queued, `frames` times.
inline void Drain(int frames = 1) {
  // More than one pass gives work that was queued by earlier work a turn too.
  for (int i = 0; i < frames; ++i) engine::MainThreadDispatcher::Instance().Drain();
}

// A zone the test drives: Load records the request; Answer raises on the calling thread.
class HandZone : public IBannerZone, public IInterstitialZone {
 public:
  HandZone(std::string id, MediationNetwork network = MediationNetwork::AdMob, AdType type = AdType::Interstitial)
      : data_(network, std::move(id)), type_(type) {}
  const MediationZoneDataProxy& ZoneData() const override { return data_; }
  bool IsLoaded() const override { return loaded; }
  bool IsLoadingInProgress() const override { return loading; }
  // Only counts. `loading` stays as the test sets it, and no answer comes until the test calls
  // Answer.
  void Load() override { ++loads; }
  void Dispose() override {
    ++disposes;
    loaded = false;
  }
  AdType Type() const override { return type_; }
  void Show() override { ++shows; }
  void Show(const std::string& tag) override {
    ++shows;
    lastTag = tag;
  }
  void Hide() override { ++hides; }
  void Pause(bool) override {}

  void Answer(bool ok) {
    // Set before the event is raised, so a subscriber that asks IsLoaded from its handler sees the
    // new state.
    loaded = ok;
    if (ok) OnLoad.Invoke();
    else OnFailedLoad.Invoke();
  }

  // Atomic because Answer may run on another thread while the main thread reads it. The plain
  // fields below have no such protection and belong to one thread at a time.
  std::atomic<bool> loaded{false};
  bool loading = false;
  int loads = 0, disposes = 0, shows = 0, hides = 0;
  std::string lastTag;

 private:
  MediationZoneDataProxy data_;
  AdType type_;
};

// An adapter of `network` whose zones load through the SDK stand-in; callbacks are handed to the
// main thread before the zone's state changes.
class SdkAdapter : public Adapters::AbstractMediationNetworkAdapter {
 public:
  explicit SdkAdapter(MediationNetwork network) : network_(network) {}
  MediationNetwork Network() const override { return network_; }
  void Init() override {
    AbstractMediationNetworkAdapter::Init();
    ++inits;
    // The network's name is also the key that a script's rules are matched against, such as
    // "AdMob".
    engine::sdk::AdSdk::Init(ValueName(network_), nullptr);
  }
  int inits = 0;

 private:
  MediationNetwork network_;
};

// One class implements all three zone interfaces and is told its type when built, so it can stand
// behind any row of the zone table.
class SdkZone : public Adapters::AbstractAdsZone<SdkAdapter>,
                public IBannerZone,
                public IInterstitialZone,
                public IRewardZone {
 public:
  SdkZone(Adapters::AbstractMediationNetworkAdapter& adapter, const ZLK::Data::MediationZoneData& record, AdType type)
      : AbstractAdsZone(adapter, record, type), type_(type) {}
  bool IsLoaded() const override { return loaded_; }
  AdType Type() const override { return type_; }
  void Load() override {
    _isLoadingInProgress = true;
    engine::sdk::AdSdk::Load(ValueName(ZoneData().Network), ValueName(type_), ZoneData().ZoneId,
                             [this](engine::sdk::AdOutcome outcome, const std::string& error) {
                               // Outcome and error are copied into the queued work, since the
                               // SDK's reference need not outlive its callback. `this` is captured
                               // as a bare pointer, so the zone has to stay alive until the queue
                               // has been drained.
                               OnMainThread([this, outcome, error] { Finish(outcome, error); });
                             });
  }
  void Dispose() override { loaded_ = false; }
  // Reports the show at once, without going through the SDK or checking loaded_. The overload with
  // a tag drops it, as the adapter's event is given only the zone and the type.
  void Show() override { _adapter->Showed(ZoneData(), type_); }
  void Show(const std::string&) override { _adapter->Showed(ZoneData(), type_); }
  void Hide() override {}
  void Pause(bool) override {}
  bool MainThreadOnly() const { return mainOnly_; }

 private:
  void Finish(engine::sdk::AdOutcome outcome, const std::string& error) {
    // Once false it stays false, so a single late check covers every load of the zone.
    mainOnly_ = mainOnly_ && engine::MainThreadDispatcher::Instance().IsMainThread();
    _isLoadingInProgress = false;
    // Any outcome other than Fill is reported as a failed load. State is updated before either
    // event is raised, so handlers see the finished load.
    if (outcome == engine::sdk::AdOutcome::Fill) {
      loaded_ = true;
      _adapter->Loaded(ZoneData(), type_);
      Loaded();
    } else {
      _adapter->FailedLoad(ZoneData(), type_, error);
      FailedLoaded();
    }
  }
  AdType type_;
  bool loaded_ = false;
  bool mainOnly_ = true;
};

// Registers the adapter and its three zone classes under `network`'s registry names.
inline void RegisterSdkNetwork(MediationNetwork network) {
  for (const auto& [n, name] : Adapters::AdaptersData::AdaptersDictionary())
    if (n == network)
      Adapters::AdaptersData::RegisterAdapterClass(name, [network] { return std::make_unique<SdkAdapter>(network); });
  for (const auto& row : Adapters::AdaptersData::ZonesClassData()) {
    if (row.Network != network) continue;
    // Copied out so that the factory keeps a value and not a reference to the loop's row.
    AdType type = row.Type;
    Adapters::AdaptersData::RegisterZoneClass(
        row.ClassName, [type](Adapters::AbstractMediationNetworkAdapter& a, const ZLK::Data::MediationZoneData& r) {
          return std::make_unique<SdkZone>(a, r, type);
        });
  }
}

}  // namespace ads_test
