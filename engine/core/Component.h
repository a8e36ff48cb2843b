// Base of everything attached to a game object, with the lifecycle hooks the frame loop calls:
// Awake (once, when the object is first active), OnEnable/OnDisable, Start (once, before the first
// Update), Update, LateUpdate, OnDestroy, OnApplicationPause; and Inject for the container.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Coroutine.h"

namespace engine {

class GameObject;
class Transform;
class World;
namespace di {
class Container;
}  // namespace di

using CoroutineId = uint64_t;

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  bool IsActiveAndEnabled() const;
  bool IsDestroyed() const { return destroyed_; }

  // Runs the coroutine now until its first wait; it resumes in later frames while the object lives.
  CoroutineId StartCoroutine(Coroutine coroutine);
  void StopCoroutine(CoroutineId id);
  void StopAllCoroutines();

  // A weak token that expires when the component is destroyed: safe checks from callbacks.
  std::weak_ptr<void> LifeToken() const { return life_; }

  virtual void Inject(di::Container&) {}
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool) {}

 private:
  friend class GameObject;
  friend class World;
  friend class di::Container;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
  bool destroyed_ = false;
  bool injected_ = false;
  uint64_t order_ = 0;  // creation order; Update runs in this order
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

// Weak reference to a component or game object owned by the world.
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(T* p) : ptr_(p), life_(p ? p->LifeToken() : std::weak_ptr<void>{}) {}  // NOLINT
  T* get() const { return life_.expired() ? nullptr : ptr_; }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<void> life_;
};

}  // namespace engine
