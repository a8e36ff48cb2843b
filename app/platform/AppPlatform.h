// Run-time identity of the player: which phone platform the app behaves as (Android unless a run
// says otherwise), whether this is a debug build, and whether it runs inside an editor (never here).
#pragma once

namespace Common {

enum class RuntimePlatform { Android, IPhonePlayer };

class AppPlatform {
 public:
  static RuntimePlatform Current() { return platform_; }
  static bool IsAndroid() { return platform_ == RuntimePlatform::Android; }
  static bool IsIos() { return platform_ == RuntimePlatform::IPhonePlayer; }
  static void Set(RuntimePlatform p) { platform_ = p; }
  static bool IsDebugBuild() { return debugBuild_; }
  static void SetDebugBuild(bool debug) { debugBuild_ = debug; }
  static constexpr bool IsEditor() { return false; }

 private:
  static inline RuntimePlatform platform_ = RuntimePlatform::Android;
  static inline bool debugBuild_ = false;
};

}  // namespace Common
