/*
 * Shifts a camera anchor by the safe-area offset for its anchor point. Awake records the anchor's
 * own offset, and Refresh then recomputes the position on enabling, on a safe-area or camera
 * change, and once more in the first LateUpdate.
 */
#include "app/device/SafeAreaAnchor.h"

#include "app/device/DeviceInfo.h"
#include "app/device/SafeAreaUtils.h"
#include "engine/core/GameObject.h"

namespace Common {

void SafeAreaAnchor::Inject(engine::di::Container& c) { _deviceInfo = c.TryResolve<DeviceInfo>(); }

void SafeAreaAnchor::Awake() {
  _anchor = gameObject()->GetComponent<engine::CameraAnchor>();
  // Must be read before the first Refresh, which overwrites the anchor's offset.
  if (_anchor) _startOffset = _anchor->offset;
  Refresh();
}

void SafeAreaAnchor::OnEnable() {
  // Passing this as the owner lets OnDisable remove the handler, which captures the raw pointer.
  if (_deviceInfo) _deviceInfo->OnSafeAreaChange.Add([this] { Refresh(); }, this);
  if (_anchor) _anchor->OnCameraSet.Add([this] { Refresh(); }, this);
  Refresh();
}

void SafeAreaAnchor::OnDisable() {
  if (_deviceInfo) _deviceInfo->OnSafeAreaChange.RemoveOwner(this);
  if (_anchor) _anchor->OnCameraSet.RemoveOwner(this);
}

void SafeAreaAnchor::LateUpdate() {
  if (_initialized) return;
  _initialized = true;
  Refresh();
}

void SafeAreaAnchor::Refresh() {
  if (!_anchor || !_anchor->camera()) return;
  engine::Camera* cam = _anchor->camera();
  engine::Vec2 extents{cam->HalfWidth() * 2, cam->HalfHeight() * 2};
  const auto point = static_cast<AnchorPoint>(_anchor->anchor);
  engine::Vec2 add = SafeAreaUtils::GetCurrentOffset(point, extents);
  // Starting from the recorded offset keeps repeated calls from adding up: 10 plus 5 stays 15.
  engine::Vec2 offset = _startOffset;
  if (_offsetX) offset.x += add.x;
  if (_offsetY) offset.y += add.y;
  _anchor->offset = offset;
  _anchor->Apply();
}

}  // namespace Common
