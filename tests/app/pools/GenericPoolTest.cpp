/*
 * Exercises a pool that builds copies of a prefab under a holder object, hands them out as
 * component pointers and takes them back for reuse. Pooled records its injection and its
 * awakenings, which shows when a copy is prepared and when it is first activated. The tests follow
 * copies through creation, hand-out, release and growth, and then through foreign or repeated
 * releases, destruction from outside and unusable templates.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/pools/GenericPool.h"
#include "engine/core/Prefabs.h"
#include "tests/app/AppWorldFixture.h"

using namespace Common;

namespace {

class Pooled : public engine::Component {
 public:
  int awakes = 0;
  bool injected = false;
  void Awake() override { ++awakes; }
  void Inject(engine::di::Container&) override { injected = true; }
};

class GenericPoolTest : public app_test::AppWorldFixture {
 protected:
  GenericPoolTest() {
    engine::Prefabs::Register("Test/Pools/Player", [](engine::Transform* parent) {
      auto* go = engine::World::Get().CreateGameObject("Player", parent);
      go->AddComponent<Pooled>();
      return go;
    });
    // Has no Pooled component, so a pool of Pooled can make nothing from it.
    engine::Prefabs::Register("Test/Pools/Bare", [](engine::Transform* parent) {
      return engine::World::Get().CreateGameObject("Bare", parent);
    });
  }
  engine::Prefab Player() { return engine::Prefabs::Get("Test/Pools/Player"); }
  // Belongs to the fixture, so it outlives the pools that the tests create as locals and pass its
  // address to.
  engine::di::Container container;
};

}  // namespace

TEST_F(GenericPoolTest, PreCreatesInactiveInjectedCopiesUnderItsHolder) {
  auto* owner = world.CreateGameObject("SoundManager");
  GenericPool<Pooled> pool(&container, Player(), 5, owner->transform());
  EXPECT_EQ(pool.FreeToUseObjectsCount(), 5);
  EXPECT_EQ(pool.ActiveObjectsCount(), 0);
  // The holder is named after the prefab with "Pool" added, and it hangs under the transform given
  // to the pool.
  engine::Transform* holder = owner->transform()->Find("PlayerPool");
  ASSERT_NE(holder, nullptr);
  ASSERT_EQ(holder->childCount(), 5);
  for (engine::Transform* child : holder->children()) {
    auto* p = child->gameObject()->GetComponent<Pooled>();
    EXPECT_FALSE(child->gameObject()->activeSelf());
    EXPECT_TRUE(p->injected);
    EXPECT_EQ(p->awakes, 0) << "an idle copy wakes when first handed out";
    EXPECT_EQ(child->gameObject()->name(), "Player");
  }
  Pooled* first = pool.GetObjectFromPool();
  EXPECT_TRUE(first->gameObject()->activeSelf());
  EXPECT_EQ(first->awakes, 1);
  EXPECT_EQ(pool.GetInfo(), "Prefab: Player; inUsePool: 1; freePool: 4;");
}

TEST_F(GenericPoolTest, GrowsOnDemandNeverShrinksAndHandsOutTheLastReleasedFirst) {
  GenericPool<Pooled> pool(&container, Player(), 5, nullptr);
  std::vector<Pooled*> taken;
  // Even positions are handed out active and odd ones inactive. Five copies exist beforehand, so
  // the sixth request has to make a new one.
  for (int i = 0; i < 6; ++i) taken.push_back(pool.GetObjectFromPool(i % 2 == 0));
  EXPECT_EQ(pool.ActiveObjectsCount(), 6);
  EXPECT_EQ(pool.FreeToUseObjectsCount(), 0);
  EXPECT_EQ(pool.GetAllActiveObjects(), taken) << "hand-out order";
  EXPECT_FALSE(taken[1]->gameObject()->activeSelf()) << "handed out inactive when asked";
  EXPECT_TRUE(taken[5]->injected) << "a copy made on demand is injected too";
  EXPECT_EQ(pool.GetFirstActiveObject(), taken[0]);
  EXPECT_EQ(pool.GetRangeActiveObjects(2), (std::vector<Pooled*>{taken[0], taken[1]}));

  pool.ReleaseObject(taken[2]);
  EXPECT_FALSE(taken[2]->gameObject()->activeSelf());
  EXPECT_FALSE(pool.IsObjectExistInPool(taken[2]));
  // All six copies were out, so the released one is the only free copy; taking it must not create
  // a seventh.
  EXPECT_EQ(pool.GetObjectFromPool(), taken[2]) << "stack order";

  auto* elsewhere = world.CreateGameObject("elsewhere");
  // A copy may be moved elsewhere while it is in use, and the release has to undo that.
  taken[3]->transform()->SetParent(elsewhere->transform());
  pool.ReleaseAllObjects();
  EXPECT_EQ(pool.ActiveObjectsCount(), 0);
  EXPECT_EQ(pool.FreeToUseObjectsCount(), 6);
  EXPECT_EQ(taken[3]->transform()->parent()->gameObject()->name(), "PlayerPool") << "back under the holder";
  // With nothing in use the second call must change nothing; listing the copies again would raise
  // the free count to 12.
  pool.ReleaseAllObjects();
  EXPECT_EQ(pool.FreeToUseObjectsCount(), 6);
  // Destruction takes effect during a step, so a copy wrongly destroyed would be absent from the
  // count below. The argument true is needed because all six are inactive by now.
  Step();
  EXPECT_EQ(world.FindObjectsOfType<Pooled>(true).size(), 6u) << "nothing destroyed";
}

TEST_F(GenericPoolTest, ObjectsItDoesNotListAreNeverTakenBack) {
  GenericPool<Pooled> pool(&container, Player(), 0, nullptr);
  Pooled* a = pool.GetObjectFromPool();
  pool.ReleaseObject(a);
  // If the second release were accepted, the free list would hold the same copy twice, and b and c
  // below would be one object.
  pool.ReleaseObject(a);  // twice
  auto* stranger = world.CreateGameObject("stranger")->AddComponent<Pooled>();
  pool.ReleaseObject(stranger);
  pool.ReleaseObject(nullptr);
  EXPECT_EQ(pool.FreeToUseObjectsCount(), 1);
  EXPECT_TRUE(stranger->gameObject()->activeSelf());
  EXPECT_TRUE(Logged("not in use"));
  Pooled* b = pool.GetObjectFromPool();
  Pooled* c = pool.GetObjectFromPool();
  EXPECT_EQ(b, a);
  EXPECT_NE(c, a) << "one object is never handed out twice";
  EXPECT_NE(c, stranger);
}

TEST_F(GenericPoolTest, WithoutAContainerCopiesAreBuiltPlainly) {
  GenericPool<Pooled> pool(nullptr, Player(), 2, nullptr);
  Pooled* p = pool.GetObjectFromPool();
  EXPECT_FALSE(p->injected);
  EXPECT_EQ(p->transform()->parent()->gameObject()->name(), "PlayerPool");
}

TEST_F(GenericPoolTest, CopiesDestroyedFromOutsideAreDropped) {
  GenericPool<Pooled> pool(&container, Player(), 2, nullptr);
  Pooled* a = pool.GetObjectFromPool();
  pool.ReleaseObject(a);
  // This copy was released last and is next in line, so the pool has to pass over it and give the
  // other one.
  world.Destroy(a->gameObject());
  Step();
  Pooled* next = pool.GetObjectFromPool();
  ASSERT_NE(next, nullptr);
  EXPECT_FALSE(next->IsDestroyed());
  EXPECT_EQ(pool.ActiveObjectsCount(), 1);
}

TEST_F(GenericPoolTest, BadTemplatesGiveNothingWithALogLine) {
  GenericPool<Pooled> unset(&container, engine::Prefab{}, 3, nullptr);
  // Three copies were requested, but an unset prefab yields none, and no null entries are counted
  // as free.
  EXPECT_EQ(unset.FreeToUseObjectsCount(), 0);
  EXPECT_EQ(unset.GetObjectFromPool(), nullptr);
  EXPECT_EQ(unset.GetInfo(), "Prefab: null; inUsePool: 0; freePool: 0;");
  EXPECT_EQ(unset.GetFirstActiveObject(), nullptr);
  EXPECT_TRUE(Logged("is not set"));
  // Cleared so that the message checked below must come from the second pool.
  problems.clear();
  GenericPool<Pooled> bare(&container, engine::Prefabs::Get("Test/Pools/Bare"), 2, nullptr);
  EXPECT_EQ(bare.FreeToUseObjectsCount(), 0);
  EXPECT_TRUE(Logged("has no"));
}

TEST_F(GenericPoolTest, OriginIsADormantCopyNeverHandedOut) {
  GenericPool<Pooled> pool(&container, Player(), 1, nullptr);
  Pooled* origin = pool.GetOrigin();
  ASSERT_NE(origin, nullptr);
  EXPECT_EQ(pool.GetOrigin(), origin);
  EXPECT_FALSE(origin->gameObject()->activeSelf());
  EXPECT_EQ(origin->awakes, 0);
  // With one copy made beforehand, the two requests cover both reuse and growth, and neither may
  // return the origin.
  EXPECT_NE(pool.GetObjectFromPool(), origin);
  EXPECT_NE(pool.GetObjectFromPool(), origin);
}
