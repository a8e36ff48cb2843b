// Scenes of the app that stand in until their real content exists, and the load screen.
#pragma once
#include <cstdint>

#include "engine/core/Prefabs.h"
#include "ui/dialogs/AlertDialogLayer.h"
#include "ui/popups/PopupTemplates.h"

namespace game {

constexpr const char* kLoadscreenTemplate = "Prefabs/Loadscreen";
constexpr int kLoadscreenLayer = 8;
// Layers only their own cameras draw: a scene camera that drew them too would rasterise every
// popup and dialog label a second time, at its own scale.
constexpr uint32_t kOverlayLayers =
    (1u << PopupTemplates::kPopupLayer) | (1u << Common::Dialogs::AlertDialogLayer::kLayer);

void RegisterLoadscreenTemplate();
// Registers a placeholder for every level that has no real scene registered yet.
void RegisterPlaceholderScenes();

}  // namespace game
