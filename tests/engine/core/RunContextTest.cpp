/*
 * Tests a store that holds one object per type for the length of a run. Objects are made on demand
 * and destroyed newest first, and a RunScope puts a fresh store in place as RunContext::Current()
 * until it ends. The helper types write to the shared g_destroyed list from their destructors, so
 * the tests that check teardown clear it first and then compare its contents.
 */
#include "engine/core/RunContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"

using engine::RunContext;
using engine::RunScope;
using engine::World;

namespace {

std::vector<std::string> g_destroyed;

// Each N is a type of its own, so one template gives as many separate slots as a test needs.
template <int N>
struct Named {
  Named() = default;
  explicit Named(int v) : value(v) {}
  ~Named() { g_destroyed.push_back("n" + std::to_string(N)); }
  int value = 0;
};

// Its constructor makes another object first, so that one is older and outlives it.
struct NeedsOther {
  NeedsOther() { RunContext::Current().get<Named<9>>(); }
  ~NeedsOther() { g_destroyed.push_back("needs"); }
};

// Its destructor reaches the context while the run ends.
struct ReachesBack {
  ~ReachesBack() {
    g_destroyed.push_back("reach");
    RunContext::Current().get<Named<7>>();
  }
};

}  // namespace

TEST(RunContext, EmplaceFindGetAndEraseByType) {
  RunContext ctx;
  EXPECT_EQ(ctx.find<Named<1>>(), nullptr);
  EXPECT_EQ(ctx.emplace<Named<1>>(5).value, 5);
  EXPECT_EQ(ctx.emplace<Named<1>>(8).value, 5) << "emplace keeps an existing object";
  EXPECT_EQ(&ctx.get<Named<1>>(), ctx.find<Named<1>>());
  EXPECT_EQ(ctx.get<Named<2>>().value, 0) << "get makes a default one";
  EXPECT_TRUE(ctx.contains<Named<2>>());
  EXPECT_EQ(ctx.size(), 2u);
  g_destroyed.clear();
  EXPECT_TRUE(ctx.erase<Named<1>>());
  EXPECT_FALSE(ctx.erase<Named<1>>());
  EXPECT_EQ(g_destroyed, std::vector<std::string>{"n1"});
  EXPECT_EQ(ctx.find<Named<1>>(), nullptr);
  EXPECT_NE(ctx.find<Named<2>>(), nullptr);
}

TEST(RunContext, DestroysNewestFirstIncludingWhatDestructorsMake) {
  g_destroyed.clear();
  {
    RunScope run;
    RunContext& ctx = RunContext::Current();
    ASSERT_EQ(&ctx, &run.context());
    ctx.get<Named<1>>();
    ctx.get<ReachesBack>();
    ctx.get<NeedsOther>();  // makes Named<9> before itself
    ctx.get<Named<2>>();
  }
  // Creation order was n1, reach, n9, needs, n2, and this is its reverse. n7 is made while reach
  // is being destroyed, which makes it the newest object left, so it goes before n1.
  EXPECT_EQ(g_destroyed, (std::vector<std::string>{"n2", "needs", "n9", "reach", "n7", "n1"}));
}

TEST(RunContext, ScopesNestAndTheOuterRunComesBack) {
  RunContext& outer = RunContext::Current();
  outer.get<Named<3>>().value = 1;
  {
    RunScope inner;
    EXPECT_EQ(&RunContext::Current(), &inner.context());
    EXPECT_EQ(RunContext::Current().get<Named<3>>().value, 0) << "a fresh run starts clean";
    RunContext::Current().get<Named<3>>().value = 2;
  }
  EXPECT_EQ(&RunContext::Current(), &outer);
  EXPECT_EQ(RunContext::Current().get<Named<3>>().value, 1);
}

TEST(RunContext, TheWorldBelongsToTheRunItWasMadeIn) {
  // Registered in the outer context, so it is out of sight while run is in place and found again
  // afterwards.
  World outer;
  {
    RunScope run;
    EXPECT_FALSE(World::Exists());
    World inner;
    EXPECT_EQ(&World::Get(), &inner);
  }
  ASSERT_TRUE(World::Exists());
  EXPECT_EQ(&World::Get(), &outer);
}
