/*
 * Sends log lines to in-app listeners and the engine log. The tagged and coloured overloads only
 * shape the text; they all end in the one-argument Log, which alone raises the events and writes.
 */
#include "app/debug/DebugService.h"

#include <cctype>
#include <cstdio>

#include "app/platform/AppPlatform.h"
#include "engine/core/Log.h"

namespace Common {

bool DebugService::IsEditor() const { return AppPlatform::IsEditor(); }

void DebugService::Log(const std::string& message) {
  // Raised ahead of the build check, so these listeners also get lines in release builds.
  OnRawLog.Invoke(message);
  if (!AppPlatform::IsDebugBuild()) return;
  engine::Log::Info(message);
  OnLog.Invoke(message);
}

void DebugService::Log(const std::string& message, engine::Color color) {
  // Colour becomes markup in the text itself, so in the editor OnRawLog and OnLog listeners
  // receive the tags too.
  Log(IsEditor() ? Colored(message, color) : message);
}

void DebugService::Log(const std::string& tag, const std::string& message) { Log(FormatTagged(tag, message)); }

void DebugService::Log(const std::string& tag, const std::string& message, engine::Color color) {
  if (IsEditor()) Log(FormatTagged(tag, message), color);
  else Log(FormatTagged(tag, message));
}

std::string DebugService::FormatTagged(const std::string& tag, const std::string& message) {
  std::string upper = tag;
  // toupper is undefined for negative values, which a plain char can hold for non-ASCII bytes;
  // hence the cast.
  for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return upper + ": " + message;
}

std::string DebugService::Colored(const std::string& message, engine::Color color) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "%02X%02X%02X", engine::ToByte(color.r), engine::ToByte(color.g),
                engine::ToByte(color.b));
  return std::string("<color=#") + hex + ">" + message + "</color>";
}

}  // namespace Common
