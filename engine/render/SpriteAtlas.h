// A sprite atlas: the images of one picture in one art set, kept together under a name. The
// images stay files of their own in the set's folder; the atlas says where they are and at how
// many pixels per world unit they are drawn.
#pragma once
#include <string>
#include <vector>

namespace engine {

class SpriteAtlas {
 public:
  SpriteAtlas() = default;
  SpriteAtlas(std::string name, std::string folder, float pixelsPerUnit, std::vector<std::string> sprites)
      : name_(std::move(name)),
        folder_(std::move(folder)),
        pixelsPerUnit_(pixelsPerUnit),
        sprites_(std::move(sprites)) {}

  const std::string& name() const { return name_; }
  // Resource folder of the images.
  const std::string& folder() const { return folder_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  const std::vector<std::string>& sprites() const { return sprites_; }
  bool Has(const std::string& sprite) const;
  // Resource path of one of its images.
  std::string ImagePath(const std::string& sprite) const { return folder_ + "/" + sprite; }

 private:
  std::string name_;
  std::string folder_;
  float pixelsPerUnit_ = 100;
  std::vector<std::string> sprites_;
};

}  // namespace engine
