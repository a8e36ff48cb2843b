// Identifiers of the app's popups; the configuration names them by these names.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

enum class PopupId : int32_t {
  Settings = 2,
  Push = 150,
  Rate = 151,
  PopupParentControlAge = 152,
  ActionSelect = 154,
  ExitConfirm = 155,
  Language = 156,
};

// Every defined popup, in value order.
inline constexpr std::array<PopupId, 7> kAllPopupIds = {
    PopupId::Settings,     PopupId::Push,        PopupId::Rate,    PopupId::PopupParentControlAge,
    PopupId::ActionSelect, PopupId::ExitConfirm, PopupId::Language};

// The value's name, or its number for a value without a name.
std::string PopupIdName(PopupId id);
// Exact, case-sensitive match of a name.
std::optional<PopupId> ParsePopupId(const std::string& name);
