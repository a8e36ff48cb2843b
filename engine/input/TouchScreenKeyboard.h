// The phone's on-screen keyboard as the platform gives it: one keyboard at a time, opened with a
// text and a type, holding the text as the user edits it, and closing when the user is done, hides
// it, or the app closes it. Each frame, the characters typed that frame (SDL text input in a
// window, the script's `type` headless) are appended to the open keyboard's text, a backspace
// removes its last character (a code point) and enter closes a single-line keyboard as done.
// Opening and closing are logged, so a run's log and a test read what the keyboard did.
#pragma once
#include <functional>
#include <memory>
#include <string>

namespace engine {

enum class TouchScreenKeyboardType {
  Default,
  ASCIICapable,
  NumbersAndPunctuation,
  URL,
  NumberPad,
  PhonePad,
  NamePhonePad,
  EmailAddress
};

const char* TouchScreenKeyboardTypeName(TouchScreenKeyboardType type);

class TouchScreenKeyboard {
 public:
  enum class Status { Visible, Done, Canceled, LostFocus };

  // What the window's platform does when a keyboard opens or closes, and whether its text input
  // is still on (a phone's hide key turns it off behind the app's back). Headless runs have none.
  struct Platform {
    std::function<void(bool on)> setTextInput;
    std::function<bool()> textInputOn;
  };

  // Opens a keyboard with `text`; one that is open closes first. Needs isSupported().
  static std::shared_ptr<TouchScreenKeyboard> Open(const std::string& text,
                                                   TouchScreenKeyboardType type = TouchScreenKeyboardType::Default,
                                                   bool autocorrection = true, bool multiline = false,
                                                   bool secure = false);
  // Our phone players have one; tests turn it off to play a platform without.
  static bool isSupported();
  static void SetSupported(bool supported);
  // A keyboard is open now.
  static bool visible();
  // The keyboard opened last (open or closed), or none.
  static std::shared_ptr<TouchScreenKeyboard> Current();
  // The user hides the open keyboard (the phone's hide or back key).
  static void Dismiss();
  static void SetPlatform(Platform platform);
  // The frame's step; Input's per-frame hook calls it right after Input::Update.
  static void Update();

  bool active() const { return status_ == Status::Visible; }
  // False closes the keyboard as the app does; true on a closed one does nothing (open a new one).
  void SetActive(bool active);
  Status status() const { return status_; }
  const std::string& text() const { return text_; }
  void SetText(const std::string& text);
  TouchScreenKeyboardType type() const { return type_; }
  bool multiline() const { return multiline_; }

 private:
  void Close(Status why);

  std::string text_;
  TouchScreenKeyboardType type_ = TouchScreenKeyboardType::Default;
  bool multiline_ = false;
  Status status_ = Status::Visible;
};

}  // namespace engine
