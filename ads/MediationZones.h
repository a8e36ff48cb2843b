// The mediation's unit, the zone: one placement of one network for one ad type. A zone reports what
// its network said through its network's adapter first (the app-level events) and then through its
// own OnLoad / OnFailedLoad (the waterfall). SDKs call back on threads of their own; a zone hands
// each callback to the main thread (OnMainThread) before it touches its state, so its flags are read
// and written on the main thread only.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "app/ads/AdType.h"
#include "app/enums/StringEnumConverter.h"
#include "content/data/ZlkData.h"
#include "engine/core/Event.h"

namespace Common {
class IDebugService;
}

namespace ZLK::Mediation {

using Advertisment::AdType;

// The value name written into logs and ids ("AdMob", "Banner"); the number for a value with none.
template <typename E>
std::string ValueName(E value) {
  auto name = Common::Utils::StringEnumConverter::NameOf(value);
  return name ? std::string(*name) : std::to_string(static_cast<int>(value));
}

struct MediationZoneDataProxy {
  MediationZoneDataProxy(MediationNetwork network, std::string zoneId) : Network(network), ZoneId(std::move(zoneId)) {}
  const MediationNetwork Network;
  const std::string ZoneId;
};

class IAdsZone {
 public:
  virtual ~IAdsZone() = default;
  engine::Event<> OnLoad;
  engine::Event<> OnFailedLoad;
  virtual const MediationZoneDataProxy& ZoneData() const = 0;
  virtual bool IsLoaded() const = 0;
  virtual bool IsLoadingInProgress() const = 0;
  virtual void Load() = 0;
  // Releases a held, unshown ad.
  virtual void Dispose() = 0;
  virtual AdType Type() const = 0;
};

class IBannerZone : public virtual IAdsZone {
 public:
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Pause(bool status) = 0;
};

class IInterstitialZone : public virtual IAdsZone {
 public:
  virtual void Show(const std::string& tag) = 0;
};

class IRewardZone : public virtual IAdsZone {
 public:
  virtual void Show(const std::string& tag) = 0;
};

}  // namespace ZLK::Mediation

namespace ZLK::Mediation::Adapters {

class AbstractMediationNetworkAdapter;

// The base of every zone; T is its network's adapter class.
class AbstractAdsZoneBase : public virtual IAdsZone {
 public:
  const MediationZoneDataProxy& ZoneData() const override { return _zoneData; }
  bool IsLoadingInProgress() const override { return _isLoadingInProgress; }

 protected:
  AbstractAdsZoneBase(AbstractMediationNetworkAdapter& adapter, const Data::MediationZoneData& record, AdType type);
  // Both run on the main thread, after the zone's state changed; the SDK log notes each with its thread.
  void Loaded() { Answered(true); }
  void FailedLoaded() { Answered(false); }
  // Runs `action` on the main thread at the dispatcher's next drain, unless the zone has gone.
  void OnMainThread(std::function<void()> action);

  Common::IDebugService* _debugService = nullptr;
  bool _isLoadingInProgress = false;

 private:
  void Answered(bool loaded);
  MediationZoneDataProxy _zoneData;
  std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

template <class T>
class AbstractAdsZone : public AbstractAdsZoneBase {
 protected:
  AbstractAdsZone(AbstractMediationNetworkAdapter& adapter, const Data::MediationZoneData& record, AdType type)
      : AbstractAdsZoneBase(adapter, record, type), _adapter(dynamic_cast<T*>(&adapter)) {}
  // None only through a programming error (a zone built over another network's adapter).
  T* _adapter;
};

}  // namespace ZLK::Mediation::Adapters
