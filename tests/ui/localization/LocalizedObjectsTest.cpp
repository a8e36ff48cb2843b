/*
 * Checks that the localized interface components show the right text, font, alignment, sprite or
 * object for the current language. A typical test builds an object switched off, fills the
 * component's fields by hand or through a container, and switches it on, after which the component
 * takes its first state from the controller. Further calls of LocalizationChange then reach it
 * through the controller's event, and the test reads the result from the labels, sprites or child
 * objects. The helpers share the fixture's controller, debug service and world; messages are
 * checked through the debug service's lines or a log capture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Prefabs.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/storage/Resources.h"
#include "engine/text/Font.h"
#include "engine/text/TextLabel.h"
#include "support/LogCapture.h"
#include "tests/ui/localization/FakeLocalization.h"
#include "ui/layout/VerticalListFormater.h"
#include "ui/localization/ArabicFixerLabel.h"
#include "ui/localization/FontsHolder.h"
#include "ui/localization/LocalizationChangerButton.h"
#include "ui/localization/LocalizationLabel.h"
#include "ui/localization/LocalizationLabelWithBorderSprites.h"
#include "ui/localization/LocalizationPrefab.h"
#include "ui/localization/LocalizationSceneObject.h"
#include "ui/localization/LocalizationSprite.h"
#include "ui/localization/StairsLocalizationLabel.h"

using engine::GameObject;
using engine::TextAlignment;
using engine::TextLabel;
using namespace Localization;
using test_support::FakeLocalizationController;

namespace {
constexpr double kFrame = 1.0 / 60;

// Records the sprite names and colours it is given.
class RecordingSprite : public UniversalSprite {
 public:
  engine::Color Color() const override { return color; }
  void SetColorValue(engine::Color c) override { color = c; }
  // Both tweened setters apply the end value at once and ignore the duration, so a test can read
  // the colour without stepping the world.
  engine::tween::Tween SetColor(engine::Color c, float) override {
    color = c;
    return {};
  }
  engine::tween::Tween SetAlpha(float a, float) override {
    color.a = a;
    return {};
  }
  void SetSprite(const std::string& name) override { sprite = name; }
  engine::Color color = engine::Color::White();
  std::string sprite;
};

// Members are destroyed in reverse order, so world, declared last, goes first with its components,
// while the controller and the debug service they point to still exist. Keep it last.
class LocalizedObjectsTest : public ::testing::Test {
 protected:
  // The key "Broken" exists in Arabic alone, so a switch to another language leaves it without a
  // text. Its value ends in a color tag that is never closed.
  FakeLocalizationController controller{{
      {"en", {{"Title", "Colour the cat"}, {"Hello", "Hello"}, {"Steps", "A B"}}},
      {"de", {{"Title", "Mal die Katze an"}, {"Hello", "Hallo"}}},
      {"ru", {{"Title", "Раскрась кота"}, {"Hello", "Привет"}, {"Steps", "Жё ы"}}},
      {"ar", {{"Title", "لوّن القطة"}, {"Hello", "مرحبا"}, {"Broken", "مرحبا <color=#FF0000"}}},
      {"fa-ir", {{"Title", "گربه را رنگ کن"}}},
      {"he", {{"Title", "צבע את החתול"}}},
      {"ja", {{"Title", "ねこをぬろう"}}},
  }};
  test_support::RecordingDebugService debug;

  // Objects are built inactive, set up, then switched on: as a template's objects wake.
  GameObject* Inactive(const std::string& name, engine::Transform* parent = nullptr) {
    GameObject* go = world.CreateGameObject(name, parent);
    go->SetActive(false);
    return go;
  }
  // The label sits on a child object, so it wakes together with the parent that holds the
  // localized component. The 6 by 2 box is what the layout test measures against.
  TextLabel* AddLabel(GameObject* go, TextAlignment alignment = TextAlignment::TopLeft, float autoSizeMax = 0.8f) {
    GameObject* child = world.CreateGameObject("Text", go->transform());
    auto* label = child->AddComponent<TextLabel>();
    label->SetAlignment(alignment);
    label->SetSize({6, 2});
    label->SetFontSizeMax(autoSizeMax);
    return label;
  }
  // Sets the controller and the debug service by hand, where other tests use a container.
  // _fontsHolder is left alone, so the font tests set it on the returned component. The object has
  // to be switched on by the caller, once all the fields are filled in.
  template <typename T>
  T* Localized(const std::string& key, std::vector<TextLabel*> labels, GameObject* go) {
    auto* l = go->AddComponent<T>();
    l->_localizationController = &controller;
    l->_debugService = &debug;
    l->_labels = std::move(labels);
    l->_key = key;
    return l;
  }
  engine::World world;
};
}  // namespace

TEST_F(LocalizedObjectsTest, ALabelFollowsTheLanguageAndMirrorsItsAlignmentOnlyWhenAsked) {
  struct Case {
    TextAlignment built;
    bool mirrored;  // the label's _isArabicAlligment
    TextAlignment rightToLeft;
  };
  // Center and Top have no left or right side to swap. The last case leaves mirroring off: the
  // text still turns right to left, but the alignment stays TopLeft.
  const Case cases[] = {
      {TextAlignment::TopLeft, true, TextAlignment::TopRight},
      {TextAlignment::Left, true, TextAlignment::Right},
      {TextAlignment::BottomLeft, true, TextAlignment::BottomRight},
      {TextAlignment::Center, true, TextAlignment::Center},
      {TextAlignment::Top, true, TextAlignment::Top},
      {TextAlignment::TopLeft, false, TextAlignment::TopLeft},
  };
  for (const auto& c : cases) {
    GameObject* go = Inactive("Label");
    TextLabel* label = AddLabel(go, c.built);
    Localized<LocalizationLabel>("Title", {label}, go)->_isArabicAlligment = c.mirrored;
    go->SetActive(true);
    EXPECT_EQ(label->text(), "Colour the cat");
    EXPECT_FALSE(label->isRightToLeftText());
    // Arabic, Persian and Hebrew all run right to left; only the first two are "Arabic".
    for (const char* rtl : {"ar", "fa-ir", "he"}) {
      // Three right-to-left languages follow one another, so the alignment has to stay the mirror
      // of the built one and not change again with each switch.
      controller.LocalizationChange(rtl, true);
      EXPECT_TRUE(label->isRightToLeftText()) << rtl;
      EXPECT_EQ(label->alignment(), c.rightToLeft) << rtl << " built " << engine::ToString(c.built);
    }
    // The return to English needs the built alignment to be remembered, since the label itself now
    // holds the mirrored one.
    controller.LocalizationChange("en", true);
    EXPECT_EQ(label->text(), "Colour the cat");
    EXPECT_FALSE(label->isRightToLeftText());
    EXPECT_EQ(label->alignment(), c.built) << "back in English";
    // The old label is destroyed and a frame is run before the next case, so that the coming
    // language changes concern just the new one.
    world.Destroy(go);
    world.Step(kFrame);
  }
  // Text with balanced tags logs nothing, whichever way it runs.
  EXPECT_TRUE(debug.lines.empty());
}

TEST_F(LocalizedObjectsTest, ARightToLeftLabelIsLaidOutFromTheRightEdgeOfItsBox) {
  GameObject* go = Inactive("Label");
  TextLabel* label = AddLabel(go, TextAlignment::TopLeft);
  label->SetFontSize(0.4f);
  Localized<LocalizationLabel>("Title", {label}, go)->_isArabicAlligment = true;
  go->SetActive(true);
  // The box is 6 units wide, so half is 3: in English the text starts at about -3, and right to
  // left it ends at about 3.
  const float half = label->size().x / 2;
  EXPECT_NEAR(label->textRect().x, -half, 0.05f);
  for (const char* rtl : {"ar", "he"}) {
    controller.LocalizationChange(rtl, true);
    engine::Rect r = label->textRect();
    EXPECT_NEAR(r.xMax(), half, 0.05f) << rtl;
    // Starting to the right of -2.5 means the line is clearly narrower than the box, so reaching
    // the right edge is due to the alignment and not to a line that touches both edges.
    EXPECT_GT(r.x, -half + 0.5f) << rtl << ": a short line does not fill the box";
  }
  controller.LocalizationChange("en", true);
  EXPECT_NEAR(label->textRect().x, -half, 0.05f);
}

TEST_F(LocalizedObjectsTest, TheAutoSizeLimitIsTheLanguagesOwnOrTheOneTheLabelWasBuiltWith) {
  GameObject* go = Inactive("Label");
  TextLabel* first = AddLabel(go, TextAlignment::Center, 0.8f);
  TextLabel* second = AddLabel(go, TextAlignment::Center, 0.3f);
  auto* localized = Localized<LocalizationLabel>("Title", {first, second}, go);
  // German is listed twice and the first entry, 6, wins over 9. English and Russian have no entry
  // and fall back to the default.
  localized->_customParams = {{"de", 6}, {"de", 9}, {"ja", 0.5f}};
  go->SetActive(true);
  // English comes last again, after Japanese has set 0.5, to show that the default was kept from
  // the start and not read back from a label already changed.
  const std::pair<const char*, float> expected[] = {{"en", 0.8f}, {"de", 6}, {"ru", 0.8f}, {"ja", 0.5f}, {"en", 0.8f}};
  for (const auto& [code, max] : expected) {
    controller.LocalizationChange(code, true);
    EXPECT_FLOAT_EQ(first->fontSizeMax(), max) << code;
    EXPECT_FLOAT_EQ(second->fontSizeMax(), max) << code << ": every label gets the first label's default";
  }
}

TEST_F(LocalizedObjectsTest, BorderSpritesFrameTheTextAndABlankSideAddsNothing) {
  struct Case {
    std::string left, right, shown;
  };
  // A side that is empty or only whitespace adds neither a tag nor the space that would separate
  // it from the text, so two blank sides give a bare Hello.
  const Case cases[] = {
      {"star", "", "<sprite name=\"star\"> Hello"},
      {"", "heart", "Hello <sprite name=\"heart\">"},
      {"star", "heart", "<sprite name=\"star\"> Hello <sprite name=\"heart\">"},
      {"  ", "\t", "Hello"},
      {" star", "heart ", "<sprite name=\" star\"> Hello <sprite name=\"heart \">"},  // names go in untrimmed
  };
  for (const auto& c : cases) {
    GameObject* go = Inactive("Bordered");
    TextLabel* label = AddLabel(go);
    auto* l = Localized<LocalizationLabelWithBorderSprites>("Hello", {label}, go);
    l->_leftSymbol = c.left;
    l->_rightSymbol = c.right;
    go->SetActive(true);
    EXPECT_EQ(label->text(), c.shown) << "[" << c.left << "|" << c.right << "]";
    // Built on the text already shown, a refresh would add the star a second time. The controller
    // fires its event even though English is already current.
    controller.LocalizationChange("en", false);  // a refresh starts from the plain text again
    EXPECT_EQ(label->text(), c.shown);
    world.Destroy(go);
    world.Step(kFrame);
  }
}

// Each letter is wrapped in the offset and colour of the next pattern entry, starting over after
// the last; a space is copied bare and uses up no entry. In "Colour the cat" the r is the sixth
// letter and takes the second entry, the t after the space takes the first, and the c of cat, the
// tenth letter, takes the second.
TEST_F(LocalizedObjectsTest, StairsStepThroughThePatternOverLettersOnly) {
  using Info = StairsLocalizationLabel::CharacterInfo;
  const std::vector<Info> twoSteps = {Info(engine::Color::White(), 0.5f), Info({1, 0, 0, 1}, -0.5f)};
  // The colour is written as six hex digits without its alpha, and the offset in its short form,
  // 0.5.
  const std::string a = "<voffset=0.5><color=#FFFFFF>", b = "<voffset=-0.5><color=#FF0000>", end = "</color></voffset>";
  struct Case {
    std::string language, key;
    std::vector<Info> pattern;
    std::string shown;
    int warnings;
  };
  const Case cases[] = {
      {"en", "Steps", twoSteps, a + "A" + end + " " + b + "B" + end, 0},
      {"en", "Title", twoSteps,
       a + "C" + end + b + "o" + end + a + "l" + end + b + "o" + end + a + "u" + end + b + "r" + end + " " + a + "t" +
           end + b + "h" + end + a + "e" + end + " " + b + "c" + end + a + "a" + end + b + "t" + end,
       0},
      // Whole code points, whatever their length in bytes.
      {"ru", "Steps", twoSteps, a + "Ж" + end + b + "ё" + end + " " + a + "ы" + end, 0},
      // No entries: the text stays plain (and it is said once).
      {"en", "Steps", {}, "A B", 1},
  };
  for (const auto& c : cases) {
    // The language is set before the object exists, so the component has to read it on waking and
    // cannot rely on the event.
    controller.LocalizationChange(c.language, true);
    // A new capture is opened in each case before the object wakes, so a count covers the warnings
    // of that case alone.
    test_support::LogCapture warnings(engine::LogLevel::Warning);
    GameObject* go = Inactive("Stairs");
    TextLabel* label = AddLabel(go);
    auto* l = Localized<StairsLocalizationLabel>(c.key, {label}, go);
    l->_titlePattern = c.pattern;
    go->SetActive(true);
    EXPECT_EQ(label->text(), c.shown) << c.language << " " << c.key;
    EXPECT_EQ(warnings.Count("pattern has no entries"), c.warnings) << warnings.Text();
    world.Destroy(go);
    world.Step(kFrame);
  }
}

// Tags in the source text are copied unchanged and their letters use up no pattern entry: A takes
// the first entry, B the second and C the first again, although the sprite tag with all its
// letters stands in between.
TEST_F(LocalizedObjectsTest, StairsCopyTheTextsOwnTagsWhole) {
  FakeLocalizationController tagged{{{"en", {{"Tagged", "<color=#00FF00>AB</color> <sprite name=\"star\">C"}}}}};
  GameObject* go = Inactive("Stairs");
  TextLabel* label = AddLabel(go);
  auto* l = Localized<StairsLocalizationLabel>("Tagged", {label}, go);
  // Replaces the fixture's controller, which Localized has just set, with the local one. The local
  // one ends with the test body while the world lives on in the fixture, hence the Destroy at the
  // end.
  l->_localizationController = &tagged;
  l->_titlePattern = {StairsLocalizationLabel::CharacterInfo({1, 1, 0, 1}, 0.25f),
                      StairsLocalizationLabel::CharacterInfo({0, 0, 0, 1}, 0)};
  go->SetActive(true);
  // A zero offset is written out too, so letters with the second entry still get their voffset
  // tag.
  const std::string y = "<voffset=0.25><color=#FFFF00>", k = "<voffset=0><color=#000000>", end = "</color></voffset>";
  EXPECT_EQ(label->text(),
            "<color=#00FF00>" + y + "A" + end + k + "B" + end + "</color> <sprite name=\"star\">" + y + "C" + end);
  world.Destroy(go);  // before the controller it follows
  world.Step(kFrame);
}

TEST_F(LocalizedObjectsTest, SpritesAreNamedByKeyAndLanguage) {
  GameObject* go = Inactive("Sprites");
  auto* first = world.CreateGameObject("A", go->transform())->AddComponent<RecordingSprite>();
  auto* second = world.CreateGameObject("B", go->transform())->AddComponent<RecordingSprite>();
  auto* l = go->AddComponent<LocalizationSprite>();
  l->_localizationController = &controller;
  // The null between the two sprites has to be skipped, and the sprite after it must still get its
  // name.
  l->_sprites = {first, nullptr, second};
  l->_key = "title";
  // Russian is chosen while the object is off, so the first name has to come from the language
  // found on waking: title_ru, not title_en.
  controller.LocalizationChange("ru", true);
  go->SetActive(true);
  EXPECT_EQ(first->sprite, "title_ru");
  EXPECT_EQ(second->sprite, "title_ru");
  controller.LocalizationChange("de", true);
  EXPECT_EQ(first->sprite, "title_de");
  // A disabled component misses the change and catches up when enabled again.
  go->SetActive(false);
  controller.LocalizationChange("ja", true);
  EXPECT_EQ(first->sprite, "title_de");
  go->SetActive(true);
  EXPECT_EQ(first->sprite, "title_ja");
}

TEST_F(LocalizedObjectsTest, OneObjectPerLanguageIsShownAndTheDefaultElsewhere) {
  GameObject* go = Inactive("PerLanguage");
  GameObject* fallback = world.CreateGameObject("Default", go->transform());
  GameObject* german = world.CreateGameObject("German", go->transform());
  GameObject* russian = world.CreateGameObject("Russian", go->transform());
  german->SetActive(false);
  russian->SetActive(false);
  auto* l = go->AddComponent<LocalizationSceneObject>();
  l->_localizationController = &controller;
  l->_defaultObject = fallback;
  l->_objectsData = {{"de", german}, {"ru", russian}};
  go->SetActive(true);
  // Each language with an object of its own is followed by one without, so the object shown last
  // has to be hidden again before the default returns.
  const struct {
    const char* code;
    GameObject* shown;
  } steps[] = {{"de", german}, {"en", fallback}, {"ru", russian}, {"ja", fallback}};
  for (const auto& s : steps) {
    controller.LocalizationChange(s.code, true);
    for (GameObject* o : {fallback, german, russian})
      EXPECT_EQ(o->activeSelf(), o == s.shown) << s.code << " " << o->name();
  }
}

namespace {
// Sits on the template's object and records whether the container reached what was built from it.
class Injected : public engine::Component {
 public:
  void Inject(engine::di::Container&) override { injected = true; }
  bool injected = false;
};
}  // namespace

TEST_F(LocalizedObjectsTest, APerLanguageTemplateIsBuiltUnderTheObjectAndReplacedOnChange) {
  // The path is the one the fake controller puts together from the language "de" and the key
  // "badge".
  engine::Prefabs::Register("Localization/Prefabs/de/badge", [](engine::Transform* parent) {
    GameObject* go = engine::CreateGameObject("BadgeDe", parent);
    // Position and scale are set away from the defaults, so that the reset to position 0 and scale
    // 1 under the new parent can be seen.
    go->transform()->SetLocalPosition({3, 4, 5});
    go->transform()->SetLocalScale({2, 2, 2});
    go->AddComponent<Injected>();
    return go;
  });
  engine::di::Container container;
  container.BindAs<FakeLocalizationController, ILocalizationController>().FromInstance(&controller);
  GameObject* go = Inactive("Badge");
  auto* l = go->AddComponent<LocalizationPrefab>();
  l->_key = "badge";
  // Injection comes before the object is switched on: the component gets its controller from the
  // container here, and needs it on waking to find the template.
  container.InjectGameObject(go);
  controller.LocalizationChange("de", true);
  go->SetActive(true);
  // Read without a step in between: the template is built while the object is being switched on.
  GameObject* badge = l->_currentSceneObject;
  ASSERT_NE(badge, nullptr);
  EXPECT_EQ(badge->transform()->parent(), go->transform());
  EXPECT_EQ(badge->transform()->localPosition(), engine::Vec3(0, 0, 0));
  EXPECT_EQ(badge->transform()->localScale(), engine::Vec3(1, 1, 1));
  EXPECT_TRUE(badge->GetComponent<Injected>()->injected);
  // French has no template: the German one goes and nothing takes its place.
  controller.LocalizationChange("fr", true);
  // The children are counted one frame after the change, which leaves time for the German object
  // to be removed.
  world.Step(kFrame);
  EXPECT_EQ(l->_currentSceneObject, nullptr);
  EXPECT_TRUE(go->transform()->children().empty());
}

TEST_F(LocalizedObjectsTest, ALanguageButtonSwitchesByHandAndShowsWhetherItsLanguageIsCurrent) {
  struct Button {
    LocalizationChangerButton* button;
    RecordingSprite* tint;
    GameObject* on;
    GameObject* off;
  };
  std::vector<Button> buttons;
  for (const char* code : {"en", "ru", "he"}) {
    GameObject* go = Inactive(code);
    auto* tint = go->AddComponent<RecordingSprite>();
    GameObject* on = world.CreateGameObject("On", go->transform());
    GameObject* off = world.CreateGameObject("Off", go->transform());
    auto* b = go->AddComponent<LocalizationChangerButton>();
    b->_localizationController = &controller;
    b->_localizationCode = code;
    b->_stateSprite = tint;
    b->_activeStateObjects = {on};
    // The null entry has to be tolerated each time the button shows its state.
    b->_inativeStateObjects = {off, nullptr};
    go->SetActive(true);
    buttons.push_back({b, tint, on, off});
  }
  const engine::Color active = engine::Color32{143, 202, 0, 255}.ToColor();
  const engine::Color inactive = engine::Color32{195, 201, 188, 255}.ToColor();
  // Goes through all the buttons, so the one whose language has just been left must have changed
  // back as well.
  auto expectCurrent = [&](const std::string& code) {
    for (const auto& b : buttons) {
      bool current = b.button->_localizationCode == code;
      // Colours are compared as 8-bit channels, so tiny differences between the float components
      // do not count.
      EXPECT_EQ(engine::Color32::From(b.tint->color), engine::Color32::From(current ? active : inactive))
          << b.button->_localizationCode;
      EXPECT_EQ(b.on->activeSelf(), current);
      EXPECT_EQ(b.off->activeSelf(), !current);
    }
  };
  // No change has been announced yet, so this state comes from the buttons reading the current
  // language on waking.
  expectCurrent("en");
  buttons[0].button->SimulateClick();  // English while English is current: no reload
  EXPECT_TRUE(controller.loads.empty());
  buttons[1].button->SimulateClick();
  ASSERT_EQ(controller.loads.size(), 1u);
  // A click passes isManual as true, unlike the change from elsewhere at the end of the test.
  EXPECT_EQ(controller.loads[0], std::make_pair(std::string("ru"), true));
  expectCurrent("ru");
  // Russian is current by now, so a second click must leave the count at one.
  buttons[1].button->SimulateClick();
  EXPECT_EQ(controller.loads.size(), 1u);
  controller.LocalizationChange("he", false);  // a change from elsewhere shows too
  expectCurrent("he");
}

TEST_F(LocalizedObjectsTest, TheArabicFixerPreparesEachLabelsOwnTextOnce) {
  GameObject* go = Inactive("Fixer");
  TextLabel* first = AddLabel(go, TextAlignment::TopLeft);
  TextLabel* second = AddLabel(go, TextAlignment::BottomLeft);
  // The fixer works on text set directly on the labels, without a key or a controller: the
  // carriage return is dropped, the side of the alignment is swapped and the direction is turned.
  first->SetText("سلام\r\nعليكم");
  second->SetText("مرحبا");
  auto* fixer = go->AddComponent<ArabicFixerLabel>();
  fixer->_debugService = &debug;
  fixer->_labels = {first, second};
  go->SetActive(true);
  EXPECT_EQ(first->text(), "سلام\nعليكم");
  EXPECT_EQ(second->text(), "مرحبا");
  EXPECT_EQ(first->alignment(), TextAlignment::TopRight);
  EXPECT_EQ(second->alignment(), TextAlignment::BottomRight);
  EXPECT_TRUE(first->isRightToLeftText());
  EXPECT_TRUE(second->isRightToLeftText());
  // Once per object life: text set later is left as it is.
  first->SetText("a\r\nb");
  first->SetAlignment(TextAlignment::Left);
  // Switching off and on would set the fixer to work again if it did not remember that it is done;
  // the carriage return would then go and Left would become Right.
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(first->text(), "a\r\nb");
  EXPECT_EQ(first->alignment(), TextAlignment::Left);
  EXPECT_TRUE(debug.lines.empty());

  // Unbalanced brackets and a fixer with no labels are reported.
  GameObject* broken = Inactive("Broken");
  TextLabel* label = AddLabel(broken);
  // The last bracket is opened and never closed, which counts as unbalanced.
  label->SetText("مرحبا <b");
  auto* brokenFixer = broken->AddComponent<ArabicFixerLabel>();
  brokenFixer->_debugService = &debug;
  brokenFixer->_labels = {label};
  broken->SetActive(true);
  GameObject* empty = Inactive("Empty");
  // This fixer gets a debug service but no labels, and the empty list alone is what it reports.
  empty->AddComponent<ArabicFixerLabel>()->_debugService = &debug;
  empty->SetActive(true);
  // The whole list is compared, so each of the two fixers must log exactly one line, in the order
  // they were switched on. The color tags around the second line are added by the recording
  // service.
  const std::vector<std::string> expected = {kUnbalancedTagsLine,
                                             "<color=#FF0000>ArabicFixerLabel: Labels is null</color>"};
  EXPECT_EQ(debug.lines, expected);
}

TEST_F(LocalizedObjectsTest, UnbalancedTagsInAnArabicTextAreReportedAndShownAsTheyAre) {
  GameObject* go = Inactive("Label");
  TextLabel* label = AddLabel(go);
  Localized<LocalizationLabel>("Broken", {label}, go);
  // Arabic is set before the label wakes, so the text is prepared once and a single line is
  // expected in the log.
  controller.LocalizationChange("ar", true);
  go->SetActive(true);
  EXPECT_EQ(label->text(), "مرحبا <color=#FF0000");
  EXPECT_EQ(debug.lines, std::vector<std::string>{kUnbalancedTagsLine});
  // A missing key shows nothing.
  controller.LocalizationChange("de", true);
  // German has a table but no "Broken" in it, so GetText returns an empty string, and the label
  // must be cleared instead of keeping the Arabic text.
  EXPECT_EQ(label->text(), "");
}

TEST_F(LocalizedObjectsTest, WithoutCustomFontsEveryLabelButTheLogosGetsTheMainFont) {
  FontsHolder holder(&controller);
  auto face = engine::Resources::Find("Fonts/Faces/NotoSans-Bold.ttf");
  ASSERT_TRUE(face);
  // A font under a third name, neither main nor logo, so the loop can tell a font that was set
  // again from one that was simply never changed.
  auto other = engine::Font::LoadFromFiles("Other SDF", {face->string()});
  ASSERT_TRUE(other);
  GameObject* go = Inactive("Label");
  TextLabel* plain = AddLabel(go);
  TextLabel* logo = AddLabel(go);
  logo->SetFontId(engine::kLogoFontId);
  auto* l = Localized<LocalizationLabel>("Title", {plain, logo}, go);
  l->_fontsHolder = &holder;
  go->SetActive(true);
  // English is already current on the first turn, so that change works as a plain refresh.
  for (const char* code : {"en", "ru", "ar", "ja"}) {
    // Whatever a label was given in between, the next refresh puts the main font back.
    plain->SetFont(other);
    controller.LocalizationChange(code, true);
    EXPECT_EQ(plain->font()->name(), engine::kMainFontId) << code;
    EXPECT_EQ(logo->font()->name(), engine::kLogoFontId) << code;
  }
  EXPECT_EQ(holder.GetDemandFontId("ja"), engine::kMainFontId);
  // Asking twice must give the same font, not a new one each time.
  EXPECT_EQ(holder.GetCurrentFont(), holder.GetCurrentFont());
  // The logo's font is the one to leave alone, while the main font itself still counts as
  // replaceable.
  EXPECT_FALSE(holder.NeedToCustomFont(engine::Font::Get(engine::kLogoFontId).get()));
  EXPECT_TRUE(holder.NeedToCustomFont(engine::Font::Get(engine::kMainFontId).get()));
}

TEST_F(LocalizedObjectsTest, ALabelSwitchesTextAndFontWhenTheLanguageChanges) {
  FontsHolderData data;
  data.CustomFonts = {{"ja", engine::kLogoFontId}};
  // The list of fonts to leave alone is emptied because the label wears the logo's font after the
  // Japanese step; with that font on the list, the switch to Russian would leave it in place.
  data.NotReplacedFonts = {};
  FontsHolder holder(&controller, data);
  GameObject* go = Inactive("Label");
  TextLabel* label = AddLabel(go);
  Localized<LocalizationLabel>("Title", {label}, go)->_fontsHolder = &holder;
  go->SetActive(true);
  // Japanese comes twice with Russian in between, so the custom font has to be taken away and then
  // put back.
  const struct {
    const char* code;
    const char* text;
    const char* font;
  } steps[] = {{"en", "Colour the cat", engine::kMainFontId},
               {"ja", "ねこをぬろう", engine::kLogoFontId},
               {"ru", "Раскрась кота", engine::kMainFontId},
               {"ja", "ねこをぬろう", engine::kLogoFontId}};
  for (const auto& s : steps) {
    controller.LocalizationChange(s.code, true);
    EXPECT_EQ(label->text(), s.text);
    EXPECT_EQ(label->font()->name(), s.font) << s.code;
    // A width above zero shows that the text was laid out in the font just set, not merely
    // assigned.
    EXPECT_GT(label->renderedWidth(), 0) << s.code;
  }
}

TEST_F(LocalizedObjectsTest, WithoutAControllerAComponentKeepsWhatItWasBuiltWith) {
  test_support::LogCapture warnings(engine::LogLevel::Warning);
  GameObject* go = Inactive("Label");
  TextLabel* label = AddLabel(go);
  label->SetText("Settings");
  auto* l = Localized<LocalizationLabel>("Title", {label}, go);
  // Localized has already set the fixture's controller; it is cleared before the object wakes. The
  // component must then warn once and leave the text alone, not blank it.
  l->_localizationController = nullptr;
  go->SetActive(true);
  EXPECT_EQ(label->text(), "Settings");
  EXPECT_EQ(warnings.Count("no localization controller"), 1) << warnings.Text();
}

TEST_F(LocalizedObjectsTest, AFormaterMadeByTheContainerLaysOutAgainOnALanguageChange) {
  engine::di::Container container;
  container.BindAs<FakeLocalizationController, ILocalizationController>().FromInstance(&controller);
  GameObject* go = Inactive("List");
  auto* list = go->AddComponent<Common::Formating::Text::VerticalListFormater>();
  int rebuilds = 0;
  // Subscribed before the object is switched on, so the first layout is counted too.
  list->OnRebuild.Add([&] { ++rebuilds; });
  // The container is the only source of the controller here, so the second layout also shows that
  // the injected one is being followed.
  container.InjectGameObject(go);
  go->SetActive(true);
  world.Step(kFrame);
  EXPECT_EQ(rebuilds, 1);
  controller.LocalizationChange("de", true);
  // The count is read after a frame each time: one layout after waking and one more after the
  // change.
  world.Step(kFrame);
  EXPECT_EQ(rebuilds, 2);
}
