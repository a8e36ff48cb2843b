/*
 * Keeps the run's one on-screen keyboard and edits its text from Input. Open replaces the current
 * keyboard and switches the platform's text input on, Update applies each frame's typing, and
 * every way of closing goes through Close, which records the reason and switches text input off.
 * The state belongs to the run context and holds the last keyboard even after it closes, so its
 * text and status can still be read.
 */
#include "engine/input/TouchScreenKeyboard.h"

#include "engine/core/Log.h"
#include "engine/core/RunContext.h"
#include "engine/core/Utf8Step.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

struct KeyboardState {
  bool supported = true;
  std::shared_ptr<TouchScreenKeyboard> current;
  TouchScreenKeyboard::Platform platform;
};

KeyboardState& K() { return RunContext::Current().get<KeyboardState>(); }

const char* StatusName(TouchScreenKeyboard::Status s) {
  switch (s) {
    case TouchScreenKeyboard::Status::Visible: return "visible";
    case TouchScreenKeyboard::Status::Done: return "done";
    case TouchScreenKeyboard::Status::Canceled: return "closed by the app";
    case TouchScreenKeyboard::Status::LostFocus: return "hidden by the user";
  }
  return "?";
}

// What a parent types (an age, a feedback text) stays out of the log: only its length goes there.
std::string Characters(const std::string& text) {
  size_t n = 0;
  // Counts UTF-8 bytes that do not continue a character: "é" is the two bytes C3 A9, and only C3
  // counts, giving 1.
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return std::to_string(n) + (n == 1 ? " character" : " characters");
}

void SetTextInput(bool on) {
  // Without a platform hook, as in headless runs, the keyboard works on its text alone.
  if (K().platform.setTextInput) K().platform.setTextInput(on);
}

}  // namespace

const char* TouchScreenKeyboardTypeName(TouchScreenKeyboardType type) {
  switch (type) {
    case TouchScreenKeyboardType::Default: return "Default";
    case TouchScreenKeyboardType::ASCIICapable: return "ASCIICapable";
    case TouchScreenKeyboardType::NumbersAndPunctuation: return "NumbersAndPunctuation";
    case TouchScreenKeyboardType::URL: return "URL";
    case TouchScreenKeyboardType::NumberPad: return "NumberPad";
    case TouchScreenKeyboardType::PhonePad: return "PhonePad";
    case TouchScreenKeyboardType::NamePhonePad: return "NamePhonePad";
    case TouchScreenKeyboardType::EmailAddress: return "EmailAddress";
  }
  return "Default";
}

// Returns null when the platform has no keyboard, so callers must check. The two unnamed flags
// have no effect here.
std::shared_ptr<TouchScreenKeyboard> TouchScreenKeyboard::Open(const std::string& text, TouchScreenKeyboardType type,
                                                               bool, bool multiline, bool) {
  KeyboardState& k = K();
  if (!k.supported) {
    Log::Warning("keyboard: this platform has no on-screen keyboard; not opened");
    return nullptr;
  }
  // The old keyboard must close while it is still `current`: Close then turns text input off, and
  // the new one turns it on again below. In the other order the old one would leave it untouched.
  if (k.current && k.current->active()) k.current->Close(Status::Canceled);
  auto keyboard = std::make_shared<TouchScreenKeyboard>();
  keyboard->text_ = text;
  keyboard->type_ = type;
  keyboard->multiline_ = multiline;
  k.current = keyboard;
  SetTextInput(true);
  Log::Info(std::string("keyboard: opened (") + TouchScreenKeyboardTypeName(type) + ") with " + Characters(text));
  return keyboard;
}

bool TouchScreenKeyboard::isSupported() { return K().supported; }
void TouchScreenKeyboard::SetSupported(bool supported) { K().supported = supported; }

bool TouchScreenKeyboard::visible() { return K().current && K().current->active(); }

std::shared_ptr<TouchScreenKeyboard> TouchScreenKeyboard::Current() { return K().current; }

void TouchScreenKeyboard::Dismiss() {
  // visible() makes sure there is an open keyboard to close; otherwise nothing happens.
  if (visible()) K().current->Close(Status::LostFocus);
}

void TouchScreenKeyboard::SetPlatform(Platform platform) { K().platform = std::move(platform); }

void TouchScreenKeyboard::Update() {
  KeyboardState& k = K();
  if (!k.current || !k.current->active()) return;
  TouchScreenKeyboard& kb = *k.current;
  // The platform turned text input off on its own: the user hid the keyboard.
  if (k.platform.textInputOn && !k.platform.textInputOn()) {
    kb.Close(Status::LostFocus);
    return;
  }
  // Within one frame the order of keys and text is not kept: typed text first, then the keys.
  kb.text_ += Input::inputString();
  // With text "ab", a typed "c" and a Backspace in one frame, the result is "ab" again.
  if (Input::GetKeyDown(KeyCode::Backspace)) utf8::PopBack(kb.text_);
  // Handled last, so characters typed in the same frame are part of the text when the keyboard
  // closes as done.
  if (Input::GetKeyDown(KeyCode::Return)) {
    if (kb.multiline_) kb.text_ += '\n';
    else kb.Close(Status::Done);
  }
}

void TouchScreenKeyboard::SetActive(bool active) {
  // The check keeps the first closing reason: a keyboard that ended as Done does not turn into
  // Canceled.
  if (!active && this->active()) Close(Status::Canceled);
}

// Replaces the whole text; what is typed later is appended to the new one.
void TouchScreenKeyboard::SetText(const std::string& text) { text_ = text; }

void TouchScreenKeyboard::Close(Status why) {
  // Set before the platform is called, so active() is already false if the hook asks.
  status_ = why;
  // Only the open keyboard holds the platform's text input.
  if (K().current.get() == this) SetTextInput(false);
  Log::Info(std::string("keyboard: closed (") + StatusName(why) + ") with " + Characters(text_));
}

}  // namespace engine
