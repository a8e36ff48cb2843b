/*
 * Builds popup pages from their registered templates and checks the language buttons on them. A
 * fake localization controller is bound in the container, so the labels take their texts from its
 * small English and Russian tables. Clicking a button asks that controller for a language, after
 * which translated labels and button tints must change while the native language names stay put.
 * Templates and binding have to be in place before a page is built.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/text/TextLabel.h"
#include "tests/ui/localization/FakeLocalization.h"
#include "ui/localization/LanguageNames.h"
#include "ui/localization/LocalizationChangerButton.h"
#include "ui/localization/LocalizationLabel.h"
#include "ui/popups/PopupTemplates.h"

using Localization::LocalizationChangerButton;
using test_support::FakeLocalizationController;

namespace {
// The order matters: the codes read from the page are compared with this list as a sequence, so
// moving a language fails the test just as dropping one does.
constexpr const char* kCodes[] = {"ru",    "uk",    "be",    "kk",    "en", "en-gb", "en-ca", "ar",    "de", "es",
                                  "es-mx", "es-cl", "fr",    "fr-ca", "hi", "id",    "it",    "ja",    "ko", "ms",
                                  "pl",    "pt",    "pt-br", "th",    "tr", "vi",    "zh",    "zh-tw", "he"};

class SettingsLanguagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PopupTemplates::Register();
    // Binds the fixture's own controller rather than a new one, so the tests can read from it
    // which loads the buttons asked for.
    container.BindAs<FakeLocalizationController, Localization::ILocalizationController>().FromInstance(&controller);
  }
  void TearDown() override {
    // The pages are destroyed and the world stepped here, while the controller and container still
    // exist; the fixture's members go only after TearDown returns.
    for (auto* go : built) world.Destroy(go);
    world.Step(1.0 / 60);
  }
  engine::GameObject* Build(const char* path) {
    // Instantiated through the container so that the page's components can receive the bound
    // controller.
    engine::GameObject* go = container.InstantiatePrefab(engine::Prefabs::Get(path));
    built.push_back(go);
    world.Step(1.0 / 60);
    return go;
  }
  // Gives the first text of the first label with this key. A missing key yields a readable marker
  // instead of a null, so a failed comparison names the key.
  static std::string LabelText(engine::GameObject* root, const std::string& key) {
    for (auto* l : root->GetComponentsInChildren<Localization::LocalizationLabel>(true))
      if (l->_key == key && !l->_labels.empty()) return l->_labels[0]->text();
    return "<no label with key " + key + ">";
  }

  engine::World world;
  FakeLocalizationController controller{{
      {"en",
       {{"Popup.Settings.Title", "Settings"},
        {"Popup.Settings.Language", "Language"},
        {"Popup.ConfirmExit.Title", "Leave?"}}},
      {"ru",
       {{"Popup.Settings.Title", "Настройки"},
        {"Popup.Settings.Language", "Язык"},
        {"Popup.ConfirmExit.Title", "Выйти?"}}},
  }};
  // Declared after the controller it refers to, and so destroyed before it.
  engine::di::Container container;
  std::vector<engine::GameObject*> built;
};
}  // namespace

TEST_F(SettingsLanguagesTest, ThePageOffersEveryLanguageUnderItsOwnNameInTheFixedOrder) {
  engine::GameObject* page = Build(PopupTemplates::kSettingsPopupPath);
  ASSERT_NE(page, nullptr);
  auto buttons = page->GetComponentsInChildren<LocalizationChangerButton>(true);
  std::vector<std::string> codes;
  // A set drops duplicates, so its size equals the number of codes only if no two languages share
  // a name.
  std::set<std::string> names;
  for (auto* b : buttons) {
    codes.push_back(b->_localizationCode);
    auto* name = b->gameObject()->GetComponentInChildren<engine::TextLabel>(true);
    ASSERT_NE(name, nullptr) << b->_localizationCode;
    EXPECT_EQ(name->text(), Localization::NativeLanguageName(b->_localizationCode));
    names.insert(name->text());
  }
  EXPECT_EQ(codes, std::vector<std::string>(std::begin(kCodes), std::end(kCodes)));
  EXPECT_EQ(names.size(), codes.size()) << "every name differs";
  EXPECT_EQ(Localization::NativeLanguageName("de"), "Deutsch");
  EXPECT_EQ(Localization::NativeLanguageName("ar"), "العربية");
  EXPECT_EQ(Localization::NativeLanguageName("zh-tw"), "中文（繁體）");
  EXPECT_EQ(LabelText(page, "Popup.Settings.Title"), "Settings");
  EXPECT_EQ(LabelText(page, "Popup.Settings.Language"), "Language");
}

TEST_F(SettingsLanguagesTest, ALanguageButtonSwitchesTheWholePageAtOnce) {
  engine::GameObject* page = Build(PopupTemplates::kSettingsPopupPath);
  // A second popup, open at the same time, shows that the switch reaches labels outside the page
  // that holds the button.
  engine::GameObject* question = Build(PopupTemplates::kConfirmExitPopupPath);
  LocalizationChangerButton* russian = nullptr;
  for (auto* b : page->GetComponentsInChildren<LocalizationChangerButton>(true))
    if (b->_localizationCode == "ru") russian = b;
  ASSERT_NE(russian, nullptr);
  EXPECT_EQ(LabelText(question, "Popup.ConfirmExit.Title"), "Leave?");
  russian->SimulateClick();
  ASSERT_EQ(controller.loads.size(), 1u);
  EXPECT_EQ(controller.loads[0], std::make_pair(std::string("ru"), true));
  // Read straight after the click with no world step between, so the labels must have been updated
  // within the click itself.
  EXPECT_EQ(LabelText(page, "Popup.Settings.Title"), "Настройки");
  EXPECT_EQ(LabelText(page, "Popup.Settings.Language"), "Язык");
  EXPECT_EQ(LabelText(question, "Popup.ConfirmExit.Title"), "Выйти?");
  // The native names stay as they are in every language.
  for (auto* b : page->GetComponentsInChildren<LocalizationChangerButton>(true)) {
    auto* name = b->gameObject()->GetComponentInChildren<engine::TextLabel>(true);
    EXPECT_EQ(name->text(), Localization::NativeLanguageName(b->_localizationCode));
    auto* tint = b->_stateSprite;
    ASSERT_NE(tint, nullptr);
    // The tint is converted to Color32 to match the type of the button's colours. After the click
    // only "ru" may carry the active one.
    EXPECT_EQ(engine::Color32::From(tint->Color()), b->_localizationCode == "ru" ? b->_activeColor : b->_inactiveColor)
        << b->_localizationCode;
  }
}
