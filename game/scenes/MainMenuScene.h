// The main menu: the five characters standing on a meadow, the Play button, the settings button
// and the back key's close-app question.
#pragma once

namespace game {

void RegisterMainMenuScene();

}  // namespace game
