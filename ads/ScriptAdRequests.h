// Carries the headless script's `show-ad TYPE TAG` to the app's ad behaviour, with one log line
// saying what was asked and whether an ad of that type was ready. Handed to the script while it
// exists; nothing in the app's own screens goes through it.
#pragma once
#include <string>

#include "ads/IAdBehavior.h"
#include "engine/di/Interfaces.h"

namespace Advertisment {

class ScriptAdRequests : public engine::di::IInitializable, public engine::di::IDisposable {
 public:
  explicit ScriptAdRequests(IAdBehavior* adBehavior) : _adBehavior(adBehavior) {}
  ~ScriptAdRequests() override;

  void Initialize() override;
  void Dispose() override;

  // `type` as the script spells it in lower case.
  void Request(const std::string& type, const std::string& tag);

 private:
  IAdBehavior* _adBehavior;
  bool _handed = false;
};

}  // namespace Advertisment
