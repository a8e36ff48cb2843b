// Empty base of the app's save records.
#pragma once

namespace Common::Architecture {

class AbstractSavesData {
 public:
  virtual ~AbstractSavesData() = default;
};

}  // namespace Common::Architecture
