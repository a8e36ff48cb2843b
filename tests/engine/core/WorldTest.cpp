/*
 * Drives a World one Step at a time and compares what happened with the expected result. Probe
 * writes each lifecycle callback to a log owned by the fixture, which shows the order of calls
 * within and across frames. Destroying an object and loading a scene are only requests until the
 * next Step, which is why a Frame() stands between such a call and the check of its effect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"

using namespace engine;

namespace {
// Points at the running fixture's log. SetUp must set it before a Probe is made, as Probe writes
// through it unchecked.
std::vector<std::string>* g_log = nullptr;

class Probe : public Component {
 public:
  explicit Probe(std::string n) : name(std::move(n)) {}
  std::string name;
  void Awake() override { g_log->push_back(name + ".Awake"); }
  void OnEnable() override { g_log->push_back(name + ".OnEnable"); }
  void Start() override { g_log->push_back(name + ".Start"); }
  void Update() override { g_log->push_back(name + ".Update"); }
  void OnDisable() override { g_log->push_back(name + ".OnDisable"); }
  void OnDestroy() override { g_log->push_back(name + ".OnDestroy"); }
};

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override { g_log = &log; }
  void Frame() { world.Step(1.0 / 60); }
  // Declared before world and so destroyed after it: a Probe that reports while the world is torn
  // down still has a log to write to.
  std::vector<std::string> log;
  World world;
};
}  // namespace

TEST_F(WorldTest, LifecycleOrderAcrossFrames) {
  GameObject* go = world.CreateGameObject("a");
  go->AddComponent<Probe>("p");
  // Awake and OnEnable run inside AddComponent, while Start waits for the next frame and comes
  // before the first Update.
  EXPECT_EQ(log, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
  Frame();
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.Update"}));
  log.clear();
  world.Destroy(go);
  EXPECT_FALSE(go->IsDestroyed());  // deferred to the end of the frame
  Frame();
  // The object still gets its Update in the frame that destroys it.
  EXPECT_EQ(log, (std::vector<std::string>{"p.Update", "p.OnDisable", "p.OnDestroy"}));
}

TEST_F(WorldTest, InactiveObjectWakesWhenActivatedAndChildrenFollowParent) {
  GameObject* parent = world.CreateGameObject("parent");
  parent->SetActive(false);
  GameObject* child = world.CreateGameObject("child", parent->transform());
  // The child is active itself, but its inactive parent holds back Awake until the parent is
  // activated.
  child->AddComponent<Probe>("c");
  EXPECT_TRUE(log.empty());
  parent->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  log.clear();
  parent->SetActive(false);
  EXPECT_EQ(log, (std::vector<std::string>{"c.OnDisable"}));
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
}

TEST_F(WorldTest, DestroyingParentDestroysChildrenAndExpiresRefs) {
  GameObject* parent = world.CreateGameObject("parent");
  GameObject* child = world.CreateGameObject("child", parent->transform());
  Probe* p = child->AddComponent<Probe>("c");
  Ref<Probe> ref(p);
  world.Destroy(parent);
  Frame();
  EXPECT_FALSE(ref);
  EXPECT_EQ(world.AllObjects().size(), 0u);
}

TEST_F(WorldTest, SceneLoadCompletesAtFrameEndAndKeepsPersistentObjects) {
  std::vector<std::string> loaded;
  world.RegisterScene("A", [] { CreateGameObject("fromA"); });
  world.RegisterScene("B", [] { CreateGameObject("fromB"); });
  world.OnSceneLoaded.Add([&](const std::string& n) { loaded.push_back(n); });
  GameObject* keep = world.CreateGameObject("keep");
  world.DontDestroyOnLoad(keep);
  ASSERT_TRUE(world.LoadScene("A"));
  EXPECT_TRUE(loaded.empty());
  Frame();
  EXPECT_EQ(loaded, (std::vector<std::string>{"A"}));
  EXPECT_NE(world.Find("fromA"), nullptr);
  world.LoadScene("B");
  Frame();
  EXPECT_EQ(world.Find("fromA"), nullptr);
  EXPECT_NE(world.Find("fromB"), nullptr);
  EXPECT_NE(world.Find("keep"), nullptr);
  EXPECT_EQ(world.activeSceneName(), "B");
  // No scene is registered under this name, so the request is refused at once.
  EXPECT_FALSE(world.LoadScene("nope"));
}

TEST_F(WorldTest, TransformHierarchyComposesAndKeepsWorldPoseOnReparent) {
  GameObject* a = world.CreateGameObject("a");
  GameObject* b = world.CreateGameObject("b");
  a->transform()->SetLocalPosition({1, 2, 0});
  a->transform()->SetLocalScale({2, 2, 1});
  a->transform()->SetLocalEulerAngles({0, 0, 90});
  b->transform()->SetParent(a->transform(), false);
  b->transform()->SetLocalPosition({1, 0, 0});
  // Local (1, 0) scaled by 2 is (2, 0), turned by 90 degrees is (0, 2), and moved by (1, 2) is (1,
  // 4).
  Vec3 p = b->transform()->position();
  EXPECT_NEAR(p.x, 1, 1e-5);
  EXPECT_NEAR(p.y, 4, 1e-5);
  // Passing true keeps the world pose, so the parent's scale and turn move into the child's own
  // values: scale 2 and angle 90.
  b->transform()->SetParent(nullptr, true);
  p = b->transform()->position();
  EXPECT_NEAR(p.x, 1, 1e-5);
  EXPECT_NEAR(p.y, 4, 1e-5);
  EXPECT_NEAR(b->transform()->localScale().x, 2, 1e-5);
  EXPECT_NEAR(b->transform()->eulerAngles().z, 90, 1e-3);
}

TEST_F(WorldTest, EveryFramePhaseRunsItsHooksInOrder) {
  std::vector<std::string> order;
  const std::pair<FramePhase, const char*> phases[] = {
      {FramePhase::EndOfFrame, "end"},   {FramePhase::Render, "render"},   {FramePhase::LateUpdate, "late"},
      {FramePhase::Tween, "tween"},      {FramePhase::PostUpdate, "post"}, {FramePhase::Update, "update"},
      {FramePhase::EarlyUpdate, "early"}};
  // The hooks are added in reverse, so the expected order can come only from the phases and not
  // from registration.
  for (auto& [phase, name] : phases) world.AddFrameHook(phase, [&order, n = name] { order.push_back(n); });
  Frame();
  EXPECT_EQ(order, (std::vector<std::string>{"early", "update", "post", "tween", "late", "render", "end"}));
}
