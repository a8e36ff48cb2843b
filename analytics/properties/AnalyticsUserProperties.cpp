/*
 * Sends user properties to the analytics service and mirrors each value in the debug log.
 * AnalyticsUserProperties::Initialize has the factory build the property objects, and each one
 * sends its start value from Init. After that the ad counters send by themselves when an ad is
 * shown, while values from elsewhere come in through SetPropertyValue. The ad counts live in
 * prefs, not in the objects.
 */
#include "analytics/properties/AnalyticsUserProperties.h"

#include "analytics/events/AnalyticsEventsData.h"
#include "app/debug/IDebugService.h"
#include "app/localization/ILocalizationController.h"
#include "app/prefs/SerializedPrefsInt.h"
#include "engine/core/Color.h"
#include "engine/di/Container.h"

namespace Analytics {
namespace UserProperties {

AbstractAnalyticsUserProperty::AbstractAnalyticsUserProperty(engine::di::Container& c)
    : _debugService(c.TryResolve<Common::IDebugService>()), _analyticsService(c.TryResolve<IAnalyticsService>()) {}

// Either service may be absent; the other still gets the value.
void AbstractAnalyticsUserProperty::SetValue(const std::string& value) {
  if (_analyticsService) _analyticsService->SetUserProperty(_property(), value);
  if (_debugService)
    _debugService->Log("ANALYTICS", "PROPERTY: set " + PropertyName(_property()) + " to value " + value,
                       engine::Color{1, 0, 1, 1});
}

LanguageProperty::LanguageProperty(engine::di::Container& c) : AbstractAnalyticsUserProperty(c), _container(&c) {}

void LanguageProperty::Init() {
  auto* localization = _container->TryResolve<Localization::ILocalizationController>();
  SetValue(localization ? localization->CurrentLanguageCode() : std::string());
}

CycleNumberProperty::CycleNumberProperty(engine::di::Container& c) : AbstractAnalyticsUserProperty(c), _container(&c) {}

void CycleNumberProperty::Init() {
  auto* data = _container->TryResolve<AnalyticsEventsData>();
  SetValue(data ? data->CurrentGameCycleId() : "0");
}

AbstractAdsCounterProperty::AbstractAdsCounterProperty(engine::di::Container& c)
    : AbstractAnalyticsUserProperty(c), _advertismentController(c.TryResolve<Advertisment::IAdvertismentEvents>()) {}

// The handler added in Init captures this, so it must go before the object does. The controller is
// called here, so it has to outlive the property.
AbstractAdsCounterProperty::~AbstractAdsCounterProperty() {
  if (_advertismentController) _advertismentController->OnShowed.RemoveOwner(this);
}

// Cannot move into the constructor: _prefsName() calls the virtual _property(), which only the
// derived class defines. The stored count is sent even when there is no ads controller.
void AbstractAdsCounterProperty::Init() {
  if (_advertismentController)
    _advertismentController->OnShowed.Add(
        [this](std::string id, Advertisment::AdType type, std::string tag) { ShowedHandler(id, type, tag); }, this);
  SetValue(std::to_string(SerializedPrefsInt(_prefsName(), 0).Value()));
}

// All three counters hear every shown ad, so the type check picks the one that counts it. With 7
// stored for rewarded ads, the next one stores 8 and sends "8"; the banner and interstitial
// counters return at once.
void AbstractAdsCounterProperty::ShowedHandler(const std::string& adBehaviourId, Advertisment::AdType adType,
                                               const std::string&) {
  if (adType != _adType()) return;
  if (adBehaviourId.find("CrosspromoFeatured") != std::string::npos ||
      adBehaviourId.find("CrosspromoBackFill") != std::string::npos)
    return;
  SerializedPrefsInt count(_prefsName(), 0);
  int next = count.Value() + 1;
  count.SetValue(next);
  SetValue(std::to_string(next));
}

}  // namespace UserProperties

AnalyticsUserPropertiesFactory::Properties AnalyticsUserPropertiesFactory::GetProperties() {
  using namespace UserProperties;
  Properties out;
  auto enter = [&out](std::unique_ptr<AbstractAnalyticsUserProperty> p) {
    AnalyticsUserPropertyId id = p->_property();
    out[id] = std::move(p);
  };
  enter(CreateProperty<LanguageProperty>());
  enter(CreateProperty<CycleNumberProperty>());
  enter(CreateProperty<BannerCounterProperty>());
  enter(CreateProperty<InterstitialCounterProperty>());
  enter(CreateProperty<RewardCounterProperty>());
  return out;
}

AnalyticsUserProperties::AnalyticsUserProperties(engine::di::Container& c)
    : _propertiesFactory(c.TryResolve<AnalyticsUserPropertiesFactory>()) {}

void AnalyticsUserProperties::Initialize() {
  // The emptiness check keeps a second call from rebuilding the objects and sending the start
  // values again.
  if (_propertiesFactory && _availableProperties.empty()) _availableProperties = _propertiesFactory->GetProperties();
}

// The event fires only on this path, not for start values or counted ads. A value pushed to an ad
// counter leaves its stored count alone, so the next ad sends the stored count plus one.
void AnalyticsUserProperties::SetPropertyValue(AnalyticsUserPropertyId property, const std::string& value) {
  auto it = _availableProperties.find(property);
  if (it == _availableProperties.end()) return;
  it->second->SetValue(value);
  OnUserPropertyUpdated.Invoke(property);
}

}  // namespace Analytics
