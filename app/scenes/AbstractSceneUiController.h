// Base of every scene's UI controller: owns the screen furniture and decides about the
// cross-promotion icon.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

class ICrosspromoIconButton {
 public:
  virtual ~ICrosspromoIconButton() = default;
  virtual void CheckForShow() = 0;
};

class AbstractSceneUiController : public engine::Component {
 public:
  engine::Transform* _uiRoot = nullptr;
  std::vector<engine::Component*> _anchors;
  bool _autoShowCrosspromoIconButton = true;

  virtual ICrosspromoIconButton* CrosspromoIconButton() = 0;
  virtual bool CrosspromoIconNeedToShow() = 0;
  void CrosspromoIconShow();
  void Start() override;
};

// Plain UI controller with an optional icon button.
class BaseSceneUIController : public AbstractSceneUiController {
 public:
  ICrosspromoIconButton* _crosspromoIcon = nullptr;
  ICrosspromoIconButton* CrosspromoIconButton() override { return _crosspromoIcon; }
  bool CrosspromoIconNeedToShow() override { return true; }
};
