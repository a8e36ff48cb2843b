// Paint must land under the finger while the part moves: the character's idle animation keeps
// scaling its rig and turning a joint while the child colours, long after the view was fitted.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Quat.h"
#include "tests/game/painting/PaintingFixture.h"

namespace paintingtest {
namespace {

class PaintUnderFingerTest : public PaintingFixture {
 protected:
  void SetUp() override {
    PaintingFixture::SetUp();
    Build(FullMask(kPartSide, kPartSide), false);
  }

  // Puts the part under a rig laid out as Plinn's (Rig/Body/Neck/Head), off the rig's origin and
  // the head's pivot, so both the rig's scale and the head's turn move it.
  void PutPartOnHead() {
    character = world.CreateGameObject("Character")->transform();
    character->SetPosition({0, -2, 0});
    engine::Transform* rig = world.CreateGameObject("Rig", character)->transform();
    engine::Transform* body = world.CreateGameObject("Body", rig)->transform();
    body->SetLocalPosition({0, 0.5f, 0});
    engine::Transform* neck = world.CreateGameObject("Neck", body)->transform();
    neck->SetLocalPosition({0, 0.5f, 0});
    head = world.CreateGameObject("Head", neck)->transform();
    head->SetLocalPosition({0, 0.5f, 0});
    part->transform()->SetParent(head, false);
    part->transform()->SetLocalPosition({0.6f, 0.4f, 0});
  }

  // Texel coordinates (centres at +0.5) of a screen point on the quad as the quad is placed now.
  Vec2 TexelUnder(Vec2 screen) const {
    Vec3 world_ = mainCamera->ScreenToWorldPoint({screen.x, screen.y, 0});
    Vec3 local = part->PaintingMesh()->transform()->InverseTransformPoint(world_);
    return {(local.x + 0.5f) * kPartSide, (local.y + 0.5f) * kPartSide};
  }

  // Centroid of the render texture's painted texels; false when nothing is painted.
  bool PaintedCentroid(Vec2& out) const {
    const PaintingRenderTexture* rt = controller->RenderTextureOf(part->PaintingMesh());
    if (!rt) return false;
    const Color32 np = Color32::From(part->_notPaintedColor);
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = 0; y < rt->pixels.height(); ++y)
      for (int x = 0; x < rt->pixels.width(); ++x)
        if (!(rt->pixels.GetPixel(x, y) == np)) {
          sx += x + 0.5;
          sy += y + 0.5;
          ++n;
        }
    if (n == 0) return false;
    out = {static_cast<float>(sx / n), static_cast<float>(sy / n)};
    return true;
  }

  // A stroke across the part's middle, from where the part is now. Its length sits just under ten
  // stamp steps, so its nine stamps centre on the finger's path and the paint's centroid is the
  // texel under the path's middle. Checks that centroid against the part as the stamps saw it.
  void ExpectStrokePaintsUnderFinger() {
    controller->ClearCamera();
    engine::Transform* quad = part->PaintingMesh()->transform();
    const float length = 9.99f * PaintingCameraController::BRUSH_HALF_SIZE;
    Vec3 from = quad->TransformPoint({-0.2f, -0.1f, 0});
    // On the hundredths the brush snaps its start to, so the stroke keeps its length.
    from = {std::round(from.x * 100) / 100, std::round(from.y * 100) / 100, 0};
    Vec3 dir = quad->TransformVector({1, 0, 0}).Normalized();
    Vec3 to = from + dir * length;
    Vec2 a = ScreenOf(from.x, from.y), b = ScreenOf(to.x, to.y);
    engine::Input::PointerDown(0, a);
    Step();
    ASSERT_TRUE(controller->DragingActive());
    // The stamps of the next frame see the part as it is placed now.
    Vec2 ta = TexelUnder(a), tb = TexelUnder(b);
    Vec2 expected{(ta.x + tb.x) / 2, (ta.y + tb.y) / 2};
    engine::Input::PointerMove(0, b);
    Step();
    Vec2 centroid;
    ASSERT_TRUE(PaintedCentroid(centroid));

    EXPECT_NEAR(centroid.x, expected.x, 2.0f);
    EXPECT_NEAR(centroid.y, expected.y, 2.0f);
    engine::Input::PointerUp(0, b);
    Step(2);
  }

  engine::Transform* character = nullptr;
  engine::Transform* head = nullptr;
};

// The real idle clip of a character's colouring animator, strokes started at eight points of its
// cycle: the first prepared the view with the rig at rest, the others find it scaled and turned.
TEST_F(PaintUnderFingerTest, StrokesAtEveryIdlePhasePaintUnderTheFinger) {
  PutPartOnHead();
  auto* animator = character->gameObject()->AddComponent<engine::Animator>();
  auto idle = engine::AnimatorController::Load("Animations/Characters/Plinn/Coloring/Controller");
  ASSERT_NE(idle, nullptr);
  animator->SetController(idle);
  Step();
  ASSERT_TRUE(animator->IsInState("Idle"));
  part->Init(controller);
  part->StartGameplay();
  Step();

  constexpr int kPhases = 8;
  for (int k = 1; k <= kPhases; ++k) {
    const float phase = static_cast<float>(k) / kPhases;
    for (int guard = 0; animator->NormalizedTime() < phase && guard < 600; ++guard) Step();
    SCOPED_TRACE("idle phase " + std::to_string(k % kPhases) + "/8, head turned " +
                 std::to_string(head->localEulerAngles().z) + " degrees");
    ExpectStrokePaintsUnderFinger();
  }
}

struct Placement {
  const char* what;
  Vec3 position;
  float turn;  // degrees about z
  Vec3 scale;
};

void PrintTo(const Placement& p, std::ostream* os) { *os << p.what; }

class PartMovedAfterPreparing : public PaintUnderFingerTest, public ::testing::WithParamInterface<Placement> {};

// The view was fitted once, then the part's parent moved: the paint follows the part.
TEST_P(PartMovedAfterPreparing, PaintsUnderTheFinger) {
  PutPartOnHead();
  part->Init(controller);
  part->StartGameplay();
  Step();
  const Placement& p = GetParam();
  head->SetLocalPosition(head->localPosition() + p.position);
  head->SetLocalRotation(engine::Quat::Euler(0, 0, p.turn));
  character->SetLocalScale(p.scale);
  Step();
  ExpectStrokePaintsUnderFinger();
}

INSTANTIATE_TEST_SUITE_P(Placements, PartMovedAfterPreparing,
                         ::testing::Values(Placement{"moved", {0.3f, -0.2f, 0}, 0, {1, 1, 1}},
                                           Placement{"turned", {}, 25, {1, 1, 1}},
                                           Placement{"scaled", {}, 0, {1.2f, 0.9f, 1}},
                                           Placement{"mirrored", {}, 0, {-1, 1, 1}}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace paintingtest
