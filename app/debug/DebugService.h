// The app-wide log service: every line goes to OnRawLog; in debug builds also to the engine log
// and OnLog. Tagged lines read "TAG: message".
#pragma once
#include "app/debug/IDebugService.h"
#include "engine/di/Container.h"

namespace Common {

class DebugService : public IDebugService {
 public:
  using Interfaces = engine::di::Types<IDebugService, engine::di::IInitializable, engine::di::IDisposable>;

  bool IsEditor() const;
  void Initialize() override {}
  void Dispose() override {}
  void Log(const std::string& message) override;
  void Log(const std::string& message, engine::Color color) override;
  void Log(const std::string& tag, const std::string& message) override;
  void Log(const std::string& tag, const std::string& message, engine::Color color) override;

  static std::string FormatTagged(const std::string& tag, const std::string& message);
  static std::string Colored(const std::string& message, engine::Color color);
};

}  // namespace Common
