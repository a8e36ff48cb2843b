// Base of small records that data lists key by id.
#pragma once
#include <string>

namespace Common {

class AbstractData {
 public:
  explicit AbstractData(int id, std::string description = "") : Id(id), Description(std::move(description)) {}
  virtual ~AbstractData() = default;
  int Id;
  std::string Description;
};

}  // namespace Common
