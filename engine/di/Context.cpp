#include "engine/di/Context.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine::di {
namespace {
struct RunnerState {
  Installer appInstaller;
  std::unique_ptr<Container> app;
  SceneContext* scene = nullptr;
  std::weak_ptr<void> sceneLife;
  std::unique_ptr<Container> orphanScene;  // scene container when the scene has no SceneContext
  // A disposed scene container stays alive until its scene's objects are gone: their disable and
  // destroy hooks may still reach scene services.
  std::unique_ptr<Container> retired;
  EventHandle built = 0, unloading = 0, quit = 0;
  int tickHook = 0, lateHook = 0;
  World* world = nullptr;
};
RunnerState& State() {
  static RunnerState s;
  return s;
}

Container* SceneContainerRaw() {
  auto& s = State();
  if (s.scene && !s.sceneLife.expired()) return s.scene->container();
  return s.orphanScene.get();
}

void DisposeScene() {
  auto& s = State();
  if (Container* c = SceneContainerRaw()) c->DisposeAll();
  // A SceneContext frees its container with its object, after every hook of the scene ran.
  s.scene = nullptr;
  s.retired = std::move(s.orphanScene);
}

void BuildApp() {
  auto& s = State();
  if (s.app) return;
  s.app = std::make_unique<Container>();
  s.app->SetKeepsObjectsAcrossLoads(true);
  if (s.appInstaller) s.appInstaller(*s.app);
  s.app->CreateEagerInstances();
  s.app->InitializeAll();
}

void BuildScene(const std::string& name) {
  auto& s = State();
  World& w = World::Get();
  s.retired.reset();
  BuildApp();
  SceneContext* ctx = nullptr;
  for (auto* go : w.AllObjects()) {
    if (go->sceneSerial() != w.activeSceneSerial()) continue;
    if (auto* c = go->GetComponent<SceneContext>()) {
      ctx = c;
      break;
    }
  }
  auto container = std::make_unique<Container>(s.app.get());
  if (ctx) {
    for (auto& inst : ctx->installers) inst(*container);
  }
  Container* raw = container.get();
  if (ctx) {
    ctx->SetContainer(std::move(container));
    s.scene = ctx;
    s.sceneLife = ctx->LifeToken();
  } else {
    s.orphanScene = std::move(container);
  }
  // Objects of the new scene get their injections before anything wakes.
  for (auto* go : w.RootObjects())
    if (go->sceneSerial() == w.activeSceneSerial()) raw->InjectGameObject(go);
  raw->CreateEagerInstances();
  raw->InitializeAll();
  (void)name;
}
}  // namespace

void ContextRunner::Attach(Installer appInstaller) {
  Detach();
  auto& s = State();
  s.appInstaller = std::move(appInstaller);
  World& w = World::Get();
  s.world = &w;
  s.built = w.OnSceneBuilt.Add([](const std::string& name) {
    try {
      BuildScene(name);
    } catch (const BindingError& e) {
      // The scene runs without what failed to install rather than taking the app down.
      Log::Error(std::string("di: installing scene '") + name + "' failed: " + e.what());
    }
  });
  s.unloading = w.OnSceneUnloading.Add([](const std::string&) { DisposeScene(); });
  s.quit = w.OnQuit.Add([] {
    DisposeScene();
    if (State().app) State().app->DisposeAll();
  });
  s.tickHook = w.AddFrameHook(FramePhase::PostUpdate, [] {
    auto& st = State();
    if (st.app) st.app->TickAll();
    if (Container* c = SceneContainerRaw()) c->TickAll();
  });
  s.lateHook = w.AddFrameHook(FramePhase::LateUpdate, [] {
    auto& st = State();
    if (st.app) st.app->LateTickAll();
    if (Container* c = SceneContainerRaw()) c->LateTickAll();
  });
  // Before any scene is built, as an app context comes up before the first scene's objects: a
  // scene's builder may already ask the app's services (the art set its pictures come from).
  if (w.activeSceneName().empty()) {
    try {
      BuildApp();
    } catch (const BindingError& e) {
      Log::Error(std::string("di: installing the app failed: ") + e.what());
    }
  }
}

void ContextRunner::Detach() {
  auto& s = State();
  if (s.world && World::Exists() && &World::Get() == s.world) {
    s.world->OnSceneBuilt.Remove(s.built);
    s.world->OnSceneUnloading.Remove(s.unloading);
    s.world->OnQuit.Remove(s.quit);
    s.world->RemoveFrameHook(s.tickHook);
    s.world->RemoveFrameHook(s.lateHook);
    DisposeScene();
    if (s.app) s.app->DisposeAll();
  }
  s.scene = nullptr;
  s.orphanScene.reset();
  s.retired.reset();
  s.app.reset();
  s.world = nullptr;
  s.appInstaller = nullptr;
}

Container* ContextRunner::AppContainer() { return State().app.get(); }
Container* ContextRunner::SceneContainer() { return SceneContainerRaw(); }
Container* ContextRunner::Current() {
  Container* c = SceneContainerRaw();
  return c ? c : State().app.get();
}

}  // namespace engine::di
