/*
 * Checks helpers that lay out children, measure depth, set single coordinates and layers,
 * instantiate prefabs, build curved paths and round vectors. Parents are often placed away from
 * the origin so that local and world coordinates give different numbers. Expected positions are
 * exact where the helper only does arithmetic. The random bend of a path is checked against a
 * range, and the spline move, stepped in frames of 1/60 s, within a small tolerance.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/random/Random.h"
#include "app/transform/CustomExtensions.h"
#include "app/transform/SceneObjectExtensions.h"
#include "app/transform/TransformExtensions.h"
#include "engine/core/Prefabs.h"
#include "tests/app/AppWorldFixture.h"

using namespace Common;
using engine::Vec3;

namespace {
class TransformExtensionsTest : public app_test::AppWorldFixture {};
}  // namespace

TEST_F(TransformExtensionsTest, AlignsActiveChildrenOnACentredRow) {
  auto* row = world.CreateGameObject("row");
  row->transform()->SetPosition({10, 0, 0});
  std::vector<engine::Transform*> kids;
  for (int i = 0; i < 4; ++i) kids.push_back(world.CreateGameObject("kid", row->transform())->transform());
  kids[1]->gameObject()->SetActive(false);
  kids[1]->SetLocalPosition({7, 7, 7});
  kids[3]->SetLocalPosition({0, 5, 3});
  // The flag leaves out inactive children, so three are placed: with a step of 2 and the middle
  // one at 0, x becomes -2, 0 and 2.
  TransformExtensions::AlignChildsByX(row->transform(), 2, true);
  EXPECT_EQ(kids[0]->localPosition().x, -2);
  EXPECT_EQ(kids[2]->localPosition().x, 0);
  EXPECT_EQ(kids[3]->localPosition(), (Vec3{2, 5, 3})) << "only x changes";
  EXPECT_EQ(kids[1]->localPosition(), (Vec3{7, 7, 7})) << "the inactive child is left alone";
  // With the flag off the inactive child counts too: four children at step 1 start at -(4 - 1) / 2
  // = -1.5.
  TransformExtensions::AlignChildsByY(row->transform(), 1, false);
  EXPECT_EQ(kids[0]->localPosition().y, -1.5f);
  EXPECT_EQ(kids[1]->localPosition().y, -0.5f);
  EXPECT_EQ(TransformExtensions::GetChildsList(row->transform(), true).size(), 3u);
}

TEST_F(TransformExtensionsTest, DepthPositionsAndLayers) {
  auto* root = world.CreateGameObject("root");
  auto* mid = world.CreateGameObject("mid", root->transform());
  auto* leaf = world.CreateGameObject("leaf", mid->transform());
  // The object itself counts, so a root has depth 1, not 0.
  EXPECT_EQ(TransformExtensions::GetDepthLevel(root->transform()), 1);
  EXPECT_EQ(TransformExtensions::GetDepthLevel(leaf->transform()), 3);

  mid->transform()->SetPosition({1, 1, 1});
  TransformExtensions::SetXY(leaf->transform(), 4, 5);
  // SetXY works in world space: the leaf lands on 4, 5 although its parent is at 1, 1, 1, and z
  // stays at the parent's 1.
  EXPECT_EQ(leaf->transform()->position(), (Vec3{4, 5, 1}));
  TransformExtensions::SetLocalZ(leaf->transform(), -2);
  // SetLocalZ is relative to the parent: 1 + (-2) = -1 in the world.
  EXPECT_EQ(leaf->transform()->position(), (Vec3{4, 5, -1}));

  auto* camera = world.CreateGameObject("camera")->AddComponent<engine::Camera>();
  camera->transform()->SetPosition({0, 0, -10});
  TransformExtensions::SetTopZ(leaf->transform(), camera);
  // The object goes one unit in front of the camera, -10 + 1, whatever its parent's position.
  EXPECT_EQ(leaf->transform()->position().z, -9);

  SceneObjectExtensions::SetLayerRecursively(mid, 7);
  EXPECT_EQ(root->layer(), engine::layers::kDefault);
  EXPECT_EQ(mid->layer(), 7);
  EXPECT_EQ(leaf->layer(), 7);
}

TEST_F(TransformExtensionsTest, InstantiateAsChildResetsThePlacement) {
  // The prefab sets its own offset and scale, so the checks below can tell a reset from untouched
  // defaults.
  engine::Prefabs::Register("Test/Helpers/Star", [](engine::Transform* parent) {
    auto* go = engine::World::Get().CreateGameObject("Star", parent);
    go->transform()->SetLocalPosition({3, 3, 3});
    go->transform()->SetLocalScale({2, 2, 2});
    return go;
  });
  auto* holder = world.CreateGameObject("holder");
  holder->transform()->SetPosition({1, 2, 0});
  engine::Transform* star =
      TransformExtensions::InstantiateAsChild(holder->transform(), engine::Prefabs::Get("Test/Helpers/Star"));
  ASSERT_NE(star, nullptr);
  EXPECT_EQ(star->parent(), holder->transform());
  EXPECT_EQ(star->localPosition(), Vec3::Zero());
  EXPECT_EQ(star->localScale(), Vec3::One());
  // An empty prefab yields null instead of a new child.
  EXPECT_EQ(TransformExtensions::InstantiateAsChild(holder->transform(), engine::Prefab{}), nullptr);
}

TEST_F(TransformExtensionsTest, CurvedPathBendsHalfwayAndEndsOnTheTarget) {
  auto* go = world.CreateGameObject("fruit");
  go->transform()->SetPosition({0, 0, 4});
  // A fixed seed makes the bends the same on each run, so a failure can be repeated.
  Random::InitState(7);
  for (int i = 0; i < 20; ++i) {
    auto path = TransformExtensions::GetPathToPosition(go->transform(), {4, 2, 1});
    // The path holds the bend point and the target; the starting point is not part of it.
    ASSERT_EQ(path.size(), 2u);
    EXPECT_EQ(path[1], (Vec3{4, 2, 1}));
    EXPECT_EQ(path[0].x, 2);
    // The bend point already has the target's depth, not the 2.5 halfway between 4 and 1.
    EXPECT_EQ(path[0].z, 1);
    // Half the rise (1) plus or minus 0.5..1 of it.
    float bend = std::fabs(path[0].y - 1);
    // The rise is 2, so y falls between 0 and 0.5 or between 1.5 and 2, but not close to the
    // straight line at 1.
    EXPECT_GE(bend, 0.5f);
    EXPECT_LE(bend, 1.0f);
  }
  auto flat = TransformExtensions::GetPathToPosition(go->transform(), {4, 0, 4});
  // The bend is a share of the rise, so with no rise it is zero whatever the random draw.
  EXPECT_EQ(flat[0], (Vec3{2, 0, 4})) << "same height: straight";

  auto move = TransformExtensions::MoveBySpline(go->transform(), {6, 3, 99}, 0.5f);
  ASSERT_TRUE(move);
  Step(30);
  Vec3 end = go->transform()->position();
  EXPECT_NEAR(end.x, 6, 1e-4f);
  EXPECT_NEAR(end.y, 3, 1e-4f);
  EXPECT_NEAR(end.z, 4, 1e-4f) << "the move keeps the object's depth";
}

// A plain TEST is enough, since rounding needs no world.
TEST(CustomExtensions, RoundsHalvesToEven) {
  struct Row {
    Vec3 in;
    int places;
    Vec3 out;
  };
  // The halves used here are exact in binary, so they are true ties: 0.125 at two places is 12.5
  // hundredths and goes to 12, while 0.375 is 37.5 and goes to 38. Negative ties follow the same
  // rule, so -1.5 becomes -2 and -0.625 becomes -0.62.
  const Row rows[] = {
      {{1.25f, 2.5f, -0.5f}, 1, {1.2f, 2.5f, -0.5f}},
      {{0.5f, 1.5f, 2.5f}, 0, {0, 2, 2}},
      {{-1.5f, 3.14159f, 12.0f}, 0, {-2, 3, 12}},
      {{0.125f, 0.375f, -0.625f}, 2, {0.12f, 0.38f, -0.62f}},
  };
  for (const Row& r : rows) {
    Vec3 v = CustomExtensions::Round(r.in, r.places);
    EXPECT_FLOAT_EQ(v.x, r.out.x);
    EXPECT_FLOAT_EQ(v.y, r.out.y);
    EXPECT_FLOAT_EQ(v.z, r.out.z);
  }
}
