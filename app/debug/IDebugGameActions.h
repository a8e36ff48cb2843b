// The debug panel's strip of per-scene shortcuts, as the scenes see it: a scene registers an
// action under its own identity and a name, and removes it when it no longer applies. Every action
// goes when the next scene starts loading.
#pragma once
#include <functional>
#include <string>

namespace Common::Debug {

class IDebugGameActions {
 public:
  virtual ~IDebugGameActions() = default;
  virtual void Register(const void* owner, const std::string& name, std::function<void()> action) = 0;
  // The first registered action of this owner and name; nothing when there is none.
  virtual void Unregister(const void* owner, const std::string& name) = 0;
};

}  // namespace Common::Debug
