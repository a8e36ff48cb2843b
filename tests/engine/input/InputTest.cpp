/*
 * Feeds hand-made pointer, mouse and key events to Input and checks what a frame's reader sees
 * afterwards. Events go in through static calls such as PointerDown and Key, world.Step runs the
 * update that Install attached to the World, and the getters are read after that step. Input's
 * state is shared by the whole process, so each fixture test starts by installing a new World. The
 * later tests build SDL events and pass them to SdlInputSource, then read the outcome through the
 * same getters.
 */
#include "engine/input/Input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/SdlInputSource.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

// The value itself is not under test: a step counts as one frame, and the expectations below count
// steps, not seconds.
constexpr double kDt = 1.0 / 60;

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The SDL tests depend on this size: a mouse y of 0 becomes 2000 - 1 - 0 = 1999, and a finger
    // at 0.3 of the width lands near 0.3 * 999 = 299.7.
    Screen::SetSize(1000, 2000);
    // Input outlives the fixture, so this call also drops fingers and keys that the previous test
    // left down.
    Input::Install(world);
  }
  World world;
};

TEST_F(InputTest, FingerGoesThroughEachPhaseOverFrames) {
  Input::PointerDown(1, {10, 20});
  world.Step(kDt);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2{});

  world.Step(kDt);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

  // Two moves in one frame merge into one Moved phase with the last position. The delta is taken
  // from the previous frame's position, (18, 26) - (10, 20) = (8, 6), not from the move before it.
  Input::PointerMove(1, {15, 20});
  Input::PointerMove(1, {18, 26});
  world.Step(kDt);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).position, (Vec2{18, 26}));
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{8, 6}));

  // The release carries its own position, so an ending touch can still have a delta: (20, 30) -
  // (18, 26) = (2, 4).
  Input::PointerUp(1, {20, 30});
  world.Step(kDt);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{2, 4}));

  // An ended touch stays readable for one frame and is gone after the next step.
  world.Step(kDt);
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, PressAndReleaseInOneFrameAreSeenInTwo) {
  // Three events for one finger arrive before a single step. Each change of phase needs a frame of
  // its own, so they come out as Began, Ended at (6, 6) and Began at (7, 7) over three steps;
  // merging them would lose the tap.
  Input::PointerDown(0, {5, 5});
  Input::PointerUp(0, {6, 6});
  Input::PointerDown(0, {7, 7});
  world.Step(kDt);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  world.Step(kDt);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(0).position, (Vec2{6, 6}));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  world.Step(kDt);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).position, (Vec2{7, 7}));
}

TEST_F(InputTest, CancelEndsWithoutMovingAndStrayEventsAreIgnored) {
  Input::PointerUp(3, {1, 1});  // never went down
  Input::PointerMove(3, {1, 1});
  Input::PointerDown(2, {40, 40});
  world.Step(kDt);
  ASSERT_EQ(Input::touchCount(), 1);
  // A cancel has no position, so the touch keeps its last one, and it must not look like a mouse
  // release, or an interrupted touch would count as a click.
  Input::PointerCancel(2);
  world.Step(kDt);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_EQ(Input::GetTouch(0).position, (Vec2{40, 40}));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, OutOfRangeTouchLogsAndGivesDefault) {
  // No finger is down, so index 3 is past the end; the default Touch is recognisable by its
  // fingerId of -1.
  Touch t = Input::GetTouch(3);
  EXPECT_EQ(t.fingerId, -1);
}

TEST_F(InputTest, MouseIsTheFirstFingerBothWays) {
  Input::PointerMove(0, {100, 200});  // hover: no touch
  world.Step(kDt);
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Input::mousePosition(), (Vec3{100, 200, 0}));
  EXPECT_FALSE(Input::GetMouseButton(0));

  // MouseButton takes no position, so the touch begins at the last hover point, (100, 200).
  Input::MouseButton(0, true);  // pressed where the mouse is
  world.Step(kDt);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).position, (Vec2{100, 200}));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));

  world.Step(kDt);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));

  // The press came through MouseButton and the release comes through PointerUp: both act on finger
  // 0, so either can finish what the other began. The move and the release share a frame, which
  // reports the release at its final position.
  Input::PointerMove(0, {110, 190});
  Input::PointerUp(0, {120, 180});
  world.Step(kDt);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), (Vec3{120, 180, 0}));

  Input::MouseButton(1, true);
  world.Step(kDt);
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_EQ(Input::touchCount(), 0);  // only the primary button is a finger
  // A button number outside the known ones reads as not pressed.
  EXPECT_FALSE(Input::GetMouseButton(7));
}

TEST_F(InputTest, KeyFlagsLastOneFrameAndRepeatsDoNotRetrigger) {
  Input::Key(KeyCode::Escape, true);
  // The key is already down, so this repeat must not queue a second press; the next frame would
  // otherwise report GetKeyDown again.
  Input::Key(KeyCode::Escape, true);
  world.Step(kDt);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  world.Step(kDt);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  Input::Key(KeyCode::Escape, false);
  Input::Key(KeyCode::Escape, true);  // a second press in the same frame waits a frame
  world.Step(kDt);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
  world.Step(kDt);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
}

TEST_F(InputTest, InstallingTwiceStillUpdatesOnceAFrame) {
  Input::Install(world);
  Input::Key(KeyCode::Space, true);
  // GetKeyDown holds for one update. If the second Install had added a second update, that one
  // would have cleared the flag within this same step.
  world.Step(kDt);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
}

TEST_F(InputTest, InstallOnANewWorldStartsClean) {
  Input::PointerDown(0, {1, 1});
  Input::Key(KeyCode::Escape, true);
  world.Step(kDt);
  // The finger and the key are still held when the new World takes over, and neither may carry
  // across.
  World other;
  Input::Install(other);
  other.Step(kDt);
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
}

// Uses no fixture, as these conversions need neither a World nor Input's state. A code without a
// mapping gives None.
TEST(KeyCodeTest, AndroidBackAndEscapeAreTheBackKey) {
  EXPECT_EQ(KeyCodeFromAndroid(kAndroidBackKeyCode), KeyCode::Escape);
  EXPECT_EQ(KeyCodeFromAndroid(kAndroidEscapeKeyCode), KeyCode::Escape);
  EXPECT_EQ(KeyCodeFromAndroid(29), KeyCode::None);
  EXPECT_EQ(SdlInputSource::KeyFromSdl(SDLK_ESCAPE), KeyCode::Escape);
  EXPECT_EQ(SdlInputSource::KeyFromSdl(SDLK_AC_BACK), KeyCode::Escape);
}

// SDL events as the window delivers them (no window exists here: mouse points are screen pixels
// counted from the top).
SDL_Event MouseButton(Uint32 type, Uint32 which, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
  // SDL_Event is a union: type tells the receiver which member to read, so it has to match the
  // member filled in below.
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}
// Uses the motion member, where which again names the device and so can mark the event as made
// from a touch.
SDL_Event MouseMotion(Uint32 which, int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}
// SDL gives finger positions as fractions of the window, 0 to 1, unlike the pixel positions of the
// mouse events above.
SDL_Event Finger(Uint32 type, SDL_TouchID touch, SDL_FingerID finger, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}
// A nonzero repeat marks the key-downs SDL sends while a key is held.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat;
  return e;
}

TEST_F(InputTest, SdlMouseBecomesFingerZeroInScreenPixels) {
  SdlInputSource sdl;
  EXPECT_TRUE(sdl.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 0, 100, 0)));
  world.Step(kDt);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).position, (Vec2{100, 1999}));  // top row, counted from the bottom
  sdl.HandleEvent(MouseMotion(0, 150, 1000));
  world.Step(kDt);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  sdl.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, 0, 150, 1000));
  world.Step(kDt);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(InputTest, SdlSyntheticCopiesAreNotCountedTwice) {
  SdlInputSource sdl;
  // A real finger, and the mouse events SDL makes from it.
  EXPECT_TRUE(sdl.HandleEvent(Finger(SDL_FINGERDOWN, 7, 42, 0.5f, 0.5f)));
  // SDL_TOUCH_MOUSEID marks a mouse event made from a touch. HandleEvent returns false for it, and
  // the finger count stays at one.
  EXPECT_FALSE(sdl.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 500, 1000)));
  EXPECT_FALSE(sdl.HandleEvent(MouseMotion(SDL_TOUCH_MOUSEID, 600, 1000)));
  world.Step(kDt);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));  // the first finger is the mouse
  sdl.HandleEvent(Finger(SDL_FINGERUP, 7, 42, 0.5f, 0.5f));
  EXPECT_FALSE(sdl.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID, 500, 1000)));
  // The first step shows the touch as Ended and the second removes it, so the mouse half of the
  // test starts with no touches.
  world.Step(kDt);
  world.Step(kDt);
  EXPECT_EQ(Input::touchCount(), 0);

  // A real mouse click, and the touch events SDL makes from it.
  EXPECT_TRUE(sdl.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 0, 10, 10)));
  // The mirror case: SDL_MOUSE_TOUCHID marks a touch made from the mouse, which would otherwise
  // add a second finger to the click.
  EXPECT_FALSE(sdl.HandleEvent(Finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.01f, 0.005f)));
  world.Step(kDt);
  EXPECT_EQ(Input::touchCount(), 1);
}

TEST_F(InputTest, SdlFingersTakeTheLowestFreeIds) {
  SdlInputSource sdl;
  sdl.HandleEvent(Finger(SDL_FINGERDOWN, 1, 100, 0.1f, 0.1f));
  sdl.HandleEvent(Finger(SDL_FINGERDOWN, 1, 200, 0.2f, 0.2f));
  world.Step(kDt);
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  // Lifting SDL finger 100 frees id 0 while finger 200 keeps id 1, so the next finger down, 300,
  // takes 0 and not 2.
  sdl.HandleEvent(Finger(SDL_FINGERUP, 1, 100, 0.1f, 0.1f));
  world.Step(kDt);
  world.Step(kDt);
  sdl.HandleEvent(Finger(SDL_FINGERDOWN, 1, 300, 0.3f, 0.3f));
  world.Step(kDt);
  // Looks the touch up by finger id, because the older finger 1 is still down and the index of the
  // new touch is not what is being tested.
  const Touch* t = Input::FindTouch(0);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->phase, TouchPhase::Began);
  EXPECT_NEAR(t->position.x, 0.3f * 999, 0.01f);
}

TEST_F(InputTest, SdlKeysMapEscapeAndBackAndSkipRepeats) {
  SdlInputSource sdl;
  EXPECT_TRUE(sdl.HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_AC_BACK)));
  world.Step(kDt);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  // The return value tells whether the event was used: false for a repeat, and below for a key
  // that has no mapping.
  EXPECT_FALSE(sdl.HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_AC_BACK, 1)));
  sdl.HandleEvent(KeyEvent(SDL_KEYUP, SDLK_AC_BACK));
  world.Step(kDt);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(sdl.HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_F13)));
}

}  // namespace
}  // namespace engine
