/*
 * Converts popup ids to names and back through one table, so both directions agree. An id without
 * a row is written as its number: 151 gives "Rate", 153 gives "153", which ParsePopupId does not
 * read back.
 */
#include "ui/popups/PopupId.h"

#include <array>
#include <utility>

namespace {
// A new id needs a row here and a larger array size.
constexpr std::array<std::pair<PopupId, const char*>, 7> kNames = {{
    {PopupId::Settings, "Settings"},
    {PopupId::Push, "Push"},
    {PopupId::Rate, "Rate"},
    {PopupId::PopupParentControlAge, "PopupParentControlAge"},
    {PopupId::ActionSelect, "ActionSelect"},
    {PopupId::ExitConfirm, "ExitConfirm"},
    {PopupId::Language, "Language"},
}};
}  // namespace

std::string PopupIdName(PopupId id) {
  for (auto& [value, name] : kNames)
    if (value == id) return name;
  return std::to_string(static_cast<int32_t>(id));
}

std::optional<PopupId> ParsePopupId(const std::string& name) {
  for (auto& [value, n] : kNames)
    if (name == n) return value;
  return std::nullopt;
}
