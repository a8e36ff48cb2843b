// The keys the app reads. The platform's back key (Android's back button) arrives as Escape.
#pragma once

namespace engine {

// The letters are the mini-game demos' try-out keys.
enum class KeyCode {
  None,
  Escape,
  Return,
  Backspace,
  Tab,
  Space,
  Delete,
  LeftArrow,
  RightArrow,
  UpArrow,
  DownArrow,
  Q,
  W,
  E
};

// Android's KEYCODE_BACK and KEYCODE_ESCAPE.
constexpr int kAndroidBackKeyCode = 4;
constexpr int kAndroidEscapeKeyCode = 111;

// The key an Android key code stands for, or None for keys the app does not read.
constexpr KeyCode KeyCodeFromAndroid(int androidKeyCode) {
  return androidKeyCode == kAndroidBackKeyCode || androidKeyCode == kAndroidEscapeKeyCode ? KeyCode::Escape
                                                                                          : KeyCode::None;
}

}  // namespace engine
