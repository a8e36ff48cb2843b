/*
 * Converts the save record to and from a one-member JSON object, checking the stored number before
 * it is narrowed to int.
 */
#include "app/files/SavesData.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <stdexcept>

namespace Common::Architecture {

void to_json(nlohmann::json& j, const SavesData& data) { j = {{SavesData::kCycleNumberKey, data._cycleNumber}}; }

void from_json(const nlohmann::json& j, SavesData& data) {
  if (!j.is_object()) throw std::invalid_argument("a save record is a JSON object");
  auto it = j.find(SavesData::kCycleNumberKey);
  if (it == j.end()) return;
  // The value is compared as long long, so 2147483648 is refused here instead of being narrowed to
  // some other int.
  if (!it->is_number_integer() || it->get<long long>() < std::numeric_limits<int>::min() ||
      it->get<long long>() > std::numeric_limits<int>::max())
    throw std::invalid_argument("\"_cycleNumber\" is not a 32-bit integer");
  data._cycleNumber = it->get<int>();
}

}  // namespace Common::Architecture
