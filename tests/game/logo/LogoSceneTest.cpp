// The real Logo scene over an app context with the age store, the phone's text input, a consent
// provider the test sets, and a level changer without a load screen: which windows a first and a
// second start show, in which order, and that the main menu follows. The clock steps at 1/60 s.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/age/COPPA.h"
#include "app/consent/IAskForConsent.h"
#include "app/scenes/LevelChanger.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/di/Context.h"
#include "engine/input/Input.h"
#include "engine/input/TouchScreenKeyboard.h"
#include "engine/render/Screen.h"
#include "engine/storage/PrefsStore.h"
#include "engine/uikit/UIManager.h"
#include "game/logo/ButtonAccept.h"
#include "game/logo/LogoController.h"
#include "game/logo/WindowAskForConsent.h"
#include "game/logo/WindowVerifyAge.h"
#include "game/logo/WindowsTermsOfUse.h"
#include "game/scenes/LogoScene.h"
#include "tests/app/files/AppStorageFixture.h"
#include "ui/textinput/MobileTextInput.h"

namespace {
using namespace Logo;
using namespace Logo::DefaultScreens;

constexpr double kFrame = 1.0 / 60;

class SwitchableConsent : public Advertisment::IAskForConsent {
 public:
  static inline bool answered = true;
  bool ConsentExists() const override { return answered; }
  bool ConsentResult() const override { return false; }
  void SetConsentResult(bool) override { answered = true; }
  void ClearValues() override {}
};

class LogoSceneTest : public app_test::AppStorageFixture {
 protected:
  void SetUp() override {
    AppStorageFixture::SetUp();
    SwitchableConsent::answered = true;
    engine::TouchScreenKeyboard::SetSupported(true);
    engine::Screen::SetSize(540, 960);
    engine::Input::Install(world);
    engine::UIManager::Install(world);
    game::RegisterLogoScene();
    world.RegisterScene("Empty", [] {});
    for (LevelId id : kAllLevels)
      if (id != LevelId::Logo) world.RegisterScene(LevelName(id), [] {});
    engine::di::ContextRunner::Attach([](engine::di::Container& c) {
      c.Bind<COPPA>();
      c.BindInterfacesAndSelfTo<Common::Ui::MobileTextInput>();
      c.BindAs<SwitchableConsent, Advertisment::IAskForConsent>();
      LevelChangerInstaller::Install<LoadscreenManager>(c, {});
    });
  }
  void TearDown() override {
    world.LoadScene("Empty");
    Frame();
    engine::di::ContextRunner::Detach();
    AppStorageFixture::TearDown();
  }

  // Opens the scene and records, frame by frame, which window is up.
  void Start() {
    shown.clear();
    world.LoadScene(LevelName(LevelId::Logo));
    Frame();
  }
  void Frame() {
    world.Step(kFrame);
    auto* controller = world.FindObjectOfType<LogoController>();
    AbstractLogoWindow* window = controller ? controller->CurrentWindow() : nullptr;
    const std::string name = window ? window->gameObject()->name() : "";
    if (!name.empty() && (shown.empty() || shown.back() != name)) shown.push_back(name);
  }
  // Frames until the window named `name` is up, or the limit.
  bool UntilWindow(const std::string& name, int limit = 300) {
    for (int i = 0; i < limit; ++i) {
      if (!shown.empty() && shown.back() == name && Current()) return true;
      Frame();
    }
    return false;
  }
  bool UntilScene(LevelId id, int limit = 300) {
    for (int i = 0; i < limit; ++i) {
      if (world.activeSceneName() == LevelName(id)) return true;
      Frame();
    }
    return false;
  }
  AbstractLogoWindow* Current() {
    auto* controller = world.FindObjectOfType<LogoController>();
    return controller ? controller->CurrentWindow() : nullptr;
  }
  template <typename T>
  T* Button(AbstractLogoWindow* window) {
    for (T* b : window->gameObject()->GetComponentsInChildren<T>())
      if (b->gameObject()->activeInHierarchy()) return b;
    return nullptr;
  }
  void AnswerAgeAndTerms(const std::string& age) {
    ASSERT_TRUE(UntilWindow("WindowVerifyAge"));
    ASSERT_TRUE(engine::TouchScreenKeyboard::visible());
    engine::Input::TypeText(age);
    Frame();
    Frame();
    auto* accept = Button<ButtonAcceptAge>(Current());
    ASSERT_NE(accept, nullptr);
    accept->SimulateClick();
    ASSERT_TRUE(UntilWindow("WindowsTermsOfUse"));
    auto* ok = Button<ButtonAccept>(Current());
    ASSERT_NE(ok, nullptr);
    ok->SimulateClick();
  }

  engine::World world;
  std::vector<std::string> shown;
};

TEST_F(LogoSceneTest, AFirstStartAsksTheAgeAndTheTermsOnceTheLogoHasShownThenOpensTheMenu) {
  Start();
  AnswerAgeAndTerms("35");
  ASSERT_TRUE(UntilScene(LevelId::MainMenu));
  // The digit window asks for the age too, but the typed one was stored first.
  EXPECT_EQ(shown, (std::vector<std::string>{"WindowLogoAnimation", "WindowVerifyAge", "WindowsTermsOfUse"}));
  EXPECT_EQ(COPPA().UserAge(), 35);
  EXPECT_EQ(engine::PrefsStore::Get().GetInt(WindowsTermsOfUse::NeedToShowPrefsName, 1), 0);
}

TEST_F(LogoSceneTest, ASecondStartShowsOnlyTheLogoAndTheMenuFollowsByItself) {
  Start();
  AnswerAgeAndTerms("40");
  ASSERT_TRUE(UntilScene(LevelId::MainMenu));

  OpenStore();  // the next run reads what the first one saved
  Start();
  int frames = 0;
  while (world.activeSceneName() == LevelName(LevelId::Logo) && frames < 600) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(world.activeSceneName(), LevelName(LevelId::MainMenu));
  EXPECT_EQ(shown, (std::vector<std::string>{"WindowLogoAnimation"}));
  // The logo's tenth of a second and its two seconds, then the switch.
  EXPECT_GE(frames, 126);
  EXPECT_LE(frames, 132);
}

TEST_F(LogoSceneTest, TheConsentWindowIsSkippedWhileTheProviderHasAnAnswerAndAsksWhenItHasNone) {
  Start();
  ASSERT_TRUE(UntilWindow("WindowVerifyAge"));
  EXPECT_EQ(shown, (std::vector<std::string>{"WindowLogoAnimation", "WindowVerifyAge"}));

  // A fresh start with no answer: the consent window comes between the logo and the age.
  world.LoadScene("Empty");
  SwitchableConsent::answered = false;
  Start();
  ASSERT_TRUE(UntilWindow("WindowAskForConsent"));
  AbstractLogoWindow* consent = Current();
  auto* no = Button<ButtonConsentResult>(consent);
  ASSERT_NE(no, nullptr);
  for (auto* b : consent->gameObject()->GetComponentsInChildren<ButtonConsentResult>())
    if (!b->_result) no = b;
  no->SimulateClick();
  EXPECT_TRUE(SwitchableConsent::answered);
  auto* ok = Button<ButtonAccept>(consent);
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->transform()->parent()->gameObject()->name(), "DisagreePage");
  ok->SimulateClick();
  ASSERT_TRUE(UntilWindow("WindowVerifyAge"));
  EXPECT_EQ(shown, (std::vector<std::string>{"WindowLogoAnimation", "WindowAskForConsent", "WindowVerifyAge"}));
}

TEST_F(LogoSceneTest, WithTheTextWindowGoneTheDigitWindowAsksTheAge) {
  Start();
  ASSERT_TRUE(UntilWindow("WindowVerifyAge"));
  // Ended without an answer (as a window missing from a scene would leave it): the next age
  // window still sees no age and shows.
  Current()->End();
  ASSERT_TRUE(UntilWindow("WindowVerifyAgeDigits"));
  EXPECT_FALSE(COPPA().AgeExists());
}

}  // namespace
