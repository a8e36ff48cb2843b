#include "engine/input/InputScript.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/input/ScriptAppCommands.h"
#include "engine/input/TouchScreenKeyboard.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/render/Screen.h"
#include "support/LogCapture.h"

namespace engine {
namespace {

constexpr double kDt = 1.0 / 60;

TEST(InputScriptParseTest, BadLinesAreReportedWithTheirNumberAndSkipped) {
  const char* text =
      "# a comment\n"
      "\n"
      "tap 10 20   # trailing comment\n"
      "jump 1 2\n"
      "tap 10\n"
      "tap ten 20\n"
      "press 50% 25%\n"
      "stroke 1 0 0\n"
      "stroke -1 0 0 1 1\n"
      "wait -2\n"
      "wait 3x\n"
      "wait 1.5f\n"
      "wait 12f\n"
      "WAIT 0.5s\n"
      "screenshot ../../etc/passwd\n"
      "screenshot menu-01\n"
      "back now\n"
      "release\r\n"
      "quit\n";
  InputScript s = InputScript::Parse(text, "t");
  std::vector<int> lines;
  for (auto& c : s.commands()) lines.push_back(c.line);
  EXPECT_EQ(lines, (std::vector<int>{3, 7, 13, 14, 16, 18, 19}));
  ASSERT_EQ(s.errors().size(), 10u);
  EXPECT_EQ(s.errors()[0], "input script t:4: unknown command 'jump', line skipped: jump 1 2");
  EXPECT_NE(s.errors()[2].find("t:6: bad coordinate 'ten'"), std::string::npos);
  EXPECT_NE(s.errors()[8].find("t:15: bad name"), std::string::npos);

  const auto& c = s.commands();
  EXPECT_EQ(c[1].op, ScriptOp::Press);
  EXPECT_EQ(c[1].points[0].Resolve(1000, 2000), (Vec2{500, 500}));
  EXPECT_EQ(c[2].op, ScriptOp::WaitFrames);
  EXPECT_EQ(c[2].frames, 12);
  EXPECT_EQ(c[3].op, ScriptOp::WaitSeconds);
  EXPECT_EQ(c[3].seconds, 0.5);
  EXPECT_EQ(c[4].name, "menu-01");
}

TEST(InputScriptParseTest, DurationsThatWouldNeverEndAreRefused) {
  for (const char* line : {"wait 1e300", "wait 1e300s", "wait nan", "wait inf", "stroke 1e300 0 0 1 1"}) {
    InputScript s = InputScript::Parse(line, "t");
    EXPECT_TRUE(s.commands().empty()) << line;
    ASSERT_EQ(s.errors().size(), 1u) << line;
    EXPECT_NE(s.errors()[0].find("t:1: bad "), std::string::npos) << s.errors()[0];
  }
}

TEST(InputScriptParseTest, AGarbageFileIsReportedEscapedCutAndThenCounted) {
  std::string text;
  for (int i = 0; i < 50; ++i) text += std::string("\x01\xff tap\x00 ", 8) + std::to_string(i) + "\n";
  text += std::string(100000, 'z') + "\n";
  test_support::LogCapture log;
  InputScript s = InputScript::Parse(text, "bin");
  EXPECT_TRUE(s.commands().empty());
  EXPECT_EQ(s.errors().size(), 51u);
  ASSERT_EQ(log.Lines().size(), InputScript::kMaxLoggedErrors + 1) << log.Text();
  for (const std::string& line : log.Lines()) {
    EXPECT_LT(line.size(), 400u) << line;
    for (unsigned char c : line) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << line;
  }
  EXPECT_NE(log.Lines()[0].find("\\x01\\xff tap\\x00 0"), std::string::npos) << log.Lines()[0];
  EXPECT_NE(log.Lines().back().find("31 more bad lines"), std::string::npos) << log.Lines().back();
}

// `type` takes the rest of the line as it is written, inner spaces and all; it needs some text
// and the text must be UTF-8 a keyboard could have typed.
TEST(InputScriptParseTest, TypeTakesTheRestOfTheLineAsUtf8Text) {
  struct Case {
    const char* line;
    const char* text;   // null: the line is refused
    const char* error;  // part of the refusal
  };
  const Case cases[] = {
      {"type 12", "12", nullptr},
      {"  TYPE\t hello  world \r", "hello  world", nullptr},
      {"type 4a2 # the age", "4a2", nullptr},
      {"type \xc3\xa9t\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac", "\xc3\xa9t\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac", nullptr},
      {"type", nullptr, "expects the text to type"},
      {"type    # only a comment", nullptr, "expects the text to type"},
      {"type ab\xff", nullptr, "the text is not valid UTF-8"},
      {"type \xc0\xaf", nullptr, "the text is not valid UTF-8"},  // an overlong '/'
  };
  for (const Case& c : cases) {
    test_support::LogCapture log;
    InputScript s = InputScript::Parse(c.line, "t");
    if (c.text) {
      ASSERT_EQ(s.commands().size(), 1u) << c.line << log.Text();
      EXPECT_EQ(s.commands()[0].op, ScriptOp::Type);
      EXPECT_EQ(s.commands()[0].text, c.text) << c.line;
    } else {
      EXPECT_TRUE(s.commands().empty()) << c.line;
      ASSERT_EQ(log.size(), 1u) << c.line;
      EXPECT_TRUE(log.Contains(std::string("t:1: ") + c.error)) << log.Text();
    }
  }
}

TEST(InputScriptParseTest, UnreadableFileGivesAnEmptyScript) {
  InputScript s = InputScript::Load("/nonexistent/dir/script.txt");
  EXPECT_TRUE(s.commands().empty());
  EXPECT_EQ(s.errors().size(), 1u);
}

// Plays a script in a world and writes down, frame by frame, what Input shows and what was asked.
class ScriptPlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetSize(1000, 2000);
    Input::Install(world);
    world.AddFrameHook(FramePhase::EarlyUpdate, [this] { Record(); });
  }
  void Play(const std::string& text, int frames) {
    InputScriptPlayer::Callbacks cb;
    cb.onScreenshot = [this](const std::string& n) { Note("shot " + n); };
    cb.onPause = [this] { Note("pause"); };
    cb.onResume = [this] { Note("resume"); };
    cb.onQuit = [this] { Note("quit"); };
    cb.onFinished = [this] { Note("finished"); };
    player = std::make_unique<InputScriptPlayer>(InputScript::Parse(text), cb);
    player->Attach(world);
    for (int i = 0; i < frames; ++i) world.Step(kDt);
  }
  void Note(const std::string& what) { events.push_back(std::to_string(world.clock().frameCount()) + " " + what); }
  void Record() {
    static const char* kPhase[] = {"began", "moved", "stationary", "ended", "canceled"};
    for (const Touch& t : Input::touches()) {
      std::ostringstream o;
      o << "touch " << kPhase[static_cast<int>(t.phase)] << " " << t.position.x << "," << t.position.y;
      Note(o.str());
    }
    if (Input::GetKeyDown(KeyCode::Escape)) Note("back down");
    if (Input::GetKeyUp(KeyCode::Escape)) Note("back up");
  }
  World world;
  std::unique_ptr<InputScriptPlayer> player;
  std::vector<std::string> events;
};

TEST_F(ScriptPlayTest, TapsKeysWaitsAndCallbacksLandOnTheirFrames) {
  Play(
      "tap 10 20\n"
      "screenshot a\n"
      "wait 2f\n"
      "back\n"
      "pause\n"
      "wait 0.05\n"  // three frames
      "resume\n"
      "press 10% 50%\n"
      "release\n",
      12);
  EXPECT_EQ(events, (std::vector<std::string>{
                        "1 touch began 10,20",
                        "2 shot a",  // the release frame
                        "2 touch ended 10,20",
                        "4 back down",
                        "5 pause",
                        "5 back up",
                        "8 resume",
                        "8 finished",
                        "8 touch began 100,1000",
                        "9 touch ended 100,1000",
                    }));
  EXPECT_TRUE(player->finished());
}

TEST_F(ScriptPlayTest, StrokeMovesAtEvenSpeedAndLiftsAfterTheLastPoint) {
  // 300 pixels in 0.05 s: three frames of 100 pixels, turning the corner on the way.
  Play("stroke 0.05 0 0 100 0 100 200\nquit\nscreenshot never\n", 8);
  EXPECT_EQ(events, (std::vector<std::string>{
                        "1 touch began 0,0",
                        "2 touch moved 100,0",
                        "3 touch moved 100,100",
                        "4 touch moved 100,200",
                        "5 quit",
                        "5 touch ended 100,200",
                    }));
}

// Typed text reaches the open keyboard in the frame of the command; with none open the run says
// the text went nowhere.
TEST_F(ScriptPlayTest, TypeFillsTheOpenKeyboardAndWarnsWithoutOne) {
  test_support::LogCapture log(LogLevel::Warning);
  Play("type lost\nwait 1f\ntype 4a2\nwait 1f\ntype  \xd0\xbf\xd1\x80\xd0\xb8\n", 1);
  EXPECT_EQ(log.Count("line 1: type with no keyboard open; 'lost' goes to no field"), 1) << log.Text();
  auto keyboard = TouchScreenKeyboard::Open("", TouchScreenKeyboardType::NumberPad);
  for (int i = 0; i < 4; ++i) world.Step(kDt);
  EXPECT_EQ(keyboard->text(), "4a2\xd0\xbf\xd1\x80\xd0\xb8");
  EXPECT_EQ(log.size(), 1u) << log.Text();
  EXPECT_TRUE(player->finished());
}

TEST_F(ScriptPlayTest, ReleaseWithoutPressIsSkipped) {
  Play("release\ntap 1 1\n", 3);
  EXPECT_EQ(events, (std::vector<std::string>{"1 touch began 1,1", "2 finished", "2 touch ended 1,1"}));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// The network switches take effect in their own frame, in script order, and take no arguments.
TEST_F(ScriptPlayTest, OfflineAndOnlineForceTheNetworkInTheirFrame) {
  std::vector<std::string> seen;
  world.AddFrameHook(FramePhase::Update, [&] {
    auto f = NetworkReachability::forced();
    seen.push_back(!f ? "probe" : *f ? "online" : "offline");
  });
  test_support::LogCapture log;
  Play("offline\nwait 1f\nonline\nwait 1f\noffline now\n", 4);
  EXPECT_EQ(seen, (std::vector<std::string>{"offline", "online", "online", "online"}));
  EXPECT_TRUE(NetworkReachability::IsReachable());
  EXPECT_TRUE(log.Contains(":5: takes no arguments")) << log.Text();
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// show-ad takes one of the three ad types in any case and a tag; anything else is a bad line.
TEST(InputScriptParseTest, ShowAdTakesAnAdTypeAndATag) {
  struct Case {
    const char* line;
    const char* type;   // the parsed type; none: the line is refused
    const char* error;  // part of the refusal
  } cases[] = {
      {"show-ad interstitial level_end", "interstitial", nullptr},
      {"SHOW-AD Rewarded gift", "rewarded", nullptr},
      {"show-ad banner menu", "banner", nullptr},
      {"show-ad video x", nullptr, "bad ad type 'video'"},
      {"show-ad interstitial", nullptr, "expects an ad type"},
      {"show-ad interstitial a b", nullptr, "expects an ad type"},
  };
  for (const Case& c : cases) {
    test_support::LogCapture log;
    InputScript s = InputScript::Parse(c.line, "t");
    if (c.type) {
      ASSERT_EQ(s.commands().size(), 1u) << c.line;
      EXPECT_EQ(s.commands()[0].op, ScriptOp::ShowAd);
      EXPECT_EQ(s.commands()[0].name, c.type);
      EXPECT_FALSE(s.commands()[0].text.empty());
    } else {
      EXPECT_TRUE(s.commands().empty()) << c.line;
      EXPECT_TRUE(log.Contains(std::string("t:1: ") + c.error)) << log.Text();
    }
  }
}

// The request reaches the app's handler in its frame with the type and tag; without a handler the
// line is one warning and the script goes on.
TEST_F(ScriptPlayTest, ShowAdAsksTheAppsHandlerAndIsSkippedWithoutOne) {
  test_support::LogCapture log(LogLevel::Warning);
  ScriptAppCommands::SetShowAd([this](const std::string& type, const std::string& tag) {
    Note("show-ad " + type + " " + tag);
    // A handler that lets go of itself while it runs does not pull the rug from under the call.
    ScriptAppCommands::SetShowAd({});
  });
  Play("wait 1f\nshow-ad Interstitial end_of_level\nwait 1f\nshow-ad rewarded gift\ntap 1 1\n", 4);
  EXPECT_EQ(events, (std::vector<std::string>{"2 show-ad interstitial end_of_level", "3 touch began 1,1", "4 finished",
                                              "4 touch ended 1,1"}));
  EXPECT_EQ(log.Count("line 4: show-ad rewarded: this run has no ads to ask, skipped"), 1) << log.Text();
}

}  // namespace
}  // namespace engine
