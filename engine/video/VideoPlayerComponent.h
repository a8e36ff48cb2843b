// A VideoPlayer on a game object, stepped by the world's unscaled clock: a clip keeps its pace
// while the game's time scale is changed or paused under a full-screen ad.
#pragma once
#include "engine/core/Component.h"
#include "engine/video/VideoPlayer.h"

namespace engine {

class VideoPlayerComponent : public Component {
 public:
  VideoPlayer& player() { return player_; }
  void Update() override;
  void OnDestroy() override { player_.Close(); }

 private:
  VideoPlayer player_;
};

}  // namespace engine
