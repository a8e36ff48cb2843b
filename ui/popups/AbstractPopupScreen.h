// Base of every popup screen: the root component of a popup template. The popup manager shows,
// hides and destroys it; subclasses animate it in and out.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/render/CameraAnchor.h"
#include "ui/popups/PopupData.h"
#include "ui/popups/PopupScreenSettings.h"

class PopupManager;
namespace Common {
class IDebugService;
}

class AbstractPopupScreen : public engine::Component {
 public:
  using Action = std::function<void()>;
  static constexpr float kDefaultCloseButtonShowTime = 3.5f;
  static constexpr float kCloseButtonGrowTime = 0.5f;

  PopupScreenSettings _settings;
  // Held to the popup camera; set again on every show, as the template cannot know that camera.
  std::vector<engine::CameraAnchor*> _anchors;
  engine::Transform* _closeButton = nullptr;
  float _closeButtonShowTime = kDefaultCloseButtonShowTime;

  void Inject(engine::di::Container& c) override;

  // Called only by the popup manager; `callback` runs when the animation has ended.
  void Show(const PopupData& popupData, Action callback);
  void Hide(Action callback);

  const PopupData& GetPopupData() const { return _popupData; }
  bool IsShown() const { return _isShown; }
  const PopupScreenSettings& Settings() const { return _settings; }

  // Stops every tween and timed sequence of the screen, without their callbacks: a level change
  // destroys popups mid-animation, and nothing may run on them afterwards.
  virtual void KillAnimations();

  virtual void CloseButtonShow();

 protected:
  virtual void OnShow(Action callback) = 0;
  virtual void OnHide(Action callback) = 0;
  // Whether the screen is 2:1 or wider, which picks `_cameraFit2x1`.
  virtual bool IsWideAspect() const;

  PopupManager* _popupManager = nullptr;

 private:
  // Debug-build lines only: through the log service when it is bound, as every debug line goes.
  void DebugLog(const std::string& line) const;

  Common::IDebugService* _debugService = nullptr;
  PopupData _popupData;
  bool _isShown = false;
};
