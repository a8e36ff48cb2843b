// One configured popup: its id and the resource path of its template.
#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "ui/popups/PopupId.h"

struct PopupData {
  ::PopupId PopupId = ::PopupId::Settings;
  std::string ResourcesPath;
};

// "PopupId" is read by name or by number; anything else throws, so the loader can drop the entry.
void from_json(const nlohmann::json& j, PopupData& data);
