/*
 * Finds bindings, makes their instances and runs the lifecycle passes. A lookup climbs from this
 * container through its parents, and the container holding the match turns the binding into a
 * pointer through Instance, which caches it in the provider, so the contracts of one bound class
 * share one object. The passes gather their services through Ordered, which also goes through
 * Instance and so may create them.
 */
#include "engine/di/Container.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine::di {

// Calls no Dispose; DisposeAll has to run before this.
Container::~Container() = default;

// Duplicates surface here, on lookup, not when bound. Two matches with the same provider are
// accepted.
const detail::Binding* Container::FindLocal(TypeId contract, const std::string& id) const {
  const detail::Binding* found = nullptr;
  for (auto& b : bindings_) {
    if (b.contract != contract || b.id != id) continue;
    if (found && found->provider != b.provider)
      throw BindingError("duplicate binding for " + b.contractName + (id.empty() ? "" : " with id " + id) + ": " +
                         found->provider->typeName + " and " + b.provider->typeName);
    found = &b;
  }
  return found;
}

void* Container::Instance(detail::Binding& b) {
  auto& p = *b.provider;
  // The stale pointer stays set, so a destroyed component is not made again.
  if (p.isComponent && p.instance && p.life.expired()) {
    if (!p.warnedDestroyed) Log::Warning("di: " + p.typeName + " was destroyed; its binding is empty now");
    p.warnedDestroyed = true;
    return nullptr;
  }
  if (!p.instance) {
    if (!p.create) throw BindingError("no way to create " + p.typeName);
    // If A's constructor resolves B and B's resolves A, A is still marked as creating when asked
    // for again.
    if (p.creating) throw BindingError("circular dependency through " + p.typeName);
    p.creating = true;
    try {
      p.instance = p.create(*this);
    } catch (...) {
      // Cleared so that a later attempt runs create again instead of reporting a cycle.
      p.creating = false;
      throw;
    }
    p.creating = false;
  }
  // The cast matters with multiple inheritance, where an interface may sit at another address than
  // the object.
  return p.instance ? b.cast(p.instance) : nullptr;
}

void* Container::ResolveRaw(TypeId contract, const std::string& id, const std::type_info* required) {
  for (Container* c = this; c; c = c->parent_) {
    // const lookup, then non-const access by index
    const detail::Binding* b = c->FindLocal(contract, id);
    // Created with the container that holds the binding, so a parent's service never receives a
    // child's bindings.
    if (b) return c->Instance(c->bindings_[b->index]);
  }
  if (required)
    throw BindingError("no binding for " + Demangle(required->name()) + (id.empty() ? "" : " with id " + id));
  return nullptr;
}

// Unlike a single lookup, accepts several providers for one contract; nearest container first.
std::vector<void*> Container::ResolveAllRaw(TypeId contract, const std::string& id) {
  std::vector<void*> out;
  for (Container* c = this; c; c = c->parent_)
    for (auto& b : c->bindings_)
      if (b.contract == contract && b.id == id)
        if (void* p = c->Instance(b)) out.push_back(p);
  return out;
}

void Container::Inject(Component* c) {
  if (!c || c->injected_) return;
  // Set before the hook, so a hook that leads back here does not inject twice.
  c->injected_ = true;
  c->Inject(*this);
}

void Container::InjectGameObject(GameObject* go) {
  if (!go) return;
  // Copy: an Inject hook may add components or children.
  std::vector<Component*> comps;
  for (auto& c : go->components()) comps.push_back(c.get());
  for (Component* c : comps) Inject(c);
  // Read after this object's own hooks, so children they added are injected too.
  std::vector<Transform*> kids = go->transform()->children();
  for (Transform* k : kids) InjectGameObject(k->gameObject());
}

GameObject* Container::NewObject(const std::string& name) {
  GameObject* go = World::Get().CreateGameObject(name);
  if (keepObjects_) World::Get().DontDestroyOnLoad(go);
  return go;
}

GameObject* Container::InstantiatePrefab(const Prefab& prefab, Transform* parent) {
  if (!prefab.IsSet()) {
    Log::Error("di: template '" + prefab.path + "' is not set");
    return nullptr;
  }
  World& w = World::Get();
  w.BeginDeferAwake();
  GameObject* go = prefab.builder(parent);
  if (go) {
    if (keepObjects_ && !parent) w.DontDestroyOnLoad(go);
    InjectGameObject(go);
  }
  // Inside an outer deferral nothing wakes yet.
  w.EndDeferAwake();
  return go;
}

// The nearest container with an entry wins, and within it the first: 5 registered before 10 gives
// 5.
int Container::ExecutionOrderOf(TypeId concrete) const {
  for (const Container* c = this; c; c = c->parent_)
    for (auto& [t, o] : c->executionOrders_)
      if (t == concrete) return o;
  return 0;
}

void Container::CreateEagerInstances() {
  std::vector<detail::Provider*> done;
  // By index with a fresh size, since a create may add bindings, which are then visited too.
  for (size_t i = 0; i < bindings_.size(); ++i) {
    auto* p = bindings_[i].provider.get();
    if (!p->eager || std::find(done.begin(), done.end(), p) != done.end()) continue;
    done.push_back(p);
    Instance(bindings_[i]);
  }
}

template <typename I>
std::vector<I*> Container::Ordered() {
  struct Entry {
    int order;
    size_t index;
    I* ptr;
    detail::Provider* provider;
  };
  std::vector<Entry> entries;
  // Fixed up front: bindings added while instances are made wait for the next call.
  size_t count = bindings_.size();
  for (size_t i = 0; i < count; ++i) {
    if (bindings_[i].contract != TypeOf<I>() || !bindings_[i].id.empty()) continue;
    auto* provider = bindings_[i].provider.get();
    bool dup = false;
    for (auto& e : entries) dup = dup || e.provider == provider;
    if (dup) continue;
    void* p = Instance(bindings_[i]);
    if (!p) continue;
    entries.push_back({ExecutionOrderOf(provider->concrete), i, static_cast<I*>(p), provider});
  }
  // Stable, so equal orders keep binding order: A 0, B -10, C 0 run as B, A, C.
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
  std::vector<I*> out;
  for (auto& e : entries) out.push_back(e.ptr);
  return out;
}

void Container::InitializeAll() {
  // Everything under a lifecycle interface exists from the start, as the passes ask for it.
  Ordered<ITickable>();
  Ordered<ILateTickable>();
  for (IInitializable* s : Ordered<IInitializable>()) s->Initialize();
}

// The list is rebuilt on each call, so a destroyed component drops out.
void Container::TickAll() {
  if (disposed_) return;
  for (ITickable* s : Ordered<ITickable>()) s->Tick();
}

void Container::LateTickAll() {
  if (disposed_) return;
  for (ILateTickable* s : Ordered<ILateTickable>()) s->LateTick();
}

void Container::DisposeAll() {
  if (disposed_) return;
  // Set first, so a Dispose that calls back in returns at once and later ticks do nothing.
  disposed_ = true;
  for (IDisposable* s : Ordered<IDisposable>()) s->Dispose();
}

}  // namespace engine::di
