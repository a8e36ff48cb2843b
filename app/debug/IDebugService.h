// The app's log facade: tagged lines for the engine log (debug builds) and for in-app listeners.
#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/di/Interfaces.h"

namespace Common {

class IDebugService : public engine::di::IInitializable, public engine::di::IDisposable {
 public:
  // Every logged line, in every build.
  engine::Event<const std::string&> OnRawLog;
  // Every logged line, in debug builds only.
  engine::Event<const std::string&> OnLog;

  virtual void Log(const std::string& message) = 0;
  virtual void Log(const std::string& message, engine::Color color) = 0;
  virtual void Log(const std::string& tag, const std::string& message) = 0;
  virtual void Log(const std::string& tag, const std::string& message, engine::Color color) = 0;
};

}  // namespace Common
