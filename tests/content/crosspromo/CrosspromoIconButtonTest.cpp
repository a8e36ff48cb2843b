// The icon button a scene places: when it shows, how it pops up and shakes (the clock is stepped),
// and what a press does.
#include "content/crosspromo/CrosspromoIconButtons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/crosspromo/PromotedAppsFixture.h"
#include "engine/render/SpriteRenderer.h"

namespace ZLK::Crosspromo::Icon {
namespace {
using crosspromo_test::kTrain;
using Loader::LoadPaths;

constexpr double kStep = 1.0 / 120;
constexpr float kRestX = 3.0f;

class CrosspromoIconButtonTest : public crosspromo_test::PromotedAppsFixture {
 protected:
  void SetUp() override {
    auto data = std::make_shared<Data::IconData>();
    data->Default = std::make_shared<Data::IconLocalizationData>();
    auto& e = *data->Default;
    e.LanguageCode = "en";
    e.BundleId = kTrain;
    e.Enabled = true;
    e.ShowInApps = {holder.BundleId};
    Data::IconTypeSettingsData small;
    small.IconType = CrosspromoIconType::Small;
    small.CooldownTimer = 0;
    small.LimitShow = 10;
    small.ClickDisable = 10;
    e.IconTypeSettings = {small};
    holder.SetCrosspromoIconData(data);
    store = Give("Learning", kTrain)->CommonInfo->StoreUrl;
    Lay("Learning", kTrain, "Resources/IconSmall.png",
        LoadPaths::GetCrosspromoIconCachePath(kTrain, CrosspromoIconType::Small));
    StartController();
  }

  // A button as a scene builds it: hidden, with its icon renderer and the object it stands in for.
  SmallIconButton* Button(CrosspromoIconType type = CrosspromoIconType::Small, float scale = 2.0f,
                          bool renderer = true) {
    replaced = world.CreateGameObject("Sun");
    engine::GameObject* go = world.CreateGameObject("CrosspromoSmallIcon");
    go->transform()->SetLocalPosition({kRestX, 1, 0});
    auto* button = go->AddComponent<SmallIconButton>();
    button->Set(controller, manager);
    button->_iconType = type;
    button->_scale = scale;
    button->_replacedObject = replaced;
    if (renderer)
      button->_iconSprite = world.CreateGameObject("Icon", go->transform())->AddComponent<engine::SpriteRenderer>();
    go->SetActive(false);
    return button;
  }

  // Steps the clock until `seconds` after the check.
  void RunTo(double seconds) {
    while (elapsed + kStep / 2 < seconds) {
      world.Step(kStep);
      elapsed += kStep;
    }
  }

  int Shows() const { return controller->IconCtrl()->Ad(CrosspromoIconType::Small)->Counters()->Values().ShowCounter; }

  std::string store;
  engine::GameObject* replaced = nullptr;
  double elapsed = 0;
};

// Half a second after the check the button grows to full size with an overshoot in 0.4 s, pulses
// to 1.05 and back twice in 1.4 s, then rests; every ten seconds it swings 0.1 to each side: out,
// three times across, back, a tenth of a second each.
TEST_F(CrosspromoIconButtonTest, ItPopsUpAfterHalfASecondThenShakesEveryTenSeconds) {
  engine::PrefsStore::Get().SetInt(IconAd::kDebugPrefsKey, 1);
  SmallIconButton* button = Button();
  engine::Transform* t = button->transform();
  button->CheckForShow();
  EXPECT_TRUE(button->gameObject()->activeSelf());
  EXPECT_FALSE(replaced->activeSelf());
  EXPECT_EQ(Shows(), 1);
  // The icon is drawn `_scale` (2) units wide whatever its size in pixels.
  ASSERT_TRUE(button->_iconSprite->sprite);
  const float pixels = button->_iconSprite->sprite->rect().width;
  EXPECT_NE(pixels, 200);
  EXPECT_FLOAT_EQ(button->_iconSprite->transform()->localScale().x, 2.0f * 100 / pixels);
  EXPECT_FLOAT_EQ(button->_iconSprite->sprite->size().x * button->_iconSprite->transform()->localScale().x, 2.0f);

  struct Sample {
    double at;
    float scale, dx;
  } samples[] = {
      {0.0, 0, 0},  {0.49, 0, 0},  {0.9, 1, 0},     {1.25, 1.05f, 0}, {1.6, 1, 0},     {1.95, 1.05f, 0},
      {2.3, 1, 0},  {12.29, 1, 0}, {12.4, 1, 0.1f}, {12.5, 1, -0.1f}, {12.6, 1, 0.1f}, {12.7, 1, -0.1f},
      {12.8, 1, 0}, {22.79, 1, 0}, {22.9, 1, 0.1f}, {23.0, 1, -0.1f}, {23.3, 1, 0},
  };
  float widest = 0;
  for (const Sample& s : samples) {
    SCOPED_TRACE("at " + std::to_string(s.at) + " s");
    while (elapsed + kStep / 2 < s.at) {
      RunTo(elapsed + kStep);
      if (elapsed > 0.5 && elapsed < 0.9) widest = std::max(widest, t->localScale().x);
    }
    EXPECT_NEAR(t->localScale().x, s.scale, s.scale == 0 ? 0 : 0.01f);
    EXPECT_NEAR(t->localScale().y, s.scale, s.scale == 0 ? 0 : 0.01f);
    EXPECT_NEAR(t->localPosition().x - kRestX, s.dx, 0.02f);
  }
  EXPECT_GT(widest, 1.02f) << "the grow overshoots";
  EXPECT_EQ(Shows(), 1) << "shaking shows nothing again";
  EXPECT_FLOAT_EQ(t->localPosition().y, 1.0f);

  // A press counts the click and opens the app's page once the gate's question is answered.
  button->Action();
  EXPECT_EQ(controller->IconCtrl()->Ad(CrosspromoIconType::Small)->Counters()->Values().ClickCounter, 1);
  EXPECT_EQ(urls.opened, std::vector<std::string>{store});
  EXPECT_EQ(gate.asked, 1);
}

// A second successful check starts the pop-up again from the button's place, not from wherever
// the shake had moved it.
TEST_F(CrosspromoIconButtonTest, ASecondCheckStartsOverFromTheButtonsPlace) {
  engine::PrefsStore::Get().SetInt(IconAd::kDebugPrefsKey, 1);
  SmallIconButton* button = Button();
  button->CheckForShow();
  RunTo(12.42);  // out on the first swing
  ASSERT_GT(std::abs(button->transform()->localPosition().x - kRestX), 0.01f);
  button->CheckForShow();
  EXPECT_FLOAT_EQ(button->transform()->localPosition().x, kRestX);
  EXPECT_EQ(button->transform()->localScale().x, 0);
  const double again = elapsed;
  RunTo(again + 12.29);
  EXPECT_NEAR(button->transform()->localPosition().x, kRestX, 1e-4f);
  EXPECT_NEAR(button->transform()->localScale().x, 1.0f, 0.01f);
  RunTo(again + 12.4);
  EXPECT_NEAR(button->transform()->localPosition().x - kRestX, 0.1f, 0.02f);
  EXPECT_EQ(Shows(), 2);
}

// Nothing shows, the replaced object stays, and no show is counted, when the button has no scale,
// no icon renderer, no icon type, or the icon is not available (three minutes not yet spent).
TEST_F(CrosspromoIconButtonTest, ItStaysHiddenWithoutScaleRendererTypeOrAvailability) {
  struct Case {
    const char* name;
    CrosspromoIconType type;
    float scale;
    bool renderer;
    int debug;
  } cases[] = {
      {"scale 0", CrosspromoIconType::Small, 0, true, 1},
      {"no icon renderer", CrosspromoIconType::Small, 2, false, 1},
      {"no icon type", CrosspromoIconType::Unknown, 2, true, 1},
      {"not yet available", CrosspromoIconType::Small, 2, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::PrefsStore::Get().SetInt(IconAd::kDebugPrefsKey, c.debug);
    SmallIconButton* button = Button(c.type, c.scale, c.renderer);
    button->CheckForShow();
    RunTo(elapsed + 2);
    EXPECT_FALSE(button->gameObject()->activeSelf());
    EXPECT_TRUE(replaced->activeSelf());
    EXPECT_EQ(Shows(), 0);
  }
}

// A cached icon that does not decode (a page stored before the media checks) keeps the button
// hidden.
TEST_F(CrosspromoIconButtonTest, ItStaysHiddenWhenTheIconDoesNotDecode) {
  engine::PrefsStore::Get().SetInt(IconAd::kDebugPrefsKey, 1);
  WriteBytes(Cache(LoadPaths::GetCrosspromoIconCachePath(kTrain, CrosspromoIconType::Small)), "<html>gone</html>");
  SmallIconButton* button = Button();
  button->CheckForShow();
  EXPECT_FALSE(button->gameObject()->activeSelf());
  EXPECT_TRUE(replaced->activeSelf());
  EXPECT_EQ(Shows(), 0);
}

}  // namespace
}  // namespace ZLK::Crosspromo::Icon
