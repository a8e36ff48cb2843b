// Named sprites an animation can show on an object's SpriteRenderer ("smile", "blink"): builders
// fill the table, sprite tracks of clips name the frames.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer;

class SpriteFrames final : public Component {
 public:
  void Add(std::string name, std::shared_ptr<Sprite> sprite);
  int IndexOf(const std::string& name) const;  // -1 when there is no such frame
  const std::shared_ptr<Sprite>& sprite(int index) const { return frames_[static_cast<size_t>(index)].sprite; }
  int count() const { return static_cast<int>(frames_.size()); }

  // Shows frame `index` on the object's SpriteRenderer; -1 brings back the sprite it had when
  // the first frame was shown.
  void Show(int index);

 private:
  struct Frame {
    std::string name;
    std::shared_ptr<Sprite> sprite;
  };
  std::vector<Frame> frames_;
  std::shared_ptr<Sprite> original_;
  bool originalTaken_ = false;
  int shown_ = -1;
};

}  // namespace engine
