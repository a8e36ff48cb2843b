// Receives search-ads attribution from the native iOS plugin, which calls OnResult or OnError on
// it by name. The records are read but not used further; on Android nothing arrives.
#pragma once
#include <string>

#include "app/ios/IadData.h"
#include "engine/core/Component.h"
#include "engine/di/Container.h"

namespace Native::iOS::IadPlugin {

class IadPluginHelper : public engine::Component, public engine::di::IInitializable {
 public:
  using Interfaces = engine::di::Types<engine::di::IInitializable>;

  void Initialize() override {}
  void OnResult(const std::string& json);
  void OnError(const std::string& text);

 protected:
  virtual void ProcessResult(const IadData& data) {}
};

}  // namespace Native::iOS::IadPlugin
