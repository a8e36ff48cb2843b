// The app's side of the native mute-switch override; there is no mute switch on this player.
#pragma once

namespace Native::iOS::Sound {

class IosSound {
 public:
  static void SetIgnoreMuteButton() {}
};

}  // namespace Native::iOS::Sound
