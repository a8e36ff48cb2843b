// The app's save record: play cycles completed since install. Stored as {"_cycleNumber": n}.
#pragma once
#include <nlohmann/json_fwd.hpp>

#include "app/files/AbstractSavesData.h"

namespace Common::Architecture {

class SavesData : public AbstractSavesData {
 public:
  static constexpr const char* kCycleNumberKey = "_cycleNumber";

  int CycleNumber() const { return _cycleNumber; }
  void SetCycleNumber(int value) { _cycleNumber = value; }

  friend void to_json(nlohmann::json& j, const SavesData& data);
  // A missing member keeps its default; a member of the wrong type fails the read.
  friend void from_json(const nlohmann::json& j, SavesData& data);

 private:
  int _cycleNumber = 0;
};

}  // namespace Common::Architecture
