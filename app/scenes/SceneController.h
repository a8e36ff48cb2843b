// A per-scene single instance reachable as SceneController<T>::Instance; a second one destroys
// its own object.
#pragma once
#include "engine/core/CurrentWorld.h"
#include "engine/core/GameObject.h"

template <typename T>
class SceneController : public engine::Component {
 public:
  static T* Instance() { return instance_; }

  void Awake() override {
    if (instance_ && instance_ != this) {
      engine::CurrentWorld::Destroy(gameObject());
      return;
    }
    instance_ = static_cast<T*>(this);
    OnCreated();
  }
  void OnDestroy() override {
    if (instance_ != this) return;
    instance_ = nullptr;
    OnReleaseResource();
  }

 protected:
  virtual void OnCreated() {}
  virtual void OnReleaseResource() {}

 private:
  static inline T* instance_ = nullptr;
};
