// An id and description filled in after construction (from a data file, say).
#pragma once
#include <string>

namespace Common {

class DataBind {
 public:
  int Id = 0;
  std::string Description;
};

}  // namespace Common
