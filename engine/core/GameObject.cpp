/*
 * Keeps object and component activity in step with the hierarchy. An object is active only if it
 * and all its ancestors have their own flag on, and a change of that result is passed to the world
 * for the whole affected subtree. Components are owned by their object and registered with the
 * world when attached.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

int layers::NameToLayer(const std::string& name) {
  if (name == "Default") return kDefault;
  if (name == "Ignore Raycast") return kIgnoreRaycast;
  if (name == "UI") return kUI;
  if (name == kTutorialName) return kTutorial;
  return -1;
}

GameObject::GameObject(std::string name) : name_(std::move(name)) {
  // The transform goes in directly, not through AttachComponent, so it is always the first
  // component and is not registered with the world here.
  auto t = std::make_unique<Transform>();
  transform_ = t.get();
  t->gameObject_ = this;
  components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = transform_; t; t = t->parent())
    if (!t->gameObject()->activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool value) {
  if (value == activeSelf_ || destroyed_) return;
  // Must be read before the flag changes, since PropagateActive compares the old result with the
  // new one. Under an inactive parent both are false and nobody is notified.
  bool was = activeInHierarchy();
  activeSelf_ = value;
  PropagateActive(was);
}

void GameObject::PropagateActive(bool wasActive) {
  bool now = activeInHierarchy();
  if (now == wasActive || !World::Exists()) return;
  // Children whose own flag is off stay inactive either way.
  std::vector<GameObject*> affected;
  std::vector<GameObject*> stack{this};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    if (!g->activeSelf_ && g != this) continue;
    affected.push_back(g);
    for (Transform* c : g->transform_->children()) stack.push_back(c->gameObject());
  }
  // Notifies only after the walk is complete, so a callback that changes the hierarchy cannot
  // disturb the traversal.
  for (GameObject* g : affected) World::Get().OnObjectActiveChanged(g, now);
}

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  components_.push_back(std::move(c));
  if (World::Exists()) World::Get().RegisterComponent(raw);
}

void Component::SetEnabled(bool value) {
  if (enabled_ == value || destroyed_) return;
  enabled_ = value;
  // On an inactive or not yet awoken component only the flag is stored, and no callback runs here.
  if (!gameObject_ || !gameObject_->activeInHierarchy() || !awoken_) return;
  if (value && !enabledCalled_) {
    // Set before the callback, so a nested SetEnabled sees the new state and OnEnable and
    // OnDisable stay paired.
    enabledCalled_ = true;
    OnEnable();
  } else if (!value && enabledCalled_) {
    enabledCalled_ = false;
    OnDisable();
  }
}

bool Component::IsActiveAndEnabled() const {
  return !destroyed_ && enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

CoroutineId Component::StartCoroutine(Coroutine coroutine) {
  if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyed_) {
    Log::Warning("coroutine not started: object '" + (gameObject_ ? gameObject_->name() : std::string("?")) +
                 "' is inactive");
    return 0;
  }
  return World::Get().StartCoroutine(this, std::move(coroutine));
}

void Component::StopCoroutine(CoroutineId id) { World::Get().StopCoroutine(id); }
void Component::StopAllCoroutines() { World::Get().StopCoroutinesOf(this); }

}  // namespace engine
