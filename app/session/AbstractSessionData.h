// What every session record knows about how the run started; set once by the session service.
#pragma once

namespace Common::Architecture {

class AbstractSessionData {
 public:
  virtual ~AbstractSessionData() = default;
  bool IsFirstLaunch = false;
  bool OpenedWithRateByPush = false;
};

}  // namespace Common::Architecture
