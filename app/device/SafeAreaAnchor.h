// Moves one screen-anchored group inside the safe area: its camera anchor's offset becomes the
// offset it was made with plus what the notch and rounded corners take on its side.
#pragma once
#include "app/device/AnchorPoint.h"
#include "engine/core/Component.h"
#include "engine/di/Container.h"
#include "engine/render/CameraAnchor.h"

namespace Common {

class DeviceInfo;

class SafeAreaAnchor : public engine::Component {
 public:
  bool _offsetX = true;
  bool _offsetY = true;

  engine::Vec2 Offset() const { return _anchor ? _anchor->offset : engine::Vec2{}; }
  void Inject(engine::di::Container& c) override;
  void OnEnable() override;
  void OnDisable() override;
  void Awake() override;
  void LateUpdate() override;
  virtual void Refresh();

 private:
  DeviceInfo* _deviceInfo = nullptr;
  engine::CameraAnchor* _anchor = nullptr;
  engine::Vec2 _startOffset{};
  bool _initialized = false;
};

}  // namespace Common
