/*
 * Checks the helpers that change a sprite's alpha, colour or grey level, either at once or as a
 * tween over time. A time of zero or less applies the value directly and returns an empty tween; a
 * positive time returns a live one that is advanced here by stepping frames of 1/60 s. Grey level
 * goes through a material component on the same object, which swaps the renderer's sprite for a
 * grey copy and puts the original back at factor 0. Without a material of the right shader, the
 * request is refused with a logged problem.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/sprites/SpriteMaterial.h"
#include "app/sprites/SpriteRendererExtensions.h"
#include "engine/render/Texture.h"
#include "tests/app/AppWorldFixture.h"

using namespace Common;
using engine::Color;
using engine::tween::Tween;

namespace {

class SpriteRendererExtensionsTest : public app_test::AppWorldFixture {
 protected:
  // The two pixels differ in colour and alpha, so the grey test can check both the luma and that
  // an alpha of 200 is kept.
  SpriteRendererExtensionsTest() {
    auto* go = world.CreateGameObject("flower");
    sprite = go->AddComponent<engine::SpriteRenderer>();
    auto texture = engine::Texture::Create(2, 1);
    texture->SetPixel(0, 0, {255, 0, 0, 200});
    texture->SetPixel(1, 0, {0, 0, 255, 255});
    sprite->sprite = engine::Sprite::Create(texture);
  }
  // SetGrayscale accepts only a material with this shader, so tests that need the effect add it
  // first.
  SpriteMaterial* AddGrayscaleMaterial() {
    auto* material = sprite->gameObject()->AddComponent<SpriteMaterial>();
    material->shader = SpriteMaterial::kGrayscaleShader;
    return material;
  }
  engine::SpriteRenderer* sprite = nullptr;
};

}  // namespace

TEST_F(SpriteRendererExtensionsTest, ZeroOrNegativeTimeSetsAtOnceWithoutTweenOrCallback) {
  SpriteMaterial* material = AddGrayscaleMaterial();
  int calls = 0;
  // All rows share this counter, so a single check after the loops covers the six runs.
  auto callback = [&] { ++calls; };
  struct Row {
    const char* what;
    std::function<Tween(float)> run;
    std::function<bool()> applied;
  };
  const std::vector<Row> rows = {
      {"alpha", [&](float t) { return SpriteRendererExtensions::SetAlpha(sprite, 0.5f, t, callback); },
       [&] { return sprite->color == Color(1, 1, 1, 0.5f); }},
      {"colour",
       [&](float t) {
         return SpriteRendererExtensions::SetColor(sprite, {0, 1, 0, 1}, t, callback);
       },
       [&] { return sprite->color == Color(0, 1, 0, 1); }},
      {"grayscale", [&](float t) { return SpriteRendererExtensions::SetGrayscale(sprite, 1, t, callback); },
       [&] { return material->GetFloat(SpriteMaterial::kGrayscaleFactor) == 1.0f; }},
  };
  for (const Row& r : rows)
    for (float time : {0.0f, -1.0f}) {
      // Resetting both values keeps applied() from passing on what an earlier run left behind.
      sprite->color = Color::White();
      material->SetFloat(SpriteMaterial::kGrayscaleFactor, 0);
      Tween t = r.run(time);
      EXPECT_FALSE(t) << r.what;
      EXPECT_TRUE(r.applied()) << r.what;
      // Half a second of frames gives a wrongly scheduled callback time to show up in the count.
      Step(30);
    }
  EXPECT_EQ(calls, 0);
}

TEST_F(SpriteRendererExtensionsTest, PositiveTimeRunsLinearlyAndCallsBackAtTheEnd) {
  sprite->color = {0.2f, 0.4f, 0.6f, 1};
  int calls = 0;
  // 0.25 s is 15 frames: after 6 + 8 = 14 the callback has not run, and the next frame ends the
  // fade and calls it once.
  Tween t = SpriteRendererExtensions::SetAlpha(sprite, 0.5f, 0.25f, [&] { ++calls; });
  ASSERT_TRUE(t);
  Step(6);  // 0.1 s: linear gives 1 - 0.5 * 0.4
  EXPECT_NEAR(sprite->color.a, 0.8f, 1e-4f);
  EXPECT_FLOAT_EQ(sprite->color.r, 0.2f);
  Step(8);
  EXPECT_EQ(calls, 0);
  Step();
  EXPECT_EQ(calls, 1);
  EXPECT_FLOAT_EQ(sprite->color.a, 0.5f);

  Tween colour = SpriteRendererExtensions::SetColor(sprite, {1, 0, 0, 0}, 0.5f);
  Step(15);
  // Green goes from 0.4 to 0 in 30 frames, so after 15 it is 0.2.
  EXPECT_NEAR(sprite->color.g, 0.2f, 1e-4f);
  Step(15);
  EXPECT_EQ(sprite->color, Color(1, 0, 0, 0));
  // The handle turns false once its tween has finished.
  EXPECT_FALSE(colour);
}

TEST_F(SpriteRendererExtensionsTest, FadeDiesWithItsSprite) {
  int calls = 0;
  SpriteRendererExtensions::SetAlpha(sprite, 0, 0.5f, [&] { ++calls; });
  // Only 5 of the 30 frames have run, so the sprite goes away mid-fade; the 60 frames after it
  // would cover the rest.
  Step(5);
  world.Destroy(sprite->gameObject());
  Step(60);
  EXPECT_EQ(calls, 0);
}

TEST_F(SpriteRendererExtensionsTest, GrayscaleNeedsTheGrayscaleMaterial) {
  EXPECT_FALSE(SpriteRendererExtensions::SetGrayscale(sprite, 1, 0.5f));
  EXPECT_TRUE(Logged("'flower' has no grayscale material"));
  // Cleared so that the next Logged check can only match the second refusal.
  problems.clear();
  auto* other = sprite->gameObject()->AddComponent<SpriteMaterial>();
  other->shader = "Sprites/Default";
  auto before = sprite->sprite;
  // The shader is checked even when the time is 0, before the picture or the factor is touched.
  EXPECT_FALSE(SpriteRendererExtensions::SetGrayscale(sprite, 1, 0));
  EXPECT_TRUE(Logged("grayscale material"));
  EXPECT_EQ(sprite->sprite, before);
  EXPECT_FALSE(other->HasFloat(SpriteMaterial::kGrayscaleFactor));
}

TEST_F(SpriteRendererExtensionsTest, GrayscaleFactorGreysTheShownPictureAndZeroRestoresIt) {
  SpriteMaterial* material = AddGrayscaleMaterial();
  auto original = sprite->sprite;
  Tween t = SpriteRendererExtensions::SetGrayscale(sprite, 1, 0.5f);
  ASSERT_TRUE(t);
  Step(30);
  EXPECT_FLOAT_EQ(material->GetFloat(SpriteMaterial::kGrayscaleFactor), 1.0f);
  // The grey picture is a separate sprite; the original stays as it was, so that factor 0 can
  // bring it back.
  ASSERT_NE(sprite->sprite, original);
  const auto& grey = *sprite->sprite->texture();
  // Luma of pure red is 76, of pure blue 29; alpha is kept.
  EXPECT_EQ(grey.GetPixel(0, 0), (engine::Color32{76, 76, 76, 200}));
  // The usual luma weights give 0.114 * 255 = 29.07 for blue and 0.299 * 255 = 76.2 for red.
  EXPECT_EQ(grey.GetPixel(1, 0), (engine::Color32{29, 29, 29, 255}));
  EXPECT_EQ(original->texture()->GetPixel(0, 0), (engine::Color32{255, 0, 0, 200})) << "the source is untouched";
  auto shown = sprite->sprite;
  // Setting the same factor again must give the same sprite object, not an equal new copy.
  material->SetFloat(SpriteMaterial::kGrayscaleFactor, 1);
  EXPECT_EQ(sprite->sprite, shown) << "one copy per value";
  SpriteRendererExtensions::SetGrayscale(sprite, 0, 0);
  EXPECT_EQ(sprite->sprite, original);
}
