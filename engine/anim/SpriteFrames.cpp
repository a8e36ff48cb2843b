/*
 * Keeps named sprites in the order they were added and swaps them by index onto the renderer,
 * whose earlier sprite is remembered once.
 */
#include "engine/anim/SpriteFrames.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

void SpriteFrames::Add(std::string name, std::shared_ptr<Sprite> sprite) {
  for (auto& f : frames_)
    if (f.name == name) {
      // Replacing in place keeps indices already handed out by IndexOf valid.
      f.sprite = std::move(sprite);
      return;
    }
  frames_.push_back({std::move(name), std::move(sprite)});
}

int SpriteFrames::IndexOf(const std::string& name) const {
  for (size_t i = 0; i < frames_.size(); ++i)
    if (frames_[i].name == name) return static_cast<int>(i);
  return -1;
}

void SpriteFrames::Show(int index) {
  if (index == shown_) return;
  auto* renderer = gameObject()->GetComponent<SpriteRenderer>();
  // shown_ is still unchanged here, so a later call with this index tries again.
  if (!renderer) return;
  if (!originalTaken_) {
    original_ = renderer->sprite;
    originalTaken_ = true;
  }
  shown_ = index;
  // With 2 frames, index 2 restores original_ just as -1 does.
  renderer->sprite = index >= 0 && index < count() ? frames_[static_cast<size_t>(index)].sprite : original_;
}

}  // namespace engine
