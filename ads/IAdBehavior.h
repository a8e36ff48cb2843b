// The one face of an ad provider that the app-level ads layer sees: what happened to ads, and the
// requests for them. Every event's first argument is the ad behaviour id of the zone concerned,
// "{network}<{zone id}>".
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "app/ads/AdType.h"
#include "engine/core/Event.h"

namespace Advertisment {

class IAdBehavior {
 public:
  virtual ~IAdBehavior() = default;
  engine::Event<std::string> OnAdvertismentInit;
  engine::Event<std::string, AdType> OnLoaded;
  engine::Event<std::string, AdType, std::string> OnFailedLoad;
  engine::Event<std::string, AdType> OnClosed;
  engine::Event<std::string, AdType> OnFinished;
  engine::Event<std::string, AdType, std::string> OnShowed;
  engine::Event<std::string, AdType> OnFailedShowed;
  engine::Event<std::string, AdType> OnClicked;
  engine::Event<std::string, std::string> OnRewardRecieved;

  virtual bool Initiated() const = 0;
  virtual void Init() = 0;
  virtual bool IsAvailable(AdType type) const = 0;
  virtual void Show(AdType type, const std::string& tag) = 0;
  virtual void Hide(AdType type) = 0;
  virtual void SetBannerPause(bool status) = 0;
};

class ISubAdBehavior : public IAdBehavior {
 public:
  virtual std::string AdBehaviorId() const = 0;
  virtual bool IsEnabled() const = 0;
};

// For builds without ads: nothing is ever available or raised.
class DummyAdBehavior : public IAdBehavior {
 public:
  bool Initiated() const override { return false; }
  void Init() override {}
  bool IsAvailable(AdType) const override { return false; }
  void Show(AdType, const std::string&) override {}
  void Hide(AdType) override {}
  void SetBannerPause(bool) override {}
};

// SDK name to SDK version, for the debug panel.
class IAdvertismentVersionHolder {
 public:
  virtual ~IAdvertismentVersionHolder() = default;
  virtual std::vector<std::pair<std::string, std::string>> GetAdaptersVersions() = 0;
};

}  // namespace Advertisment
