// Text fields and the keyboard service together, driven as a phone would: taps on the fields, the
// frame's typing and keys into the on-screen keyboard, the service ticked after the frame's update.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/input/InputBlockManager.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/input/Input.h"
#include "engine/input/TouchScreenKeyboard.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/text/TextLabel.h"
#include "engine/uikit/UIManager.h"
#include "support/LogCapture.h"
#include "ui/textinput/EditorTextInput.h"
#include "ui/textinput/MobileTextInput.h"
#include "ui/textinput/TextLabelAgeInput.h"

using namespace engine;
using namespace Common::Ui;

namespace {

constexpr double kDt = 1.0 / 60;
// The screen shows 10 units over 100 pixels, so a field at x = -2.5 is centred at 50 - 25 = 25 and
// one at 2.5 at 75.
const Vec2 kLeft{25, 50}, kRight{75, 50};  // the two fields on screen

// What a field announced, in order.
struct Heard {
  std::vector<std::string> events;
  // The lambdas keep a pointer to this Heard, so it has to outlive the field it listens to.
  void Listen(AbstactTextInputListener* f) {
    f->OnTextChanged.Add([this](const std::string& t) { events.push_back("text " + t); });
    f->OnFocusEnable.Add([this] { events.push_back("focus"); });
    f->OnFocusDisable.Add([this] { events.push_back("unfocus"); });
  }
};

// A 100 x 100 screen showing 10 x 10 world units: an age field on the left, a plain field on the
// right, each a 2 x 2 button with its label.
template <typename Service>
class TextInputFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetSize(100, 100);
    Input::Install(world);
    UIManager::Install(world);
    // The sink is static state shared between tests; TearDown clears it again.
    InputBlockManager::SetToolkitFlagSink([](bool on) { UIManager::SetInputEnabled(on); });
    GameObject* cam = world.CreateGameObject("cam");
    cam->transform()->SetPosition({0, 0, -10});
    // The orthographic size is half the view's height, so 5 shows 10 units.
    cam->AddComponent<Camera>()->orthographicSize = 5;
    // The fields are given the very instance that the fixture ticks and the tests inspect.
    container.template BindAs<Service, ITextInput>().FromInstance(&service);
    // Ticking after the update lets the service pick up what was typed in the same frame, so Type
    // needs a single Frame.
    world.AddFrameHook(FramePhase::PostUpdate, [this] { service.Tick(); });
    age = Field<TextLabelAgeInput>("age", -2.5f);
    plain = Field<TextLabelInput>("plain", 2.5f);
    ageHeard.Listen(age);
    plainHeard.Listen(plain);
    Frame();
  }
  void TearDown() override { InputBlockManager::SetToolkitFlagSink(nullptr); }

  template <typename T>
  T* Field(const std::string& name, float x) {
    GameObject* go = world.CreateGameObject(name);
    go->transform()->SetPosition({x, 0, 0});
    // 2 units are 20 pixels: the left field covers x from 15 to 35 and the right one from 65 to
    // 85, so a tap hits just one of them.
    go->AddComponent<BoxCollider>()->size = {2, 2, 1};
    go->AddComponent<UIItem>();
    TextLabel* label = go->AddComponent<TextLabel>();
    T* field = go->AddComponent<T>();
    field->_inputField = label;
    field->_touchSound = false;
    container.Inject(field);
    return field;
  }
  void Frame() { world.Step(kDt); }
  // Press and release get a frame each, so that an update sees the pointer down before it goes up.
  void Tap(Vec2 at) {
    Input::PointerDown(0, at);
    Frame();
    Input::PointerUp(0, at);
    Frame();
  }
  void Type(const std::string& text) {
    Input::TypeText(text);
    Frame();
  }
  // The key is released in a frame of its own, so that a following Backspace() counts as a new
  // press.
  void Backspace() {
    Input::Key(KeyCode::Backspace, true);
    Frame();
    Input::Key(KeyCode::Backspace, false);
    Frame();
  }
  static std::string Shown(TextLabelInput* f) { return f->_inputField->text(); }
  static std::shared_ptr<TouchScreenKeyboard> Keyboard() { return TouchScreenKeyboard::Current(); }

  // The world goes first: its fields still reach the service and the listeners as they go.
  Service service;
  di::Container container;
  Heard ageHeard, plainHeard;
  // Members are destroyed in reverse order of declaration, so the world has to stay below the
  // service, the container and the listeners.
  World world;
  TextLabelAgeInput* age = nullptr;
  TextLabelInput* plain = nullptr;
};

using TextInputTest = TextInputFixture<MobileTextInput>;

TEST(AgeFilter, DigitsOnlyOneLeadingZeroDroppedAtMostTwo) {
  World world;
  auto* field = world.CreateGameObject("age")->AddComponent<TextLabelAgeInput>();
  struct Case {
    const char* in;
    const char* out;
  };
  // The cases fix the order of the steps: non-digits go first, then one leading zero if a digit
  // follows it, then the cut to two. "007" becomes "07"; cutting first would give "00" and then
  // "0". The last input is split into several literals because a hex escape would otherwise
  // swallow the digit after it.
  const Case cases[] = {
      {"7", "7"},
      {"0", "0"},
      {"05", "5"},
      {"007", "07"},
      {"123", "12"},
      {"4a2", "42"},
      {"abc", ""},
      {"", ""},
      {"00", "0"},
      {"10", "10"},
      {" 3 ", "3"},
      {"+-9", "9"},
      {"\xd9\xa3", ""},  // an Arabic-Indic digit is not a 0-9 digit
      {"\xc3\xa9"
       "5\xe6\x97\xa5"
       "8",
       "58"},
  };
  for (const Case& c : cases) EXPECT_EQ(field->FilterText(c.in), c.out) << c.in;
}

TEST_F(TextInputTest, TypingOneTwoAndALetterLeavesTwelveInTheFieldAndTheKeyboard) {
  // Set before the tap, because the tap opens the keyboard with this type.
  age->_touchScreenKeyboardType = TouchScreenKeyboardType::NumberPad;
  Tap(kLeft);
  ASSERT_TRUE(Keyboard() && Keyboard()->active());
  EXPECT_EQ(Keyboard()->type(), TouchScreenKeyboardType::NumberPad);
  EXPECT_EQ(service.CurrentInputListener(), age);
  Type("1");
  Type("2");
  // The keyboard briefly holds "12a", which the filter turns back into "12". That equals the
  // field's text, so no third text event follows, but the keyboard still has to be corrected.
  Type("a");
  EXPECT_EQ(age->Text(), "12");
  EXPECT_EQ(Shown(age), "12");
  EXPECT_EQ(Keyboard()->text(), "12") << "the rejected letter vanishes from the keyboard too";
  EXPECT_EQ(service.Text(), "12");
  EXPECT_EQ(ageHeard.events, (std::vector<std::string>{"focus", "text 1", "text 12"}));
  EXPECT_TRUE(plainHeard.events.empty());
}

TEST_F(TextInputTest, DismissingTheKeyboardDeactivatesTheFieldAtTheNextFrame) {
  Tap(kLeft);
  Type("4");
  // This closes just the keyboard; the field learns of it when the service ticks at the end of the
  // next Frame.
  TouchScreenKeyboard::Dismiss();
  EXPECT_TRUE(age->Activated()) << "not before the service's next tick";
  Frame();
  EXPECT_FALSE(age->Activated());
  EXPECT_EQ(service.CurrentInputListener(), nullptr);
  EXPECT_EQ(ageHeard.events, (std::vector<std::string>{"focus", "text 4", "unfocus"}));
  EXPECT_EQ(age->Text(), "4") << "the text stays";
}

TEST_F(TextInputTest, SettingTheSameTextAnnouncesNothingButStillReachesTheServiceAndKeyboard) {
  GameObject* placeholder = world.CreateGameObject("placeholder");
  age->_emptyDisplayText = placeholder;
  Tap(kLeft);
  age->Text("7");
  EXPECT_FALSE(placeholder->activeSelf());
  // Service and keyboard are pushed out of step with the field, which still holds "7". No frame
  // runs before the field is set again, so a tick has no chance to carry "99" into it, and the "7"
  // found afterwards can come from that call alone.
  service.SetText("99");
  Keyboard()->SetText("99");
  age->Text("7");
  EXPECT_EQ(service.Text(), "7");
  EXPECT_EQ(Keyboard()->text(), "7");
  age->Text("x");  // filtered to the empty text
  EXPECT_TRUE(placeholder->activeSelf());
  EXPECT_EQ(ageHeard.events, (std::vector<std::string>{"focus", "text 7", "text "}));
}

// Whether the service ticked between the dismissal and the second field's activation or not, the
// second field gets a keyboard of its own and the typing.
TEST_F(TextInputTest, ASecondFieldTappedAfterTheFirstKeyboardWasDismissedGetsItsOwnKeyboard) {
  for (bool tickBetween : {true, false}) {
    Tap(kLeft);
    // Holding the old keyboard keeps its address from being reused, so the comparison below can't
    // mistake a new one for it.
    auto first = Keyboard();
    TouchScreenKeyboard::Dismiss();
    if (tickBetween) {
      Frame();
      Tap(kRight);
    } else {
      // No frame has run since the dismissal, so the service still has the first field as current
      // and must notice the closed keyboard by itself.
      plain->Activate();  // what the tap does, before any tick
    }
    ASSERT_NE(Keyboard(), first) << tickBetween;
    EXPECT_TRUE(Keyboard()->active()) << tickBetween;
    EXPECT_EQ(service.CurrentInputListener(), plain) << tickBetween;
    EXPECT_FALSE(age->Activated()) << tickBetween;
    Type("b");
    // The plain field keeps its text between the rounds: the second one starts from "b", and
    // typing appends another to make "bb".
    EXPECT_EQ(plain->Text(), std::string(tickBetween ? "b" : "bb")) << tickBetween;
    EXPECT_EQ(age->Text(), "") << tickBetween;
    EXPECT_TRUE(plain->Activated()) << "the new keyboard's open state holds: " << tickBetween;
    // Ends the input so that the next round starts with no current field.
    service.StopInput();
    Frame();
  }
}

TEST_F(TextInputTest, AFieldTappedWhileTheKeyboardIsUpTakesItOverSoTextLandsInOneField) {
  // Set before any focus, so that "hi" can reach the keyboard by the takeover alone; the "!" then
  // lands after it and not after the age field's "1".
  plain->Text("hi");
  Tap(kLeft);
  Type("1");
  Tap(kRight);
  EXPECT_EQ(service.CurrentInputListener(), plain);
  EXPECT_FALSE(age->Activated());
  EXPECT_EQ(Keyboard()->text(), "hi") << "the keyboard holds the new field's text";
  Type("!");
  EXPECT_EQ(plain->Text(), "hi!");
  EXPECT_EQ(age->Text(), "1");
  EXPECT_EQ(ageHeard.events, (std::vector<std::string>{"focus", "text 1", "unfocus"}));
}

TEST_F(TextInputTest, DisablingTheActiveFieldDeactivatesItAndItStopsBeingCurrent) {
  Tap(kLeft);
  Type("3");
  // No frame follows before the checks, so the field must deactivate and leave the service during
  // this call itself.
  age->gameObject()->SetActive(false);
  EXPECT_FALSE(age->Activated());
  EXPECT_EQ(service.CurrentInputListener(), nullptr);
  EXPECT_FALSE(Keyboard()->active()) << "its keyboard closes with it";
  Type("9");
  EXPECT_EQ(age->Text(), "3");
  age->gameObject()->SetActive(true);
  Tap(kLeft);
  // The reopened keyboard starts from the field's kept "3", so the 9 makes "39".
  Type("9");
  EXPECT_EQ(age->Text(), "39");
  EXPECT_EQ(ageHeard.events, (std::vector<std::string>{"focus", "text 3", "unfocus", "focus", "text 39"}));
}

TEST_F(TextInputTest, AFieldDestroyedWhileCurrentLeavesNothingPointingAtIt) {
  Tap(kLeft);
  Type("5");
  world.Destroy(age->gameObject());
  Frame();
  EXPECT_EQ(service.CurrentInputListener(), nullptr);
  EXPECT_FALSE(Keyboard()->active());
  // With a stale pointer in the service, the typing and the stop would both reach the destroyed
  // field.
  Type("6");
  service.StopInput();
  Tap(kRight);
  Type("ok");
  EXPECT_EQ(plain->Text(), "ok");
}

TEST_F(TextInputTest, BackspaceRemovesAWholeCharacterOfAnyLength) {
  Tap(kRight);
  // Each of these letters takes two bytes, so a backspace must cut 6 bytes to 4; removing a single
  // byte would leave broken UTF-8.
  Type("\xd0\xb4\xd0\xbe\xd0\xbc");  // дом
  Backspace();
  EXPECT_EQ(plain->Text(), "\xd0\xb4\xd0\xbe");
  // One character of four bytes. The first backspace takes it whole and the second takes the
  // two-byte letter before it, leaving one letter.
  Type("\xf0\x9f\x98\x80");
  Backspace();
  Backspace();
  EXPECT_EQ(plain->Text(), "\xd0\xb4");
  EXPECT_EQ(Shown(plain), "\xd0\xb4");
}

TEST_F(TextInputTest, WithoutAnOnScreenKeyboardATapOnlyFocusesTheField) {
  TouchScreenKeyboard::SetSupported(false);
  test_support::LogCapture log(LogLevel::Warning);
  Tap(kLeft);
  EXPECT_TRUE(age->Activated());
  // The field counts as activated and announces its focus, yet the service doesn't take it as
  // current because there is no keyboard to read from.
  EXPECT_EQ(service.CurrentInputListener(), nullptr);
  EXPECT_EQ(Keyboard(), nullptr);
  EXPECT_EQ(log.Count("no on-screen keyboard"), 1) << log.Text();
  EXPECT_EQ(ageHeard.events, (std::vector<std::string>{"focus"}));
}

using EditorTextInputTest = TextInputFixture<EditorTextInput>;

// The physical keyboard edits the service's text directly: a backspace takes a whole character,
// enter ends the input.
TEST_F(EditorTextInputTest, TypingBackspaceAndEnterFromThePhysicalKeyboard) {
  Tap(kRight);
  EXPECT_EQ(service.CurrentInputListener(), plain);
  // The last letter takes two bytes, and one backspace has to remove both to leave "caf".
  Type("caf\xc3\xa9");
  Backspace();
  EXPECT_EQ(plain->Text(), "caf");
  Input::Key(KeyCode::Return, true);
  Frame();
  EXPECT_FALSE(plain->Activated());
  EXPECT_EQ(service.CurrentInputListener(), nullptr);
  // Typed after enter has ended the input, so the text goes to no field.
  Type("x");
  EXPECT_EQ(plain->Text(), "caf");
}

}  // namespace
