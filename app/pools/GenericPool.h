// A pool of copies of one object template, for objects made and dropped often (sound players,
// particles, flying fruit). Copies are made through the container when one is given, so they are
// injected. The pool never destroys what it made and never shrinks.
#pragma once
#include <algorithm>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/CurrentWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/di/Container.h"

namespace Common {

template <typename T>
class GenericPool {
 public:
  GenericPool(engine::di::Container* diContainer, engine::Prefab templ, int initCapacity,
              engine::Transform* parent = nullptr)
      : _diContainer(diContainer), _template(std::move(templ)) {
    engine::GameObject* holder = _diContainer ? _diContainer->NewObject(TemplateName() + "Pool")
                                              : engine::CurrentWorld::CreateGameObject(TemplateName() + "Pool");
    if (parent) holder->transform()->SetParent(parent);
    _poolParent = holder->transform();
    if (!_template.IsSet()) {
      engine::Log::Error("GenericPool: template '" + _template.path + "' is not set; the pool stays empty");
      return;
    }
    for (int i = 0; i < initCapacity; ++i)
      if (T* obj = CreateObject(false)) _freePool.push_back(obj);
  }

  // The last released idle object, else a new one; null (logged) when the template makes no T.
  T* GetObjectFromPool(bool active = true) {
    T* obj = nullptr;
    while (!obj && !_freePool.empty()) {
      obj = _freePool.back().get();  // a copy destroyed by someone else is dropped
      _freePool.pop_back();
    }
    if (obj) {
      obj->gameObject()->SetActive(active);
    } else {
      obj = CreateObject(active);
      if (!obj) return nullptr;
    }
    _inUsePool.push_back(obj);
    return obj;
  }

  // An object the pool did not hand out (or already took back) is ignored, so that no object is
  // ever handed out twice.
  void ReleaseObject(T* obj) {
    auto it = std::find_if(_inUsePool.begin(), _inUsePool.end(),
                           [obj](const engine::Ref<T>& r) { return obj && r.get() == obj; });
    if (it == _inUsePool.end()) {
      engine::Log::Warning("GenericPool: " + TemplateName() + " release of an object not in use; ignored");
      return;
    }
    _inUsePool.erase(it);
    Park(obj);
  }

  void ReleaseAllObjects() {
    if (_inUsePool.empty()) return;
    for (auto& ref : _inUsePool)
      if (T* obj = ref.get()) Park(obj);
    _inUsePool.clear();
  }

  bool IsObjectExistInPool(T* obj) const {
    return obj &&
           std::any_of(_inUsePool.begin(), _inUsePool.end(), [obj](const engine::Ref<T>& r) { return r.get() == obj; });
  }
  // Null (logged) when nothing is in use.
  T* GetFirstActiveObject() const {
    auto active = GetAllActiveObjects();
    if (active.empty()) {
      engine::Log::Error("GenericPool: " + TemplateName() + " has no object in use");
      return nullptr;
    }
    return active.front();
  }
  std::vector<T*> GetRangeActiveObjects(int count) const {
    auto active = GetAllActiveObjects();
    if (count < static_cast<int>(active.size())) active.resize(static_cast<size_t>(std::max(count, 0)));
    return active;
  }
  // In hand-out order.
  std::vector<T*> GetAllActiveObjects() const {
    std::vector<T*> out;
    for (auto& ref : _inUsePool)
      if (T* obj = ref.get()) out.push_back(obj);
    return out;
  }
  int ActiveObjectsCount() const { return static_cast<int>(_inUsePool.size()); }
  int FreeToUseObjectsCount() const { return static_cast<int>(_freePool.size()); }

  const engine::Prefab& GetContainedTemplate() const { return _template; }
  // The template's own T: a copy built once, on first ask, that stays inactive and is never
  // handed out.
  T* GetOrigin() {
    if (!_originComponent.get() && _template.IsSet()) {
      engine::CurrentWorld::BeginDeferAwake();
      engine::GameObject* go = _template.Build(_poolParent.get());
      if (go) go->SetActive(false);
      engine::CurrentWorld::EndDeferAwake();
      if (go) _originComponent = go->GetComponent<T>();
    }
    return _originComponent.get();
  }

  std::string GetInfo() const {
    std::string info = "Prefab: " + (_template.IsSet() ? TemplateName() : std::string("null")) + ";";
    info += " inUsePool: " + std::to_string(_inUsePool.size()) + ";";
    info += " freePool: " + std::to_string(_freePool.size()) + ";";
    return info;
  }

 private:
  std::string TemplateName() const {
    auto slash = _template.path.find_last_of('/');
    return slash == std::string::npos ? _template.path : _template.path.substr(slash + 1);
  }

  T* CreateObject(bool active) {
    engine::Transform* holder = _poolParent.get();
    // Deferred so a copy made inactive does not wake until it is first handed out.
    engine::CurrentWorld::BeginDeferAwake();
    engine::GameObject* go =
        _diContainer ? _diContainer->InstantiatePrefab(_template, holder) : _template.Build(holder);
    // Our templates build under their own name, so copies need no suffix trimmed.
    if (go) go->SetActive(active);
    engine::CurrentWorld::EndDeferAwake();
    if (!go) return nullptr;
    T* obj = go->GetComponent<T>();
    if (!obj) {
      engine::Log::Error("GenericPool: template '" + _template.path + "' has no " + typeid(T).name());
      engine::CurrentWorld::Destroy(go);
    }
    return obj;
  }

  void Park(T* obj) {
    _freePool.push_back(obj);
    obj->gameObject()->SetActive(false);
    if (engine::Transform* holder = _poolParent.get()) obj->transform()->SetParent(holder);
  }

  engine::di::Container* _diContainer;
  engine::Prefab _template;
  engine::Ref<T> _originComponent;
  std::vector<engine::Ref<T>> _freePool;   // a stack: last released first out
  std::vector<engine::Ref<T>> _inUsePool;  // hand-out order
  engine::Ref<engine::Transform> _poolParent;
};

}  // namespace Common
