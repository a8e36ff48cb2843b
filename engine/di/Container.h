// Dependency-injection container: bindings from contract types (optionally with an identifier)
// to single instances made on first use or eagerly, lookups that fall back to the parent
// container, and the initialise / tick / dispose passes over the services bound under the
// lifecycle interfaces (execution order first, then binding order). No reflection: a class
// names its interfaces in `using Interfaces = di::Types<...>` and takes its dependencies from
// the container in its constructor (or through a component's Inject hook).
#pragma once
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/CurrentWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/di/Interfaces.h"
#include "engine/di/TypeName.h"

namespace engine::di {

template <typename... T>
struct Types {};

using TypeId = const void*;
template <typename T>
TypeId TypeOf() {
  static const char id = 0;
  return &id;
}

class Container;

// Thrown for wiring mistakes (missing or duplicate binding, a cycle): programmer errors that must
// surface while installing, not later. The message names the types as written in the source.
class BindingError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace detail {
struct Provider {
  std::string typeName;
  TypeId concrete = nullptr;
  std::function<void*(Container&)> create;  // returns the concrete pointer
  std::shared_ptr<void> owner;              // owns instances made with new
  void* instance = nullptr;
  bool eager = false;
  bool creating = false;
  std::weak_ptr<void> life;  // for component instances: expires with their object
  bool isComponent = false;
  bool warnedDestroyed = false;
};
struct Binding {
  TypeId contract;
  std::string contractName;
  std::string id;
  std::shared_ptr<Provider> provider;
  std::function<void*(void*)> cast;  // concrete -> contract
  size_t index;                      // binding order
};

template <typename P, typename T>
struct OwnsA : std::false_type {};
template <typename U, typename D, typename T>
struct OwnsA<std::unique_ptr<U, D>, T> : std::is_convertible<U*, T*> {};

template <typename T, typename = void>
struct InterfacesOf {
  using type = Types<>;
};
template <typename T>
struct InterfacesOf<T, std::void_t<typename T::Interfaces>> {
  using type = typename T::Interfaces;
};
}  // namespace detail

// Fluent binding description; applies to the bindings it created.
template <typename T>
class BindingBuilder {
 public:
  BindingBuilder(Container& c, std::shared_ptr<detail::Provider> p, std::vector<size_t> bindings)
      : container_(c), provider_(std::move(p)), bindings_(std::move(bindings)) {}

  // Made on first use from copies of `args`, after the container when T takes one first:
  // T(container, args...) or T(args...). Without arguments, T(container) or T().
  template <typename... Args>
  BindingBuilder& FromNew(Args&&... args);
  BindingBuilder& FromInstance(T* instance);
  // `make(container)` returns a std::unique_ptr the container keeps, or, for a component, the
  // pointer to one its object owns.
  template <typename F>
  BindingBuilder& FromMethod(F make);
  BindingBuilder& FromNewComponentOnNewGameObject(const std::string& name = "");
  BindingBuilder& FromComponentInNewPrefab(const Prefab& prefab);
  BindingBuilder& FromComponentInNewPrefabResource(const std::string& path);
  BindingBuilder& WithId(const std::string& id);
  BindingBuilder& AsSingle() { return *this; }  // every binding is single
  BindingBuilder& NonLazy();

 private:
  Container& container_;
  std::shared_ptr<detail::Provider> provider_;
  std::vector<size_t> bindings_;
};

class Container {
 public:
  explicit Container(Container* parent = nullptr) : parent_(parent) {}
  Container(const Container&) = delete;
  Container& operator=(const Container&) = delete;
  ~Container();

  Container* parent() const { return parent_; }

  // Binds T under its own type.
  template <typename T>
  BindingBuilder<T> Bind() {
    return MakeBinding<T>(std::vector<Contract>{SelfContract<T>()});
  }
  // Binds T under each listed contract only.
  template <typename T, typename... Contracts>
  BindingBuilder<T> BindAs() {
    static_assert(sizeof...(Contracts) > 0);
    return MakeBinding<T>({ContractOf<T, Contracts>()...});
  }
  // Binds T under every interface it lists, and under itself.
  template <typename T>
  BindingBuilder<T> BindInterfacesAndSelfTo() {
    auto contracts = InterfaceContracts<T>(typename detail::InterfacesOf<T>::type{});
    contracts.insert(contracts.begin(), SelfContract<T>());
    return MakeBinding<T>(std::move(contracts));
  }
  template <typename T>
  BindingBuilder<T> BindInterfacesTo() {
    return MakeBinding<T>(InterfaceContracts<T>(typename detail::InterfacesOf<T>::type{}));
  }
  // Lifecycle order of a concrete class; lower runs first, unset is 0.
  template <typename T>
  void BindExecutionOrder(int order) {
    executionOrders_.push_back({TypeOf<T>(), order});
  }

  template <typename T>
  T* TryResolve(const std::string& id = "") {
    return static_cast<T*>(ResolveRaw(TypeOf<T>(), id, nullptr));
  }
  template <typename T>
  T& Resolve(const std::string& id = "") {
    return *static_cast<T*>(ResolveRaw(TypeOf<T>(), id, &typeid(T)));
  }
  template <typename T>
  std::vector<T*> ResolveAll() {
    std::vector<T*> out;
    for (void* p : ResolveAllRaw(TypeOf<T>(), "")) out.push_back(static_cast<T*>(p));
    return out;
  }
  template <typename T>
  bool HasBinding(const std::string& id = "") const {
    return FindLocal(TypeOf<T>(), id) != nullptr || (parent_ && parent_->HasBinding<T>(id));
  }

  // Calls the Inject hook of every component of the object and its children, once each.
  void InjectGameObject(GameObject* go);
  void Inject(Component* c);
  // Builds a template, injects it, then lets it wake.
  GameObject* InstantiatePrefab(const Prefab& prefab, Transform* parent = nullptr);
  template <typename T>
  T* InstantiatePrefabForComponent(const Prefab& prefab, Transform* parent = nullptr) {
    GameObject* go = InstantiatePrefab(prefab, parent);
    return go ? go->GetComponentInChildren<T>(true) : nullptr;
  }

  // Objects the container creates are kept across scene loads when set (the app context).
  void SetKeepsObjectsAcrossLoads(bool keep) { keepObjects_ = keep; }
  bool keepsObjectsAcrossLoads() const { return keepObjects_; }

  // Lifecycle passes over this container's own bindings.
  void CreateEagerInstances();
  void InitializeAll();
  void TickAll();
  void LateTickAll();
  void DisposeAll();

  // Internal, used by BindingBuilder.
  detail::Binding& BindingAt(size_t i) { return bindings_[i]; }
  GameObject* NewObject(const std::string& name);

 private:
  struct Contract {
    TypeId type;
    std::string name;
    std::function<void*(void*)> cast;
  };
  template <typename T>
  static Contract SelfContract() {
    return {TypeOf<T>(), TypeName<T>(), [](void* p) { return p; }};
  }
  template <typename T, typename C>
  static Contract ContractOf() {
    static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>, "class does not implement the contract");
    return {TypeOf<C>(), TypeName<C>(),
            [](void* p) { return static_cast<void*>(static_cast<C*>(static_cast<T*>(p))); }};
  }
  template <typename T, typename... I>
  static std::vector<Contract> InterfaceContracts(Types<I...>) {
    return {ContractOf<T, I>()...};
  }
  template <typename T>
  BindingBuilder<T> MakeBinding(std::vector<Contract> contracts) {
    auto p = std::make_shared<detail::Provider>();
    p->typeName = TypeName<T>();
    p->concrete = TypeOf<T>();
    if constexpr (std::is_constructible_v<T, Container&>) {
      p->create = [p = p.get()](Container& c) -> void* {
        auto obj = std::make_shared<T>(c);
        p->owner = obj;
        return obj.get();
      };
    } else if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
      p->create = [p = p.get()](Container&) -> void* {
        auto obj = std::make_shared<T>();
        p->owner = obj;
        return obj.get();
      };
    }
    std::vector<size_t> idx;
    for (auto& contract : contracts) {
      bindings_.push_back(
          detail::Binding{contract.type, std::move(contract.name), "", p, std::move(contract.cast), bindings_.size()});
      idx.push_back(bindings_.size() - 1);
    }
    return BindingBuilder<T>(*this, p, std::move(idx));
  }

  const detail::Binding* FindLocal(TypeId contract, const std::string& id) const;
  // `required` names the asked-for type; a miss without it is null, with it a BindingError.
  void* ResolveRaw(TypeId contract, const std::string& id, const std::type_info* required);
  std::vector<void*> ResolveAllRaw(TypeId contract, const std::string& id);
  void* Instance(detail::Binding& b);
  int ExecutionOrderOf(TypeId concrete) const;
  template <typename I>
  std::vector<I*> Ordered();

  Container* parent_;
  std::vector<detail::Binding> bindings_;
  std::vector<std::pair<TypeId, int>> executionOrders_;
  bool keepObjects_ = false;
  bool disposed_ = false;
};

template <typename T>
template <typename... Args>
BindingBuilder<T>& BindingBuilder<T>::FromNew(Args&&... args) {
  if constexpr (sizeof...(Args) == 0) {
    return *this;
  } else {
    static_assert(!std::is_base_of_v<Component, T>,
                  "FromNew: a component lives on an object; bind it FromNewComponentOnNewGameObject");
    constexpr bool withContainer = std::is_constructible_v<T, Container&, std::decay_t<Args>&...>;
    static_assert(withContainer || std::is_constructible_v<T, std::decay_t<Args>&...>,
                  "FromNew: the class has no constructor taking these arguments");
    auto* p = provider_.get();
    p->instance = nullptr;
    p->create = [p, saved = std::make_tuple(std::forward<Args>(args)...)](Container& c) mutable -> void* {
      std::shared_ptr<T> obj = std::apply(
          [&c](auto&... a) {
            if constexpr (withContainer) return std::make_shared<T>(c, a...);
            else return std::make_shared<T>(a...);
          },
          saved);
      p->owner = obj;
      return obj.get();
    };
    return *this;
  }
}

template <typename T>
BindingBuilder<T>& BindingBuilder<T>::FromInstance(T* instance) {
  provider_->instance = instance;
  provider_->create = nullptr;
  if constexpr (std::is_base_of_v<Component, T>) {
    provider_->isComponent = true;
    if (instance) provider_->life = instance->LifeToken();
  }
  return *this;
}

template <typename T>
template <typename F>
BindingBuilder<T>& BindingBuilder<T>::FromMethod(F make) {
  using Result = std::invoke_result_t<F&, Container&>;
  auto* p = provider_.get();
  p->instance = nullptr;
  if constexpr (std::is_pointer_v<Result>) {
    static_assert(std::is_base_of_v<Component, T> && std::is_convertible_v<Result, T*>,
                  "FromMethod: return a std::unique_ptr; only a component, which its object owns, comes as a pointer");
    p->isComponent = true;
    p->create = [p, make = std::move(make)](Container& c) mutable -> void* {
      T* comp = make(c);
      if (comp) p->life = comp->LifeToken();
      return comp;
    };
  } else {
    static_assert(detail::OwnsA<Result, T>::value, "FromMethod: return a std::unique_ptr to the class");
    p->create = [p, make = std::move(make)](Container& c) mutable -> void* {
      Result made = make(c);
      T* obj = made.get();
      // Keeps the made type, so its own destructor runs.
      p->owner = std::shared_ptr<typename Result::element_type>(std::move(made));
      return obj;
    };
  }
  return *this;
}

template <typename T>
BindingBuilder<T>& BindingBuilder<T>::FromNewComponentOnNewGameObject(const std::string& name) {
  static_assert(std::is_base_of_v<Component, T>);
  auto* p = provider_.get();
  p->isComponent = true;
  std::string objectName = name.empty() ? std::string(typeid(T).name()) : name;
  p->create = [p, objectName](Container& c) -> void* {
    CurrentWorld::BeginDeferAwake();
    GameObject* go = c.NewObject(objectName);
    T* comp = go->AddComponent<T>();
    p->life = comp->LifeToken();
    c.Inject(comp);
    CurrentWorld::EndDeferAwake();
    return comp;
  };
  return *this;
}

template <typename T>
BindingBuilder<T>& BindingBuilder<T>::FromComponentInNewPrefab(const Prefab& prefab) {
  static_assert(std::is_base_of_v<Component, T>);
  auto* p = provider_.get();
  p->isComponent = true;
  p->create = [p, prefab](Container& c) -> void* {
    GameObject* go = c.InstantiatePrefab(prefab);
    T* comp = go ? go->GetComponentInChildren<T>(true) : nullptr;
    if (!comp) throw BindingError("template '" + prefab.path + "' has no component " + p->typeName);
    p->life = comp->LifeToken();
    return comp;
  };
  return *this;
}

template <typename T>
BindingBuilder<T>& BindingBuilder<T>::FromComponentInNewPrefabResource(const std::string& path) {
  return FromComponentInNewPrefab(Prefabs::Get(path));
}

template <typename T>
BindingBuilder<T>& BindingBuilder<T>::WithId(const std::string& id) {
  for (size_t i : bindings_) container_.BindingAt(i).id = id;
  return *this;
}

template <typename T>
BindingBuilder<T>& BindingBuilder<T>::NonLazy() {
  provider_->eager = true;
  return *this;
}

}  // namespace engine::di
