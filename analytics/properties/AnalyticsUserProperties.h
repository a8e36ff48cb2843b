// The user properties the analytics back end keeps: the app language, the play cycle and how many
// ads of each kind the user has seen. Each property object sends its start value when created and
// every new value after; other services push values by id.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "analytics/core/IAnalyticsService.h"
#include "app/ads/IAdvertismentEvents.h"
#include "engine/core/Event.h"
#include "engine/di/Container.h"
#include "engine/di/Interfaces.h"

namespace Common {
class IDebugService;
}
namespace engine::di {
class Container;
}

namespace Analytics {

class IAnalyticsUserProperties {
 public:
  virtual ~IAnalyticsUserProperties() = default;
  engine::Event<AnalyticsUserPropertyId> OnUserPropertyUpdated;
  virtual void SetPropertyValue(AnalyticsUserPropertyId property, const std::string& value) = 0;
};

namespace UserProperties {

class AbstractAnalyticsUserProperty {
 public:
  explicit AbstractAnalyticsUserProperty(engine::di::Container& c);
  virtual ~AbstractAnalyticsUserProperty() = default;
  virtual AnalyticsUserPropertyId _property() const = 0;
  virtual void Init() = 0;
  // To the back end, then the debug line "PROPERTY: set {id} to value {value}".
  void SetValue(const std::string& value);

 protected:
  Common::IDebugService* _debugService = nullptr;
  IAnalyticsService* _analyticsService = nullptr;
};

class LanguageProperty : public AbstractAnalyticsUserProperty {
 public:
  explicit LanguageProperty(engine::di::Container& c);
  AnalyticsUserPropertyId _property() const override { return AnalyticsUserPropertyId::Language; }
  // The app's language, which is what the rest of the run reports too.
  void Init() override;

 private:
  engine::di::Container* _container;
};

class CycleNumberProperty : public AbstractAnalyticsUserProperty {
 public:
  explicit CycleNumberProperty(engine::di::Container& c);
  AnalyticsUserPropertyId _property() const override { return AnalyticsUserPropertyId::CycleNumber; }
  void Init() override;

 private:
  engine::di::Container* _container;
};

// Counts the shown ads of one type across runs ("ADS_COUNTER_{id}"), skipping the app's own
// cross-promotion placements. Listens to the ads controller once one is bound.
class AbstractAdsCounterProperty : public AbstractAnalyticsUserProperty {
 public:
  explicit AbstractAdsCounterProperty(engine::di::Container& c);
  ~AbstractAdsCounterProperty() override;
  virtual Advertisment::AdType _adType() const = 0;
  std::string _prefsName() const { return "ADS_COUNTER_" + PropertyName(_property()); }
  void Init() override;
  void ShowedHandler(const std::string& adBehaviourId, Advertisment::AdType adType, const std::string& tag);

 protected:
  Advertisment::IAdvertismentEvents* _advertismentController = nullptr;
};

class BannerCounterProperty : public AbstractAdsCounterProperty {
 public:
  using AbstractAdsCounterProperty::AbstractAdsCounterProperty;
  AnalyticsUserPropertyId _property() const override { return AnalyticsUserPropertyId::BannersPerUser; }
  Advertisment::AdType _adType() const override { return Advertisment::AdType::Banner; }
};
class InterstitialCounterProperty : public AbstractAdsCounterProperty {
 public:
  using AbstractAdsCounterProperty::AbstractAdsCounterProperty;
  AnalyticsUserPropertyId _property() const override { return AnalyticsUserPropertyId::InterstitialsPerUser; }
  Advertisment::AdType _adType() const override { return Advertisment::AdType::Interstitial; }
};
class RewardCounterProperty : public AbstractAdsCounterProperty {
 public:
  using AbstractAdsCounterProperty::AbstractAdsCounterProperty;
  AnalyticsUserPropertyId _property() const override { return AnalyticsUserPropertyId::RewardsPerUser; }
  Advertisment::AdType _adType() const override { return Advertisment::AdType::Rewarded; }
};

}  // namespace UserProperties

class AnalyticsUserPropertiesFactory {
 public:
  using Properties = std::map<AnalyticsUserPropertyId, std::unique_ptr<UserProperties::AbstractAnalyticsUserProperty>>;
  explicit AnalyticsUserPropertiesFactory(engine::di::Container& c) : _diContainer(&c) {}
  // Language, CycleNumber, then the three ad counters, each made and started.
  Properties GetProperties();
  template <typename T>
  std::unique_ptr<UserProperties::AbstractAnalyticsUserProperty> CreateProperty() {
    auto property = std::make_unique<T>(*_diContainer);
    property->Init();
    return property;
  }

 private:
  engine::di::Container* _diContainer;
};

class AnalyticsUserProperties : public IAnalyticsUserProperties, public engine::di::IInitializable {
 public:
  using Interfaces = engine::di::Types<IAnalyticsUserProperties, engine::di::IInitializable>;
  explicit AnalyticsUserProperties(engine::di::Container& c);
  void Initialize() override;
  // Ignored for an id without property (and before the initialisation pass).
  void SetPropertyValue(AnalyticsUserPropertyId property, const std::string& value) override;

 private:
  AnalyticsUserPropertiesFactory* _propertiesFactory = nullptr;
  AnalyticsUserPropertiesFactory::Properties _availableProperties;
};

}  // namespace Analytics
