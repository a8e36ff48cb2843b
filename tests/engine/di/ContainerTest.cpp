/*
 * Tests the dependency container and the context runner that gives the app and each scene a
 * container. A type is bound to one or more contracts, made on its first Resolve or by
 * CreateEagerInstances, and then taken through InitializeAll, TickAll and DisposeAll. The classes
 * at the top write to the shared g_events list when they are made or called, so a test can compare
 * the order or count the entries; the fixture and the ContextRunner test clear it before use. The
 * types in wiring count live instances or lend their names to error messages.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/di/Context.h"
#include "engine/di/TypeName.h"

using namespace engine;
using namespace engine::di;

namespace {
std::vector<std::string> g_events;

struct IGreeter {
  virtual ~IGreeter() = default;
  virtual std::string Hello() = 0;
};

// Bound with its interfaces, it answers for IGreeter as well as for itself and receives all three
// lifecycle calls. The name tells several instances apart in the events.
class Greeter : public IGreeter, public IInitializable, public ITickable, public IDisposable {
 public:
  using Interfaces = Types<IGreeter, IInitializable, ITickable, IDisposable>;
  explicit Greeter(std::string n = "greeter") : name(std::move(n)) { g_events.push_back("new " + name); }
  std::string Hello() override { return "hi from " + name; }
  void Initialize() override { g_events.push_back("init " + name); }
  void Tick() override { g_events.push_back("tick " + name); }
  void Dispose() override { g_events.push_back("dispose " + name); }
  std::string name;
};

class Early : public IInitializable {
 public:
  using Interfaces = Types<IInitializable>;
  Early() { g_events.push_back("new early"); }
  void Initialize() override { g_events.push_back("init early"); }
};

class Late : public IInitializable {
 public:
  using Interfaces = Types<IInitializable>;
  void Initialize() override { g_events.push_back("init late"); }
};

class Lazy {
 public:
  Lazy() { g_events.push_back("new lazy"); }
};

class Eager {
 public:
  // Resolving IGreeter here makes the greeter before "new eager" is written. Lazy is looked up
  // under an id that no binding has, so the result is null and no Lazy is made.
  explicit Eager(Container& c) : greeter(c.Resolve<IGreeter>()), optional(c.TryResolve<Lazy>("missing")) {
    g_events.push_back("new eager");
  }
  IGreeter& greeter;
  Lazy* optional;
};

class Needy : public Component {
 public:
  IGreeter* greeter = nullptr;
  void Inject(Container& c) override { greeter = &c.Resolve<IGreeter>(); }
  // Records whether Inject had already run by the time the component woke.
  void Awake() override { g_events.push_back(std::string("awake needy, injected=") + (greeter ? "yes" : "no")); }
};

class Cycle1;
class Cycle2 {
 public:
  explicit Cycle2(Container& c);
};
class Cycle1 {
 public:
  explicit Cycle1(Container& c) { c.Resolve<Cycle2>(); }
};
// Defined down here, where Cycle1 is a complete type, to close the loop: each constructor asks for
// the other.
Cycle2::Cycle2(Container& c) { c.Resolve<Cycle1>(); }
}  // namespace

// Named, not anonymous, so the errors' type names can be checked as written.
namespace wiring {
struct IPrinter {
  virtual ~IPrinter() = default;
};
struct Printer : IPrinter {
  // Counts live objects, which lets a test see that binding alone makes nothing and that the
  // container destroys what it made.
  static inline int alive = 0;
  Printer(std::string l, int c) : label(std::move(l)), copies(c) { ++alive; }
  ~Printer() override { --alive; }
  std::string label;
  int copies;
};
struct OtherPrinter : IPrinter {};
// Takes the container first, then its own arguments.
struct Spooler {
  Spooler(Container& c, std::string n) : greeter(c.Resolve<IGreeter>()), name(std::move(n)) { ++alive; }
  ~Spooler() { --alive; }
  static inline int alive = 0;
  IGreeter& greeter;
  std::string name;
};
struct Stamp : Component {};
}  // namespace wiring

class ContainerTest : public ::testing::Test {
 protected:
  void SetUp() override { g_events.clear(); }
  World world;
  // Declared after the world and so destroyed before it, while the world still exists.
  Container c;
};

TEST_F(ContainerTest, EagerInBindingOrderThenInitialiseByExecutionOrderThenBindingOrder) {
  c.Bind<Lazy>();
  c.BindInterfacesAndSelfTo<Late>();
  c.BindInterfacesAndSelfTo<Greeter>();
  c.Bind<Eager>().NonLazy();
  c.BindInterfacesAndSelfTo<Early>();
  // Lower orders initialise first, so Early at -20 goes ahead of Late and Greeter, which have no
  // order set and keep their binding order.
  c.BindExecutionOrder<Early>(-20);
  c.CreateEagerInstances();
  // Only Eager is NonLazy; the greeter comes first because Eager's constructor resolves it.
  EXPECT_EQ(g_events, (std::vector<std::string>{"new greeter", "new eager"}));
  c.InitializeAll();
  // Early was not made until now, so "new early" shows up here. Late is made too, but its
  // constructor writes no event.
  EXPECT_EQ(g_events, (std::vector<std::string>{"new greeter", "new eager", "new early", "init early", "init late",
                                                "init greeter"}));
  // Same instance under every contract.
  EXPECT_EQ(static_cast<IGreeter*>(&c.Resolve<Greeter>()), &c.Resolve<IGreeter>());
  EXPECT_EQ(c.Resolve<Eager>().optional, nullptr);
  g_events.clear();
  c.TickAll();
  c.DisposeAll();
  // A second call adds no event: an object is disposed only once.
  c.DisposeAll();
  EXPECT_EQ(g_events, (std::vector<std::string>{"tick greeter", "dispose greeter"}));
}

TEST_F(ContainerTest, IdentifiersParentFallbackAndOptionalLookups) {
  Greeter a("a"), b("b");
  c.BindAs<Greeter, IGreeter>().FromInstance(&a).WithId("A");
  c.BindAs<Greeter, IGreeter>().FromInstance(&b).WithId("B");
  Container child(&c);
  EXPECT_EQ(child.Resolve<IGreeter>("B").Hello(), "hi from b");
  // Both bindings carry an id, so a lookup without one finds neither: TryResolve gives null and
  // Resolve throws.
  EXPECT_EQ(child.TryResolve<IGreeter>(), nullptr);
  EXPECT_THROW(child.Resolve<IGreeter>(), BindingError);
  EXPECT_TRUE(child.HasBinding<IGreeter>("A"));
  // BindAs registers only the contracts listed after the type, here IGreeter, so Greeter itself
  // stays unbound.
  EXPECT_FALSE(c.HasBinding<Greeter>());
}

TEST_F(ContainerTest, CycleIsReportedNotRecursedForever) {
  c.Bind<Cycle1>();
  c.Bind<Cycle2>();
  EXPECT_THROW(c.Resolve<Cycle1>(), BindingError);
}

TEST_F(ContainerTest, FromNewAndFromMethodMakeOnFirstUseAndTheContainerOwnsTheResult) {
  {
    Container owner;
    owner.BindInterfacesAndSelfTo<Greeter>();
    std::string label = "ink";
    owner.BindAs<wiring::Printer, wiring::IPrinter>().FromNew(label, 3);
    owner.Bind<wiring::Spooler>().FromNew(std::string("spool"));
    owner.Bind<wiring::Printer>().FromMethod([](Container&) { return std::make_unique<wiring::Printer>("made", 1); });
    label = "changed after binding";
    EXPECT_EQ(wiring::Printer::alive, 0);
    auto& printer = static_cast<wiring::Printer&>(owner.Resolve<wiring::IPrinter>());
    EXPECT_EQ(printer.label, "ink");  // a copy taken at binding time
    EXPECT_EQ(printer.copies, 3);
    EXPECT_EQ(&owner.Resolve<wiring::IPrinter>(), &printer);
    EXPECT_EQ(owner.Resolve<wiring::Spooler>().name, "spool");
    EXPECT_EQ(owner.Resolve<wiring::Spooler>().greeter.Hello(), "hi from greeter");
    EXPECT_EQ(owner.Resolve<wiring::Printer>().label, "made");
    // Printer bound as itself is separate from Printer bound as IPrinter, so there are two
    // objects, "ink" and "made".
    EXPECT_EQ(wiring::Printer::alive, 2);
  }
  // The owner went out of scope and took both printers and the spooler with it.
  EXPECT_EQ(wiring::Printer::alive, 0);
  EXPECT_EQ(wiring::Spooler::alive, 0);
}

TEST_F(ContainerTest, BindingErrorsNameTheTypesAsWritten) {
  // A template without a Stamp, needed by the last case.
  Prefabs::Register("Test/NoStamp", [](Transform* parent) { return CreateGameObject("plain", parent); });
  struct Case {
    const char* what;
    std::function<void(Container&)> fail;
    std::vector<std::string> names;
  };
  const std::vector<Case> cases = {
      {"missing", [](Container& k) { k.Resolve<wiring::IPrinter>(); }, {"no binding for wiring::IPrinter"}},
      {"missing with id", [](Container& k) { k.Resolve<wiring::IPrinter>("ink"); }, {"wiring::IPrinter with id ink"}},
      {"duplicate",
       [](Container& k) {
         k.BindAs<wiring::Printer, wiring::IPrinter>().FromNew("a", 1);
         k.BindAs<wiring::OtherPrinter, wiring::IPrinter>();
         k.Resolve<wiring::IPrinter>();
       },
       {"duplicate binding for wiring::IPrinter", "wiring::Printer", "wiring::OtherPrinter"}},
      {"cycle",
       [](Container& k) {
         k.Bind<Cycle1>();
         k.Bind<Cycle2>();
         k.Resolve<Cycle1>();
       },
       {"circular dependency through (anonymous namespace)::Cycle1"}},
      {"no way to create",
       [](Container& k) {
         k.Bind<wiring::Printer>();
         k.Resolve<wiring::Printer>();
       },
       {"no way to create wiring::Printer"}},
      {"template without the component",
       [](Container& k) {
         k.Bind<wiring::Stamp>().FromComponentInNewPrefabResource("Test/NoStamp");
         k.Resolve<wiring::Stamp>();
       },
       {"'Test/NoStamp' has no component wiring::Stamp"}},
  };
  for (const Case& t : cases) {
    Container k;
    // Stays empty if nothing is thrown, which makes the name checks below fail.
    std::string message;
    try {
      t.fail(k);
    } catch (const BindingError& e) {
      message = e.what();
    }
    for (const std::string& name : t.names)
      EXPECT_NE(message.find(name), std::string::npos) << t.what << ": " << message;
    // GCC and Clang mangle a namespace as its length followed by its name, so this text would mean
    // that a raw type name got into the message.
    EXPECT_EQ(message.find("6wiring"), std::string::npos) << t.what << " left a name mangled: " << message;
  }
}

TEST(TypeName, ReadableNamesAndTheInputBackWhenItDoesNotDemangle) {
  EXPECT_EQ(TypeName<wiring::Printer>(), "wiring::Printer");
  // A match at position 0 compares just the start, since the rest, such as the allocator argument,
  // depends on the standard library.
  EXPECT_EQ(TypeName<std::vector<wiring::IPrinter*>>().rfind("std::vector<wiring::IPrinter*", 0), 0u);
  EXPECT_EQ(Demangle("not a mangled name"), "not a mangled name");
  EXPECT_EQ(Demangle(nullptr), "?");
}

TEST_F(ContainerTest, NewComponentAndTemplateAreInjectedBeforeTheyWake) {
  c.BindInterfacesAndSelfTo<Greeter>();
  c.Bind<Needy>().FromNewComponentOnNewGameObject("needy");
  Prefabs::Register("Test/Needy", [](Transform* parent) {
    GameObject* go = CreateGameObject("templ", parent);
    // Needy sits on a child, so the container has to look below the root of the template to find
    // it.
    CreateGameObject("child", go->transform())->AddComponent<Needy>();
    return go;
  });
  // The id keeps this binding apart from the other Needy, so each Resolve below makes its own
  // component.
  c.BindAs<Needy, Needy>().FromComponentInNewPrefabResource("Test/Needy").WithId("templ");
  c.Resolve<Needy>();
  c.Resolve<Needy>("templ");
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "awake needy, injected=yes"), 2);
}

TEST(ContextRunner, AppContextBuiltOnceSceneContextPerSceneAndObjectsSurviveLoads) {
  g_events.clear();
  World world;
  ContextRunner::Attach([](Container& c) {
    c.BindInterfacesAndSelfTo<Greeter>();
    // Made with the app's container and not a scene's, so it gets the app's greeter and outlives
    // scene changes.
    c.Bind<Needy>().FromNewComponentOnNewGameObject("global").NonLazy();
  });
  for (const char* name : {"S1", "S2"}) {
    // The builder runs later, when the scene is loaded, so name is captured by value: the loop
    // variable is gone by then.
    world.RegisterScene(name, [name] {
      GameObject* go = CreateGameObject(std::string("ctx") + name);
      auto* ctx = go->AddComponent<SceneContext>();
      ctx->installers.push_back(
          [name](Container& c) { c.BindInterfacesAndSelfTo<Greeter>().FromNew(std::string(name)); });
      CreateGameObject("user")->AddComponent<Needy>();
    });
  }
  world.LoadScene("S1");
  world.Step(1.0 / 60);
  EXPECT_EQ(ContextRunner::SceneContainer()->Resolve<Greeter>().name, "S1");
  // Scene objects see the scene's binding first; app objects only the app's.
  EXPECT_EQ(world.Find("user")->GetComponent<Needy>()->greeter->Hello(), "hi from S1");
  EXPECT_EQ(world.Find("global")->GetComponent<Needy>()->greeter->Hello(), "hi from greeter");
  world.LoadScene("S2");
  world.Step(1.0 / 60);
  EXPECT_NE(world.Find("global"), nullptr);
  // The app's greeter is initialised once across both loads, while loading S2 disposes the greeter
  // of S1 and initialises a new one.
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "init greeter"), 1);
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "dispose S1"), 1);
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "init S2"), 1);
  // Detaching ends the app's context, and only then is its greeter disposed.
  ContextRunner::Detach();
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "dispose greeter"), 1);
}
