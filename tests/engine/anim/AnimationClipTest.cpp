/*
 * Checks how animation curves are sampled, how clips are read from JSON and what their tracks
 * write to objects. The first two tests use curves and clips alone, with no animator. The others
 * load a controller through the fixture, step the world and read back transforms, colours and
 * sprites. Tracks find their targets by path from the animator's object, and which tracks apply
 * depends on the current state. Several tests therefore fire a trigger, step once more and look at
 * what the state change did to the values.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "AnimatorFixture.h"
#include "engine/anim/SpriteFrames.h"
#include "engine/render/Texture.h"

using namespace anim_fixture;

// Outside the keys the nearest end value holds: 0 at time -1 and 10 at time 9. Step keeps the
// earlier key's value until the next key's time is reached, so 0.99 still gives 0 and 1 gives 10.
// Smooth follows 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625, times 10 is 1.5625, and
// 0.75 mirrors it with 8.4375.
TEST(AnimationCurve, InterpolationModes) {
  struct Case {
    Interpolation mode;
    float time;
    float expected;
  };
  // Keys 0 -> 10 over one second, then held at 10 until 2.
  const Case cases[] = {
      {Interpolation::Linear, -1, 0},
      {Interpolation::Linear, 0.25f, 2.5f},
      {Interpolation::Linear, 0.5f, 5},
      {Interpolation::Linear, 1.5f, 10},
      {Interpolation::Linear, 9, 10},
      {Interpolation::Step, 0.99f, 0},
      {Interpolation::Step, 1, 10},
      {Interpolation::Smooth, 0.5f, 5},
      {Interpolation::Smooth, 0.25f, 1.5625f},
      {Interpolation::Smooth, 0.75f, 8.4375f},
  };
  for (const auto& c : cases) {
    AnimationCurve curve;
    curve.interpolation = c.mode;
    curve.keys = {{0, 0}, {1, 10}, {2, 10}};
    EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-4f) << static_cast<int>(c.mode) << " at " << c.time;
  }
}

// Without a "length" the latest time in the clip decides: the keys end at 0.8 and the events at
// 1.2, so the length is 1.2. In the scale track the two-value key is listed first though it is
// later in time, so the earliest key does not settle how many axes the track has.
TEST(AnimationClipJson, LengthCoversKeysAndEventsUnlessGiven) {
  Log::SetQuiet(true);
  auto clip = AnimationClip::FromJson(nlohmann::json::parse(R"({
    "tracks": [{"path": "A", "property": "scale", "keys": [[0.5, [1, 1]], [0, [2, 2, 2]]]},
               {"path": "A", "property": "rotation.z", "interpolation": "smooth", "keys": [[0, 0], [0.8, 90]]}],
    "events": [{"time": 1.2, "function": "ShowHub"}, {"time": 0.1, "function": "PlaySFX", "string": "s_Pop"}]})"),
                                      "c");
  Log::SetQuiet(false);
  EXPECT_FLOAT_EQ(clip->length(), 1.2f);
  ASSERT_EQ(clip->events().size(), 2u);
  EXPECT_EQ(clip->events()[0].function, "PlaySFX") << "events sorted by time";
  EXPECT_EQ(clip->events()[0].stringParameter, "s_Pop");
  // Keys of two values animate x and y; the three-value key does not fit the track and is dropped.
  int scaleCurves = 0;
  // The range test relies on the three scale channels standing next to each other in the enum, X
  // first and Z last.
  for (const auto& c : clip->curves())
    if (c.channel >= AnimChannel::ScaleX && c.channel <= AnimChannel::ScaleZ) ++scaleCurves;
  EXPECT_EQ(scaleCurves, 2);

  Log::SetQuiet(true);
  // A given length wins: this clip stays at 0.5 and is not stretched to its event at 2, as the
  // clip above was to its event at 1.2.
  auto clamped = AnimationClip::FromJson(
      nlohmann::json::parse(R"({"length": 0.5, "events": [{"time": 2, "function": "ShowHub"}]})"), "c");
  Log::SetQuiet(false);
  EXPECT_FLOAT_EQ(clamped->length(), 0.5f);
  EXPECT_FLOAT_EQ(clamped->events()[0].time, 0.5f) << "an event past the end is moved to the end, not lost";
}

class AnimationTracks : public AnimatorFixture {};

// One clip drives three objects, the empty path meaning the animator's own. The step key needs the
// time to have reached 0.5, while y moves 8 units a second and may be off by only 0.001, so
// StepSeconds may overshoot by no more than about 0.0001 s.
TEST_F(AnimationTracks, TransformTracksWriteChildrenByPath) {
  Use(R"({"clips": {"C": {"tracks": [
      {"path": "Body/Arm", "property": "position", "keys": [[0, [0, 0]], [1, [4, 8]]]},
      {"path": "Body", "property": "rotation.z", "keys": [[0, 0], [1, 90]]},
      {"path": "", "property": "scale.y", "interpolation": "step", "keys": [[0, 1], [0.5, 2]]}]}},
    "layers": [{"states": [{"name": "S", "clip": "C"}]}]})");
  StepSeconds(0.5f);
  EXPECT_NEAR(ArmPos().x, 2, 1e-3f);
  EXPECT_NEAR(ArmPos().y, 4, 1e-3f);
  EXPECT_FLOAT_EQ(ArmPos().z, 0) << "a 2D key leaves z alone";
  EXPECT_NEAR(body->transform()->localEulerAngles().z, 45, 1e-2f);
  EXPECT_FLOAT_EQ(hero->transform()->localScale().y, 2);
  EXPECT_FLOAT_EQ(hero->transform()->localScale().x, 1);
}

// An alpha track writes one channel and a colour track all four. In #FF000080 the last pair is the
// alpha, hex 80 = 128, hence 128/255. The transition has no duration, so the single step after the
// trigger shows the new colour unblended.
TEST_F(AnimationTracks, ColourAndAlphaReachTheSpriteRenderer) {
  armSprite->color = {0.2f, 0.4f, 0.6f, 1};
  Use(R"({"clips": {
      "Fade": {"tracks": [{"path": "Body/Arm", "property": "alpha", "keys": [[0, 1], [1, 0]]}]},
      "Tint": {"tracks": [{"path": "Body/Arm", "property": "color", "keys": [[0, "#FF000080"]]}]}},
    "parameters": [{"name": "Tint", "type": "trigger"}],
    "layers": [{"states": [{"name": "F", "clip": "Fade", "transitions": [{"to": "T", "conditions": [{"param": "Tint"}]}]},
                           {"name": "T", "clip": "Tint"}]}]})");
  StepSeconds(0.5f);
  EXPECT_NEAR(armSprite->color.a, 0.5f, 1e-3f);
  EXPECT_FLOAT_EQ(armSprite->color.g, 0.4f) << "an alpha track keeps the colour";
  animator->SetTrigger("Tint");
  Step();
  EXPECT_FLOAT_EQ(armSprite->color.r, 1);
  EXPECT_FLOAT_EQ(armSprite->color.g, 0);
  EXPECT_NEAR(armSprite->color.a, 128 / 255.0f, 1e-4f);
}

TEST_F(AnimationTracks, SpriteFramesSwapByName) {
  auto tex = Texture::Create(4, 4);
  auto original = Sprite::Create(tex), smile = Sprite::Create(tex), blink = Sprite::Create(tex);
  // Set before the controller is loaded, so that it is the sprite the animator finds when it binds
  // and later falls back to.
  armSprite->sprite = original;
  auto* frames = arm->AddComponent<SpriteFrames>();
  frames->Add("smile", smile);
  frames->Add("blink", blink);
  Use(R"({"parameters": [{"name": "Stop", "type": "trigger"}],
    "clips": {"Face": {"tracks": [{"path": "Body/Arm", "property": "sprite", "keys": [[0, "smile"], [0.5, "blink"], [0.7, "wink"]]}]}},
    "layers": [{"states": [{"name": "F", "clip": "Face", "transitions": [{"to": "Still", "conditions": [{"param": "Stop"}]}]},
                           {"name": "Still"}]}]})");
  Step();
  EXPECT_EQ(armSprite->sprite, smile);
  StepSeconds(0.5f);
  EXPECT_EQ(armSprite->sprite, blink);
  // This brings the clip to about 0.8 s, past the key at 0.7 whose name was never added to the
  // frames. That key stays current over several frames, yet the log may hold only one line about
  // it.
  StepSeconds(0.3f);
  EXPECT_EQ(armSprite->sprite, original) << "an unknown frame shows the renderer's own sprite";
  EXPECT_EQ(Logged("no frame 'wink'"), 1);
  animator->SetTrigger("Stop");
  Step();
  EXPECT_EQ(armSprite->sprite, original);
}

// The second state has no clip, so nothing drives y once it is entered, and the animator itself
// has to put back the 2 it found. Rest values are kept per axis: the test then moves x alone,
// handing y its rest value again, and the next step must leave the 7 in place.
TEST_F(AnimationTracks, PropertiesTheCurrentStateLeavesAloneReturnToTheirRestValues) {
  Use(R"({"parameters": [{"name": "Go", "type": "trigger"}],
    "clips": {"Wave": {"tracks": [{"path": "Body/Arm", "property": "position.y", "keys": [[0, 9]]}]}},
    "layers": [{"states": [{"name": "Wave", "clip": "Wave", "transitions": [{"to": "Rest", "conditions": [{"param": "Go"}]}]},
                           {"name": "Rest"}]}]})");
  Step();
  EXPECT_FLOAT_EQ(ArmPos().y, 9);
  animator->SetTrigger("Go");
  Step();
  EXPECT_FLOAT_EQ(ArmPos().y, 2) << "the value the arm had when the animator bound it";
  arm->transform()->SetLocalPosition({7, 2, 0});
  Step();
  EXPECT_FLOAT_EQ(ArmPos().x, 7) << "an axis no clip animates is never written";
}

// Paths are resolved when the animator binds, not on each frame. The child is missing at first,
// which is logged once; adding it later changes nothing until Rebind. Rebind also returns to the
// default state and resets the integer from 1 to 4, so the trigger has to be set again before the
// clip can reach the child.
TEST_F(AnimationTracks, RebindFindsMovedChildrenAndStartsOver) {
  Use(R"({"parameters": [{"name": "Go", "type": "trigger"}, {"name": "Number", "type": "int", "default": 4}],
    "clips": {"Hold": {"tracks": [{"path": "Holder/Item", "property": "scale.x", "keys": [[0, 3]]}]}},
    "layers": [{"states": [{"name": "Idle", "transitions": [{"to": "Hold", "conditions": [{"param": "Go"}]}]},
                           {"name": "Hold", "clip": "Hold"}]}]})");
  auto* holder = world.CreateGameObject("Holder", hero->transform());
  animator->SetTrigger("Go");
  animator->SetInteger("Number", 1);
  Step(2);
  EXPECT_EQ(Logged("no child 'Holder/Item'"), 1);
  auto* item = world.CreateGameObject("Item", holder->transform());
  Step();
  EXPECT_FLOAT_EQ(item->transform()->localScale().x, 1) << "not bound before Rebind";
  animator->Rebind();
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  EXPECT_EQ(animator->GetInteger("Number"), 4) << "parameters back at their defaults";
  animator->SetTrigger("Go");
  Step();
  EXPECT_FLOAT_EQ(item->transform()->localScale().x, 3);
  Step(5);
  // The count covers the whole test, so 1 means that neither Rebind nor the frames after it logged
  // the path again.
  EXPECT_EQ(Logged("no child 'Holder/Item'"), 1);
}
