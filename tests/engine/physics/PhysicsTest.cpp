/*
 * Casts rays and spheres at box and sphere colliders placed in a World and checks what is hit, in
 * which order and at what distance. The queries are static and take no world, and they see changes
 * to transforms, layers and active state without a step in between. Most tests place colliders
 * through the fixture's helpers and ask for the first hit's name or the full list. Expected
 * distances come from plain geometry, since default boxes are one unit wide and centred on their
 * object.
 */
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"

namespace engine {
namespace {

class PhysicsTest : public ::testing::Test {
 protected:
  // The size is the full width, not half: a default box at z = 1 spans 0.5 to 1.5.
  BoxCollider* Box(const char* name, Vec3 pos, Vec3 size = {1, 1, 1}, int layer = layers::kDefault) {
    GameObject* go = world.CreateGameObject(name);
    go->transform()->SetPosition(pos);
    go->SetLayer(layer);
    auto* b = go->AddComponent<BoxCollider>();
    b->size = size;
    return b;
  }
  SphereCollider* Sphere(const char* name, Vec3 pos, float radius) {
    GameObject* go = world.CreateGameObject(name);
    go->transform()->SetPosition(pos);
    auto* s = go->AddComponent<SphereCollider>();
    s->radius = radius;
    return s;
  }
  // Name of what a ray along +z from (x, y, -100) hits first, "" for nothing.
  std::string FirstHit(float x, float y, uint32_t mask = Physics::kDefaultRaycastLayers) {
    RaycastHit hit;
    if (!Physics::Raycast({x, y, -100}, Physics::kForward, hit, Physics::kInfinity, mask)) return "";
    return hit.gameObject()->name();
  }
  World world;
};

TEST_F(PhysicsTest, RayHitsTheNearestBoxWithDistancePointAndTag) {
  Box("far", {0, 0, 5});
  BoxCollider* near = Box("near", {0, 0, 1});
  near->gameObject()->SetTag("Player");
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0.2f, 0.1f, -10}, Physics::kForward, hit));
  EXPECT_EQ(hit.collider, near);
  EXPECT_EQ(hit.tag(), "Player");
  // The near box's front face is at z = 0.5, and 0.5 - (-10) = 10.5. The ray of length 10.4 below
  // stops just short of it.
  EXPECT_FLOAT_EQ(hit.distance, 10.5f);
  EXPECT_NEAR(hit.point.z, 0.5f, 1e-5f);
  EXPECT_NEAR(hit.point.x, 0.2f, 1e-5f);

  EXPECT_EQ(FirstHit(0.6f, 0), "");                                            // just beside the boxes
  EXPECT_FALSE(Physics::Raycast({0, 0, -10}, Physics::kForward, hit, 10.4f));  // too short
  EXPECT_FALSE(Physics::Raycast({0, 0, 10}, Physics::kForward, hit));          // boxes are behind
}

TEST(PhysicsFilterTest, LayersDisabledInactiveAndIgnoreRaycastAreSkipped) {
  struct Case {
    const char* what;
    std::function<void(World&, BoxCollider*)> change;
    uint32_t mask;
    bool hitsFront;
  };
  // The mask has one bit per layer, so 1u asks for layer 0 alone.
  const Case cases[] = {
      {"plain", [](World&, BoxCollider*) {}, Physics::kDefaultRaycastLayers, true},
      {"collider disabled", [](World&, BoxCollider* b) { b->SetEnabled(false); }, Physics::kDefaultRaycastLayers,
       false},
      {"object inactive", [](World&, BoxCollider* b) { b->gameObject()->SetActive(false); },
       Physics::kDefaultRaycastLayers, false},
      {"ignore-raycast layer", [](World&, BoxCollider* b) { b->gameObject()->SetLayer(layers::kIgnoreRaycast); },
       Physics::kDefaultRaycastLayers, false},
      {"ignore-raycast layer, all layers asked",
       [](World&, BoxCollider* b) { b->gameObject()->SetLayer(layers::kIgnoreRaycast); }, Physics::kAllLayers, true},
      {"UI layer, default layer only", [](World&, BoxCollider* b) { b->gameObject()->SetLayer(layers::kUI); }, 1u,
       false},
      {"destroyed", [](World& w, BoxCollider* b) { w.DestroyImmediate(b->gameObject()); },
       Physics::kDefaultRaycastLayers, false},
  };
  for (const Case& c : cases) {
    // Each case gets a world of its own, gone before the next is made, so no collider from one
    // case can be hit in another.
    World fresh;
    // The back box is never changed and stays hittable under every mask used, so a skipped front
    // box shows up as a hit on this one rather than as no hit.
    GameObject* back = fresh.CreateGameObject("back");
    back->transform()->SetPosition({0, 0, 5});
    back->AddComponent<BoxCollider>();
    GameObject* front = fresh.CreateGameObject("front");
    auto* box = front->AddComponent<BoxCollider>();
    c.change(fresh, box);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, -10}, Physics::kForward, hit, Physics::kInfinity, c.mask)) << c.what;
    EXPECT_EQ(hit.gameObject()->name(), c.hitsFront ? "front" : "back") << c.what;
  }
}

TEST_F(PhysicsTest, InactiveParentHidesChildCollider) {
  GameObject* parent = world.CreateGameObject("parent");
  GameObject* child = world.CreateGameObject("child", parent->transform());
  child->AddComponent<BoxCollider>();
  // The child's own active flag isn't touched; the parent's state alone hides it and brings it
  // back.
  parent->SetActive(false);
  EXPECT_EQ(FirstHit(0, 0), "");
  parent->SetActive(true);
  EXPECT_EQ(FirstHit(0, 0), "child");
}

TEST_F(PhysicsTest, BoxFollowsRotationScaleCentreAndParent) {
  // A 1 x 4 box turned 90 degrees is 4 wide and 1 tall.
  BoxCollider* b = Box("turned", {10, 0, 0}, {1, 4, 1});
  b->transform()->SetEulerAngles({0, 0, 90});
  // The turned box spans x 8 to 12 and y -0.5 to 0.5. Unturned it would span x 9.5 to 10.5 and y
  // -2 to 2, and both checks would come out the other way.
  EXPECT_EQ(FirstHit(11.8f, 0), "turned");
  EXPECT_EQ(FirstHit(10, 0.7f), "");

  // Scaled through a parent, offset by its centre, mirrored.
  GameObject* parent = world.CreateGameObject("parent");
  parent->transform()->SetPosition({-10, 0, 0});
  parent->transform()->SetLocalScale({-2, 3, 1});
  GameObject* child = world.CreateGameObject("scaled", parent->transform());
  auto* c = child->AddComponent<BoxCollider>();
  c->center = {1, 0, 0};  // world x -12 after the mirror
  // The parent's scale makes the box 2 wide and 3 tall around x = -12, so it spans x -13 to -11
  // and y -1.5 to 1.5. The ray at -10.5 would hit if the centre were ignored.
  EXPECT_EQ(FirstHit(-12.9f, 1.4f), "scaled");
  EXPECT_EQ(FirstHit(-10.5f, 0), "");
  EXPECT_EQ(FirstHit(-12, 1.6f), "");
}

TEST_F(PhysicsTest, FlatBoxIsHitAndRayStartingInsideIsNot) {
  // A box with no thickness still has a face that a ray can hit.
  Box("flat", {0, 0, 2}, {2, 2, 0});
  Box("deep", {5, 0, 0}, {1, 1, 100});
  EXPECT_EQ(FirstHit(0.9f, -0.9f), "flat");
  RaycastHit hit;
  // The deep box reaches from z = -50 to 50. A ray starting within it reports neither the box nor
  // its far face on the way out.
  EXPECT_FALSE(Physics::Raycast({5, 0, 0}, Physics::kForward, hit));
}

TEST_F(PhysicsTest, RaycastAllListsEveryHitNearestFirst) {
  // Created out of order, so that creation order can't pass for sorting by distance.
  Box("c", {0, 0, 9});
  Box("a", {0, 0, 1});
  Box("b", {0, 0, 4});
  auto hits = Physics::RaycastAll({0, 0, -5}, Physics::kForward);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].gameObject()->name(), "a");
  EXPECT_EQ(hits[1].gameObject()->name(), "b");
  EXPECT_EQ(hits[2].gameObject()->name(), "c");
}

TEST_F(PhysicsTest, BadDirectionOrRadiusLogsAndFallsBack) {
  Box("box", {0, 0, 1});
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({0, 0, -5}, {0, 0, 0}, hit));
  // The ray meets the one box in its path, so the negative radius gives a single hit instead of
  // none.
  EXPECT_EQ(Physics::SphereCastAll({0, 0, -5}, -1, Physics::kForward).size(), 1u);  // cast as a ray
}

TEST_F(PhysicsTest, SphereCastFindsOverlapsFirstThenAlongTheWayInStableOrder) {
  Box("ahead", {0, 0, 10});
  Box("overlap-second", {0.7f, 0, 0});  // its face is 0.2 from the centre: touched at the start
  Box("beside", {0.9f, 0, 10});         // its side is 0.4 off the line: touched 0.3 later
  // Its nearest side is at x = 1.6, well beyond the sphere's radius of 0.5.
  Box("out-of-reach", {2.1f, 0, 10});
  // Created after "overlap-second" although it sits right at the centre: both overlaps have
  // distance 0, so creation order decides between them, not closeness.
  Box("overlap-first", {0, 0, 0});
  Box("behind", {0, 0, -10});
  Sphere("ball", {0, 0.9f, 5}, 0.5f);  // 0.9 off the line: within 0.5 + 0.5

  auto hits = Physics::SphereCastAll({0, 0, 0}, 0.5f, Physics::kForward);
  std::vector<std::string> names;
  for (auto& h : hits) names.push_back(h.gameObject()->name());
  // Start overlaps in creation order, then by distance.
  EXPECT_EQ(names, (std::vector<std::string>{"overlap-second", "overlap-first", "ball", "ahead", "beside"}));
  EXPECT_EQ(hits[0].distance, 0);
  // The centres are 0.9 apart sideways and the radii add up to 1, so they touch when sqrt(1 -
  // 0.81) = 0.44 remains along z, at about 4.56.
  EXPECT_NEAR(hits[2].distance, 5 - std::sqrt(1 - 0.81f), 1e-4f);
  EXPECT_NEAR(hits[3].distance, 9.0f, 1e-4f);
  // With 0.4 sideways and a radius of 0.5, contact comes 0.3 before the face at 9.5, which gives
  // 9.2. The box straight ahead is touched 0.5 before its face, at 9.0, and so comes first.
  EXPECT_NEAR(hits[4].distance, 9.2f, 1e-4f);
  // The same world cast again gives the same order.
  auto again = Physics::SphereCastAll({0, 0, 0}, 0.5f, Physics::kForward);
  for (size_t i = 0; i < hits.size(); ++i) EXPECT_EQ(again[i].collider, hits[i].collider);
}

TEST_F(PhysicsTest, SphereCastTouchesABoxCornerAtTheRightDistance) {
  Box("corner", {1, 1, 10});  // nearest corner at (0.5, 0.5, 9.5)
  auto hits = Physics::SphereCastAll({0, 0, 0}, 1.0f, Physics::kForward);
  ASSERT_EQ(hits.size(), 1u);
  // First contact is that corner: 0.5^2 + 0.5^2 + dz^2 = 1^2.
  float dz = std::sqrt(0.5f);
  // The distance is how far the sphere's centre has travelled, about 8.79, while the point is
  // where the surfaces meet: the corner itself, off the centre's path.
  EXPECT_NEAR(hits[0].distance, 9.5f - dz, 1e-4f);
  EXPECT_NEAR(hits[0].point.x, 0.5f, 1e-4f);
  EXPECT_NEAR(hits[0].point.z, 9.5f, 1e-4f);
}

TEST_F(PhysicsTest, SphereColliderRespondsToScaleAndRays) {
  SphereCollider* s = Sphere("ball", {0, 0, 5}, 0.5f);
  s->transform()->SetLocalScale({1, 3, 1});  // the largest axis sizes it: radius 1.5
  RaycastHit hit;
  // At 1.4 from the axis the ray hits only because the scale on y widens the sphere in every
  // direction; the unscaled x axis alone would leave a radius of 0.5. It enters at 5 - sqrt(2.25 -
  // 1.96), about 4.46.
  ASSERT_TRUE(Physics::Raycast({1.4f, 0, 0}, Physics::kForward, hit));
  EXPECT_NEAR(hit.distance, 5 - std::sqrt(1.5f * 1.5f - 1.4f * 1.4f), 1e-4f);
  EXPECT_FALSE(Physics::Raycast({1.6f, 0, 0}, Physics::kForward, hit));
  EXPECT_FALSE(Physics::Raycast({0, 0, 5}, Physics::kForward, hit));  // from inside
  // Starting inside counts as an overlap for a sphere cast, though the ray from the same point
  // finds nothing.
  EXPECT_EQ(Physics::SphereCastAll({0, 0, 5}, 0.1f, Physics::kForward).size(), 1u);
}

}  // namespace
}  // namespace engine
