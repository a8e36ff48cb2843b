// Run-time identity of the player: which phone platform the app behaves as (Android unless a run
// says otherwise), whether this is a debug build, and whether it runs inside an editor (never here).
// Kept per run (engine/core/RunContext.h).
#pragma once
#include <string>

namespace Common {

enum class RuntimePlatform { Android, IPhonePlayer };

class AppPlatform {
 public:
  static RuntimePlatform Current();
  static bool IsAndroid() { return Current() == RuntimePlatform::Android; }
  static bool IsIos() { return Current() == RuntimePlatform::IPhonePlayer; }
  static void Set(RuntimePlatform p);
  static bool IsDebugBuild();
  static void SetDebugBuild(bool debug);
  static constexpr bool IsEditor() { return false; }
  // The installed app's application identifier, as the store knows it.
  static constexpr const char* kApplicationIdentifier = "com.vantrel.toddlepaint";
  static std::string ApplicationIdentifier();
  static void SetApplicationIdentifier(std::string id);
};

}  // namespace Common
