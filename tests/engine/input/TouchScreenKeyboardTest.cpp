// The on-screen keyboard: what the frame's typing and keys do to its text, how it closes, and what
// it tells the platform and the log.
#include "engine/input/TouchScreenKeyboard.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "support/LogCapture.h"

namespace engine {
namespace {

constexpr double kDt = 1.0 / 60;
using Status = TouchScreenKeyboard::Status;

class KeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override { Input::Install(world); }
  void Frame() { world.Step(kDt); }
  // A key's press and release, one frame each.
  void Press(KeyCode key) {
    Input::Key(key, true);
    Frame();
    Input::Key(key, false);
    Frame();
  }
  World world;
};

TEST_F(KeyboardTest, BackspaceRemovesOneCodePointWhateverItsLength) {
  struct Case {
    const char* start;
    const char* left;
  };
  const Case cases[] = {
      {"ab", "a"},
      {"a\xc3\xa9", "a"},                // é: two bytes
      {"7\xe6\x97\xa5", "7"},            // 日: three bytes
      {"x\xf0\x9f\x98\x80", "x"},        // an emoji: four bytes
      {"\xd9\x85\xd8\xb1", "\xd9\x85"},  // Arabic: the last letter in memory order
      {"a\x80\x80", "a\x80"},            // stray continuation bytes go one at a time
      {"", ""},
  };
  for (const Case& c : cases) {
    auto keyboard = TouchScreenKeyboard::Open(c.start);
    Press(KeyCode::Backspace);
    EXPECT_EQ(keyboard->text(), c.left) << c.start;
    EXPECT_TRUE(keyboard->active());
  }
}

TEST_F(KeyboardTest, TypedTextIsAppendedAndEnterClosesASingleLineKeyboardAsDone) {
  auto keyboard = TouchScreenKeyboard::Open("1", TouchScreenKeyboardType::NumberPad);
  Input::TypeText("2");
  Frame();
  Input::TypeText("\xc3\xa9");
  Frame();
  EXPECT_EQ(keyboard->text(), "12\xc3\xa9");
  Press(KeyCode::Return);
  EXPECT_FALSE(keyboard->active());
  EXPECT_EQ(keyboard->status(), Status::Done);
  EXPECT_FALSE(TouchScreenKeyboard::visible());
  Input::TypeText("3");
  Frame();
  EXPECT_EQ(keyboard->text(), "12\xc3\xa9") << "a closed keyboard takes no more text";

  auto notes = TouchScreenKeyboard::Open("a", TouchScreenKeyboardType::Default, true, true);
  Press(KeyCode::Return);
  EXPECT_TRUE(notes->active());
  EXPECT_EQ(notes->text(), "a\n");
}

// One keyboard at a time: opening another closes the first; the app, the user's hide key and the
// platform turning text input off close it with their own status, and every change is logged.
TEST_F(KeyboardTest, EachWayOfClosingHasItsStatusAndIsLoggedAndTheTextInputFollows) {
  std::vector<bool> textInput;
  bool platformOn = true;
  TouchScreenKeyboard::SetPlatform({[&](bool on) {
                                      textInput.push_back(on);
                                      platformOn = on;
                                    },
                                    [&] { return platformOn; }});
  test_support::LogCapture log;
  auto first = TouchScreenKeyboard::Open("a", TouchScreenKeyboardType::NumberPad);
  auto second = TouchScreenKeyboard::Open("b");
  EXPECT_EQ(first->status(), Status::Canceled);
  EXPECT_EQ(TouchScreenKeyboard::Current(), second);
  TouchScreenKeyboard::Dismiss();
  EXPECT_EQ(second->status(), Status::LostFocus);
  auto third = TouchScreenKeyboard::Open("c");
  third->SetActive(false);
  EXPECT_EQ(third->status(), Status::Canceled);
  auto fourth = TouchScreenKeyboard::Open("d");
  platformOn = false;  // the phone hid it
  Frame();
  EXPECT_EQ(fourth->status(), Status::LostFocus);
  EXPECT_EQ(textInput, (std::vector<bool>{true, false, true, false, true, false, true, false}));
  EXPECT_EQ(log.Text(),
            "keyboard: opened (NumberPad) with 1 character\n"
            "keyboard: closed (closed by the app) with 1 character\n"
            "keyboard: opened (Default) with 1 character\n"
            "keyboard: closed (hidden by the user) with 1 character\n"
            "keyboard: opened (Default) with 1 character\n"
            "keyboard: closed (closed by the app) with 1 character\n"
            "keyboard: opened (Default) with 1 character\n"
            "keyboard: closed (hidden by the user) with 1 character\n");
}

TEST_F(KeyboardTest, APlatformWithoutOneOpensNoneAndSaysSo) {
  TouchScreenKeyboard::SetSupported(false);
  test_support::LogCapture log;
  EXPECT_EQ(TouchScreenKeyboard::Open("x"), nullptr);
  EXPECT_FALSE(TouchScreenKeyboard::visible());
  EXPECT_TRUE(log.Contains("no on-screen keyboard")) << log.Text();
}

}  // namespace
}  // namespace engine
