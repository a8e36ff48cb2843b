// The full-screen load screen: shown at the start of a switch, hidden a moment after the new
// scene has loaded. Lives on its own template object, kept across scene loads.
#pragma once
#include <functional>

#include "app/scenes/LevelId.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class LoadscreenManager : public engine::Component {
 public:
  static constexpr float kDefaultShowTime = 0.1f;
  static constexpr float kDefaultHideTime = 0.1f;

  float LoadScreenShowTime = kDefaultShowTime;
  float LoadScreenHideTime = kDefaultHideTime;
  engine::GameObject* _screen = nullptr;

  virtual bool IsLoadScreenShowed() const { return _isLoadScreenShowed; }
  virtual void SetIsLoadScreenShowed(bool value);

  // Shows the screen and returns how long it waits before calling back.
  float Show(LevelId level, std::function<void()> callback);
  // Starts the hide sequence and returns how long it waits before hiding.
  float Hide(std::function<void()> callback);

  void Start() override;

 protected:
  virtual engine::Coroutine ShowSequence(std::function<void()> callback);
  virtual engine::Coroutine HideSequence(std::function<void()> callback);

 private:
  bool _isLoadScreenShowed = false;
};
