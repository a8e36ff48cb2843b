// The app's side of the native review prompt, which this player does not have.
#pragma once

namespace Native::iOS::Review {

class IosReview {
 public:
  static bool IsAvailable() { return false; }
  static void Show() {}
};

}  // namespace Native::iOS::Review
