// The gameplay scene controllers' states; 0 means no state entered yet.
#pragma once

namespace Common::Scenes {
enum class GameState { Init = 1, Gameplay = 2, Loose = 3, Win = 4 };
}
