/*
 * Pins the easing curves to known values: exact ends, a midpoint for each curve, and progress held
 * at the ends when it falls outside the range. A second test ties In curves to their Out partners
 * by symmetry, which also covers points away from the middle. The last one fixes the default
 * curve.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

#include "engine/tween/Ease.h"

using namespace engine::tween;

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndHitsItsKnownMidpoint) {
  struct Case {
    Ease ease;
    float mid;
  };
  // The power curves follow directly from 0.5: squared 0.25, cubed 0.125, to the fourth 0.0625.
  // InOut curves join their halves at 0.5, while Back and Elastic leave the 0..1 range on the way.
  const Case cases[] = {
      {Ease::Linear, 0.5f},       {Ease::InSine, 0.29289322f},   {Ease::OutSine, 0.70710678f},
      {Ease::InOutSine, 0.5f},    {Ease::InQuad, 0.25f},         {Ease::OutQuad, 0.75f},
      {Ease::InOutQuad, 0.5f},    {Ease::InCubic, 0.125f},       {Ease::OutCubic, 0.875f},
      {Ease::InOutCubic, 0.5f},   {Ease::InQuart, 0.0625f},      {Ease::OutQuart, 0.9375f},
      {Ease::InOutQuart, 0.5f},   {Ease::InQuint, 0.03125f},     {Ease::OutQuint, 0.96875f},
      {Ease::InOutQuint, 0.5f},   {Ease::InExpo, 0.03125f},      {Ease::OutExpo, 0.96875f},
      {Ease::InOutExpo, 0.5f},    {Ease::InCirc, 0.13397460f},   {Ease::OutCirc, 0.86602540f},
      {Ease::InOutCirc, 0.5f},    {Ease::InBack, -0.0876975f},   {Ease::OutBack, 1.0876975f},
      {Ease::InOutBack, 0.5f},    {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f},
      {Ease::InOutElastic, 0.5f}, {Ease::InBounce, 0.234375f},   {Ease::OutBounce, 0.765625f},
      {Ease::InOutBounce, 0.5f},
  };
  // Needs one row for each curve, 31 in all. It relies on InOutBounce staying the last enumerator
  // and on numbering from zero without gaps.
  ASSERT_EQ(std::size(cases), static_cast<size_t>(Ease::InOutBounce) + 1) << "a curve is missing from the table";
  for (const auto& c : cases) {
    SCOPED_TRACE(EaseName(c.ease));
    EXPECT_EQ(Evaluate(c.ease, 0.0f), 0.0f);
    EXPECT_EQ(Evaluate(c.ease, 1.0f), 1.0f);
    EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.mid, 1e-5f);
    // Outside 0..1 the progress is held at the ends (and NaN counts as the start).
    EXPECT_EQ(Evaluate(c.ease, -0.5f), 0.0f);
    EXPECT_EQ(Evaluate(c.ease, 1.5f), 1.0f);
    EXPECT_EQ(Evaluate(c.ease, std::nanf("")), 0.0f);
  }
}

TEST(Ease, InAndOutMirrorEachOther) {
  const Ease pairs[][2] = {{Ease::InSine, Ease::OutSine},     {Ease::InQuad, Ease::OutQuad},
                           {Ease::InCubic, Ease::OutCubic},   {Ease::InExpo, Ease::OutExpo},
                           {Ease::InCirc, Ease::OutCirc},     {Ease::InBack, Ease::OutBack},
                           {Ease::InBounce, Ease::OutBounce}, {Ease::InElastic, Ease::OutElastic}};
  for (const auto& p : pairs) {
    SCOPED_TRACE(EaseName(p[0]));
    // For InQuad at 0.3 this compares 0.09 with 1 - OutQuad(0.7) = 1 - 0.91.
    for (float t : {0.1f, 0.3f, 0.7f, 0.9f}) EXPECT_NEAR(Evaluate(p[0], t), 1 - Evaluate(p[1], 1 - t), 1e-5f);
  }
}

TEST(Ease, TheDefaultIsOutQuad) { EXPECT_EQ(kDefaultEase, Ease::OutQuad); }
