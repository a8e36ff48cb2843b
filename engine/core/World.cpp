/*
 * Owns the game objects of a run and drives their whole life: creation, waking, per-frame calls,
 * coroutines, scene changes and destruction. Step() runs one frame in a fixed order and leaves
 * queued destroys and a requested scene load to its end. Objects are owned through objects_, while
 * components_ and the wake and destroy queues hold plain pointers, so destroying marks first and
 * ProcessDestroys() frees later, once those lists are purged. Waking can be held back between
 * BeginDeferAwake() and EndDeferAwake(), so that a scene is complete before its components run.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <atomic>
#include <cassert>

#include "engine/core/BackgroundJobs.h"
#include "engine/core/CurrentWorld.h"
#include "engine/core/FrameReport.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/RunContext.h"

namespace engine {
namespace {
// The run's world, kept in its context.
struct WorldSlot {
  World* world = nullptr;
};
std::atomic<uint64_t> g_nextWorldId{1};
}  // namespace

// The run is remembered here because another RunScope may be current when the world is destroyed.
World::World() : run_(&RunContext::Current()), id_(g_nextWorldId++) {
  World*& current = run_->get<WorldSlot>().world;
  if (current) Log::Warning("world: a second world replaces the first");
  current = this;
  MainThreadDispatcher::Instance().SetMainThread();
}

World::~World() {
  // Coroutines go first, as their frames may hold references to objects destroyed below.
  for (auto& rec : coroutines_) Coroutine(rec.handle).Reset();
  coroutines_.clear();
  // Tear everything down while the world is still reachable, so OnDestroy hooks can use it.
  std::vector<GameObject*> roots = RootObjects();
  for (GameObject* go : roots) DestroyNow(go);
  objects_.clear();
  // A later world may have taken the slot, which must then stay as it is.
  if (WorldSlot* slot = run_->find<WorldSlot>(); slot && slot->world == this) slot->world = nullptr;
}

World& World::Get() {
  WorldSlot* slot = RunContext::Current().find<WorldSlot>();
  assert(slot && slot->world && "no world");
  return *slot->world;
}

bool World::Exists() {
  WorldSlot* slot = RunContext::Current().find<WorldSlot>();
  return slot && slot->world;
}

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
  auto go = std::make_unique<GameObject>(std::move(name));
  GameObject* raw = go.get();
  raw->sceneSerial_ = building_ ? buildSerial_ : activeSerial_;
  raw->transform_->order_ = nextOrder_++;
  objects_.push_back(std::move(go));
  if (parent) {
    raw->transform_->SetParent(parent, false);
    // A child shares its parent's scene, so one added under a DontDestroyOnLoad object inherits
    // serial 0 and is kept too.
    raw->sceneSerial_ = parent->gameObject()->sceneSerial_;
  }
  return raw;
}

void World::RegisterComponent(Component* c) {
  c->order_ = nextOrder_++;
  components_.push_back(c);
  if (deferDepth_ > 0) {
    pendingWake_.push_back(c);
  } else {
    WakeComponent(c);
  }
}

void World::WakeComponent(Component* c) {
  if (c->destroyed_ || c->awoken_) return;
  GameObject* go = c->gameObject_;
  if (!go || !go->activeInHierarchy()) return;  // wakes when first activated
  // Set before Awake() so that activity changes made inside it do not wake the component again.
  c->awoken_ = true;
  c->Awake();
  // Awake() may have destroyed, disabled or already enabled the component, so the state is read
  // again.
  if (!c->destroyed_ && c->enabled_ && go->activeInHierarchy() && !c->enabledCalled_) {
    c->enabledCalled_ = true;
    c->OnEnable();
  }
}

void World::EndDeferAwake() {
  if (deferDepth_ <= 0) return;
  if (--deferDepth_ > 0) return;
  // Wake in creation order; components added while waking wake too.
  for (size_t i = 0; i < pendingWake_.size(); ++i) WakeComponent(pendingWake_[i]);
  pendingWake_.clear();
}

void World::OnObjectActiveChanged(GameObject* go, bool nowActive) {
  for (size_t i = 0; i < go->components_.size(); ++i) {
    Component* c = go->components_[i].get();
    if (c->destroyed_) continue;
    if (nowActive) {
      if (!c->awoken_) {
        if (deferDepth_ == 0) WakeComponent(c);
      } else if (c->enabled_ && !c->enabledCalled_) {
        c->enabledCalled_ = true;
        c->OnEnable();
      }
    } else {
      // enabledCalled_ pairs the hooks: OnDisable runs only after an OnEnable, and once for it.
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
      }
      StopCoroutinesOf(c);
    }
  }
}

void World::Destroy(GameObject* go) {
  if (!go || go->destroyed_ || go->destroyQueued_) return;
  // Only marked and queued: the object stays usable until the end of the frame or the next
  // DestroyImmediate().
  go->destroyQueued_ = true;
  destroyQueue_.push_back(go);
}

void World::Destroy(Component* c) {
  if (!c || c->destroyed_) return;
  if (dynamic_cast<Transform*>(c)) {
    Log::Warning("world: a transform cannot be destroyed on its own");
    return;
  }
  componentDestroyQueue_.push_back(c);
}

void World::DestroyImmediate(GameObject* go) {
  if (!go || go->destroyed_) return;
  DestroyNow(go);
  // Also carries out the other queued destroys and frees the object, so pointers to it are dead on
  // return.
  ProcessDestroys();
}

void World::DestroyNow(GameObject* go) {
  if (go->destroyed_) return;
  // Children first, as the hierarchy goes down with its root.
  std::vector<Transform*> kids = go->transform_->children();
  for (Transform* k : kids) DestroyNow(k->gameObject());
  for (auto& up : go->components_) {
    Component* c = up.get();
    if (c->destroyed_) continue;
    if (c->enabledCalled_) {
      c->enabledCalled_ = false;
      c->OnDisable();
    }
  }
  // Two passes: the enabled components are disabled before the first OnDestroy() of the object
  // runs.
  for (auto& up : go->components_) {
    Component* c = up.get();
    if (c->destroyed_) continue;
    StopCoroutinesOf(c);
    c->destroyed_ = true;
    if (c->awoken_) c->OnDestroy();
    c->life_.reset();
  }
  go->destroyed_ = true;
  go->life_.reset();
  go->transform_->DetachFromParent();
  needsCompaction_ = true;
}

void World::DontDestroyOnLoad(GameObject* go) {
  if (!go) return;
  Transform* root = go->transform_->root();
  std::vector<GameObject*> stack{root->gameObject()};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    // CompleteSceneLoad() spares roots with serial 0; the whole tree is marked so that a child
    // later moved to the root is spared too.
    g->sceneSerial_ = 0;
    for (Transform* c : g->transform_->children()) stack.push_back(c->gameObject());
  }
}

std::vector<GameObject*> World::RootObjects() const {
  std::vector<GameObject*> out;
  for (auto& go : objects_)
    if (!go->destroyed_ && !go->transform_->parent()) out.push_back(go.get());
  return out;
}

std::vector<GameObject*> World::AllObjects() const {
  std::vector<GameObject*> out;
  out.reserve(objects_.size());
  for (auto& go : objects_)
    if (!go->destroyed_) out.push_back(go.get());
  return out;
}

GameObject* World::Find(const std::string& name) const {
  // Takes the oldest match in creation order and passes over inactive objects.
  for (auto& go : objects_)
    if (!go->destroyed_ && go->name() == name && go->activeInHierarchy()) return go.get();
  return nullptr;
}

void World::RegisterScene(const std::string& name, SceneBuilder builder) { scenes_[name] = std::move(builder); }

std::vector<std::string> World::SceneNames() const {
  std::vector<std::string> out;
  for (auto& [k, v] : scenes_) out.push_back(k);
  return out;
}

bool World::LoadScene(const std::string& name) {
  if (!scenes_.count(name)) {
    Log::Error("world: no scene named '" + name + "'");
    return false;
  }
  // Carried out at the end of Step(), so the caller's frame finishes first; a later call in the
  // same frame replaces the name.
  pendingScene_ = name;
  return true;
}

int World::AddFrameHook(FramePhase phase, std::function<void()> hook, int order) {
  Hook h{nextHookId_++, phase, order, std::move(hook)};
  // upper_bound puts a hook after those of equal phase and order, which keeps them in the order
  // they were added.
  auto pos = std::upper_bound(hooks_.begin(), hooks_.end(), h, [](const Hook& a, const Hook& b) {
    return a.phase != b.phase ? a.phase < b.phase : a.order < b.order;
  });
  hooks_.insert(pos, std::move(h));
  return hooks_.back().id == 0 ? 0 : nextHookId_ - 1;
}

void World::RemoveFrameHook(int id) {
  for (auto& h : hooks_)
    if (h.id == id) h.fn = nullptr;
}

void World::RunHooks(FramePhase phase) {
  // Hooks may add hooks; index-based so insertion is safe, newcomers run from next frame.
  std::vector<std::function<void()>*> run;
  for (auto& h : hooks_)
    if (h.phase == phase && h.fn) run.push_back(&h.fn);
  // Ids outlive an insertion that shifts or reallocates hooks_, which pointers would not, and
  // leave hooks added during the pass for the next one.
  std::vector<int> ids;
  for (auto& h : hooks_)
    if (h.phase == phase && h.fn) ids.push_back(h.id);
  for (int id : ids) {
    auto it = std::find_if(hooks_.begin(), hooks_.end(), [id](const Hook& h) { return h.id == id; });
    if (it != hooks_.end() && it->fn) {
      auto fn = it->fn;  // a hook may remove itself
      fn();
    }
  }
}

void World::StartPending() {
  // The size is read on each turn, so components added and woken by a Start() are started in the
  // same pass.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (!c->started_ && c->awoken_ && !c->destroyed_ && c->IsActiveAndEnabled()) {
      c->started_ = true;
      c->Start();
    }
  }
}

// Start comes before Update in the same frame, coroutines resume after Update, and LateUpdate sees
// what they and the tween hooks did. Destroys wait until the passes over components are over, and
// a new scene comes last.
void World::Step(double dt) {
  clock_.Advance(dt);
  RunHooks(FramePhase::EarlyUpdate);
  // A run that waits for its results (stepped clocks: headless runs and tests) first lets the jobs
  // handed off finish, so a job's result lands on the frame after it was handed off and runs
  // repeat exactly. A real-time loop takes results whenever they come.
  if (BackgroundJobs* jobs = RunContext::Current().find<BackgroundJobs>(); jobs && jobs->waitsForResults())
    jobs->WaitIdle();
  MainThreadDispatcher::Instance().Drain();
  StartPending();
  RunHooks(FramePhase::Update);
  size_t count = components_.size();  // components added during Update wait for next frame
  // The second bound holds the index in range if an Update() calls DestroyImmediate(), which
  // shrinks the list.
  for (size_t i = 0; i < count && i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c->started_ && !c->destroyed_ && c->IsActiveAndEnabled()) c->Update();
  }
  RunHooks(FramePhase::PostUpdate);
  RunCoroutines(false);
  RunHooks(FramePhase::Tween);
  count = components_.size();
  for (size_t i = 0; i < count && i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c->started_ && !c->destroyed_ && c->IsActiveAndEnabled()) c->LateUpdate();
  }
  RunHooks(FramePhase::LateUpdate);
  {
    FrameReport::Scope work("render");
    RunHooks(FramePhase::Render);
  }
  RunHooks(FramePhase::EndOfFrame);
  RunCoroutines(true);
  ProcessDestroys();
  if (!pendingScene_.empty()) CompleteSceneLoad();
}

void World::ProcessDestroys() {
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    // Taken out first, as the hooks called below may queue more; the outer loop runs until both
    // queues are empty.
    auto comps = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (Component* c : comps) {
      if (c->destroyed_) continue;
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
      }
      StopCoroutinesOf(c);
      c->destroyed_ = true;
      if (c->awoken_) c->OnDestroy();
      c->life_.reset();
      needsCompaction_ = true;
    }
    auto gos = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (GameObject* go : gos) DestroyNow(go);
  }
  if (!needsCompaction_) return;
  needsCompaction_ = false;
  // Plain pointers leave these lists before the owners free the components they point to.
  components_.erase(std::remove_if(components_.begin(), components_.end(), [](Component* c) { return c->destroyed_; }),
                    components_.end());
  pendingWake_.erase(
      std::remove_if(pendingWake_.begin(), pendingWake_.end(), [](Component* c) { return c->destroyed_; }),
      pendingWake_.end());
  // Components of a surviving object that were destroyed alone are freed here.
  for (auto& go : objects_) {
    if (go->destroyed_) continue;
    auto& cs = go->components_;
    cs.erase(std::remove_if(cs.begin(), cs.end(), [](const std::unique_ptr<Component>& c) { return c->destroyed_; }),
             cs.end());
  }
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                [](const std::unique_ptr<GameObject>& g) { return g->destroyed_; }),
                 objects_.end());
}

void World::CompleteSceneLoad() {
  // Emptied before the callbacks, so a LoadScene() made during this load is kept for the next
  // frame.
  std::string name = std::move(pendingScene_);
  pendingScene_.clear();
  FrameReport::Scope work("scene load", name);
  if (!activeScene_.empty()) OnSceneUnloading.Invoke(activeScene_);
  for (auto& go : objects_)
    if (!go->destroyed_ && go->sceneSerial_ != 0 && !go->transform_->parent()) DestroyNow(go.get());
  ProcessDestroys();
  // One serial serves the build and the scene once active, so objects made by the builder and
  // those made later unload together.
  buildSerial_ = nextSerial_++;
  building_ = true;
  // Awake() waits until the builder and the OnSceneBuilt listeners are done, so components wake in
  // a finished scene.
  BeginDeferAwake();
  activeScene_ = name;
  activeSerial_ = buildSerial_;
  // A build that fails with a standard exception is logged, and the load goes on with the objects
  // made so far.
  try {
    scenes_[name]();
  } catch (const std::exception& e) {
    Log::Error("world: building scene '" + name + "' failed: " + e.what());
  }
  building_ = false;
  OnSceneBuilt.Invoke(name);
  EndDeferAwake();
  Log::Info("world: scene '" + name + "' loaded");
  OnSceneLoaded.Invoke(name);
}

void World::SetApplicationPause(bool paused) {
  // Repeats of the same state are dropped, so hooks see changes only.
  if (paused == paused_) return;
  paused_ = paused;
  // One line whatever paused it (a phone's background, a script, a full-screen ad over the app).
  Log::Info(paused ? "app: paused" : "app: resumed");
  std::vector<Component*> snapshot = components_;
  for (Component* c : snapshot)
    if (!c->destroyed_ && c->awoken_) c->OnApplicationPause(paused);
  OnApplicationPause.Invoke(paused);
}

void World::Quit() { OnQuit.Invoke(); }

// Takes over the coroutine frame and returns an id for stopping it, or 0 when it was invalid or
// ended before its first wait. The owner must not be null.
CoroutineId World::StartCoroutine(Component* owner, Coroutine c) {
  if (!c.Valid()) return 0;
  CoroutineRecord rec{nextCoroutineId_++, owner, owner->LifeToken(), c.Release()};
  CoroutineId id = rec.id;
  // Run now until the first wait, as a sequence starts in the frame it is asked for.
  rec.handle.promise().kind = WaitKind::NextFrame;
  bool running = Advance(rec, false, true);
  if (running) {
    coroutines_.push_back(rec);
  } else {
    Coroutine(rec.handle).Reset();
  }
  return running ? id : 0;
}

bool World::IsRunning(CoroutineId id) const {
  for (auto& [rid, owner] : runningStack_)
    if (rid == id) return true;
  return false;
}

void World::StopCoroutine(CoroutineId id) {
  if (IsRunning(id)) {
    // A frame cannot be destroyed while it executes, so Advance() acts on the request once it
    // suspends.
    stopRequested_.push_back(id);
    return;
  }
  // The emptied record stays so that RunCoroutines() can keep walking by index; it erases such
  // records at its end.
  for (auto& rec : coroutines_)
    if (rec.id == id && rec.handle) Coroutine(std::exchange(rec.handle, {})).Reset();
}

void World::StopCoroutinesOf(const Component* owner) {
  for (auto& [rid, o] : runningStack_)
    if (o == owner) stopRequested_.push_back(rid);
  for (auto& rec : coroutines_)
    if (rec.owner == owner && rec.handle && !IsRunning(rec.id)) Coroutine(std::exchange(rec.handle, {})).Reset();
}

// Returns true while the coroutine still waits and false when the caller should destroy it. An
// outer coroutine that awaits a nested one is left alone until the nested one ends: then the
// finished frame is destroyed, its parent becomes the innermost and is resumed in the same call.
bool World::Advance(CoroutineRecord& rec, bool endOfFrame, bool force) {
  while (rec.handle) {
    if (rec.life.expired()) return false;
    // Innermost coroutine is the one that waits.
    Coroutine::Handle h = rec.handle;
    while (h.promise().child) h = h.promise().child;
    if (h.done()) {
      Coroutine::Handle parent = h.promise().parent;
      if (!parent) return false;
      parent.promise().child = {};
      h.destroy();
      force = true;  // the awaiting one carries on at once
      continue;
    }
    auto& p = h.promise();
    bool due = force;
    if (!due) {
      switch (p.kind) {
        case WaitKind::NextFrame: due = !endOfFrame; break;
        // The tolerance absorbs rounding in the summed steps: sixty steps of 1/60 s may add up to
        // just under 1.
        case WaitKind::GameSeconds: due = !endOfFrame && clock_.time() + 1e-7 >= p.until; break;
        // Unscaled time, so this wait ends even at time scale 0.
        case WaitKind::RealSeconds: due = !endOfFrame && clock_.unscaledTime() + 1e-7 >= p.until; break;
        case WaitKind::EndOfFrame: due = endOfFrame; break;
        case WaitKind::Until: due = !endOfFrame && (!p.predicate || p.predicate()); break;
        case WaitKind::Child: due = false; break;
      }
    }
    if (!due) return true;
    force = false;
    // Cleared before resuming, as the coroutine may set a new one at its next wait.
    p.predicate = nullptr;
    // Marks the coroutine as executing; one started inside it is pushed on top, so IsRunning()
    // searches the whole stack.
    runningStack_.emplace_back(rec.id, rec.owner);
    h.resume();
    runningStack_.pop_back();
    auto stop = std::find(stopRequested_.begin(), stopRequested_.end(), rec.id);
    if (stop != stopRequested_.end()) {
      stopRequested_.erase(std::remove(stopRequested_.begin(), stopRequested_.end(), rec.id), stopRequested_.end());
      return false;
    }
    if (rec.life.expired()) return false;
    if (h.done()) {
      continue;  // pops to the parent, or ends
    }
    if (h.promise().kind == WaitKind::Child) {
      force = true;  // a nested sequence starts at once
      continue;
    }
    return true;
  }
  return false;
}

void World::RunCoroutines(bool endOfFrame) {
  size_t count = coroutines_.size();  // started during this pass: already ran their first step
  for (size_t i = 0; i < count && i < coroutines_.size(); ++i) {
    // A copy, because a coroutine started inside Advance() can reallocate the vector.
    CoroutineRecord rec = coroutines_[i];
    if (!rec.handle) continue;
    bool running = Advance(rec, endOfFrame, false);
    // The vector may have grown; find the record again by id.
    auto it =
        std::find_if(coroutines_.begin(), coroutines_.end(), [&](const CoroutineRecord& r) { return r.id == rec.id; });
    if (it == coroutines_.end()) continue;
    if (!running || !it->handle) {
      if (it->handle) Coroutine(std::exchange(it->handle, {})).Reset();
    }
  }
  coroutines_.erase(
      std::remove_if(coroutines_.begin(), coroutines_.end(), [](const CoroutineRecord& r) { return !r.handle; }),
      coroutines_.end());
}

// CurrentWorld and the free functions below forward to World::Get(), so they need a world, apart
// from Exists().
GameObject* CurrentWorld::CreateGameObject(std::string name, Transform* parent) {
  return World::Get().CreateGameObject(std::move(name), parent);
}
void CurrentWorld::Destroy(GameObject* go) { World::Get().Destroy(go); }
void CurrentWorld::BeginDeferAwake() { World::Get().BeginDeferAwake(); }
void CurrentWorld::EndDeferAwake() { World::Get().EndDeferAwake(); }
double CurrentWorld::UnscaledTime() { return World::Get().clock().unscaledTime(); }
bool CurrentWorld::Exists() { return World::Exists(); }
Clock& CurrentWorld::clock() { return World::Get().clock(); }

GameObject* CreateGameObject(std::string name, Transform* parent) {
  return World::Get().CreateGameObject(std::move(name), parent);
}
void Destroy(GameObject* go) { World::Get().Destroy(go); }

}  // namespace engine
