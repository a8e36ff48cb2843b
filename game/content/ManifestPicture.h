// A picture baked by the art pipeline (a folder holding manifest.json and its x1/x2 image sets)
// built as scene objects: under a "Rig", one joint per part placed at the part's pivot, so clips
// turn and squash a part around the joint the artist marked; under each joint the paintable part
// with its underlay, outline, always-on-top details and hint path.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Vec3.h"

namespace engine {
class JobBatch;
class GameObject;
class Sprite;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace GameMechanicsStorage::NewShapeColoring {
class PaintingShapeController;
}

namespace game::content {

// Sorting orders of a picture. Quads all share one order (the active part lifts itself to 2), so
// the layering among parts comes from depth: a part the artist drew later sits nearer.
constexpr int kUnderlayOrder = 0;
constexpr int kQuadOrder = 0;
constexpr int kOutlineOrder = 10;
constexpr int kLineArtOrder = 11;  // a finished part's lines, over every part's colouring outline
constexpr int kDetailOrder = 20;
constexpr float kLayerDepth = 0.01f;   // between two parts' joints
constexpr float kLocalDepth = 0.001f;  // between a part's underlay, quad and details
constexpr float kColliderDepth = 0.2f;
// Seconds of a part's finishing glow before it is saved.
constexpr float kCompleteFxDelay = 1.0f;

struct ManifestDetail {
  std::string name;
  std::string image;
  engine::Vec3 position;  // picture units
};

struct ManifestPart {
  std::string name;
  int sortingOrder = 0;
  bool trick = false;
  engine::Vec3 sizePixels;  // at the base resolution
  engine::Vec3 position;
  engine::Vec3 pivot;
  std::string savePath;
  std::string mask, outline, background;
  std::vector<engine::Vec3> tutorialPoints;
  std::vector<ManifestDetail> details;
};

struct ManifestSprite {
  std::string name;
  std::string image;
  engine::Vec3 position;
  int sortingOrder = 0;
};

struct Manifest {
  std::string folder;     // resource folder of the picture, e.g. "Art/Characters/Vorlo"
  std::string setFolder;  // folder of the image set in use
  float pixelsPerUnit = 100;
  std::string name;
  engine::Vec3 sizePixels;
  std::vector<ManifestPart> parts;  // colouring order
  std::vector<ManifestSprite> sprites;
  std::map<std::string, engine::Vec3> points;
  std::string preview;  // image of the whole picture, in the set folder
  engine::Vec3 previewPosition;

  std::string ImagePath(const std::string& file) const { return setFolder + "/" + file; }
  const ManifestPart* Part(const std::string& name) const;
};

// The image set of a picture's manifest the device uses: the folder and density of the atlas the
// app hands over for the manifest's "atlas" (the chosen art set's), else of the set the sprite
// toolkit's platform names, else of the first set. False when the manifest lists no set.
bool ChooseArtSet(const nlohmann::json& manifest, std::string& setFolder, float& pixelsPerUnit);

// The manifest of `folder`; nothing (logged) when it is missing or unreadable. Parts without a
// name or mask are left out with a log line.
std::optional<Manifest> LoadManifest(const std::string& folder);

// A sprite from a built-in PNG, pivot at its centre; null (logged) when the image is missing.
// Decoded images are shared between templates.
std::shared_ptr<engine::Sprite> LoadArtSprite(const std::string& path, float pixelsPerUnit);

// Every image a picture built from `manifest` shows (masks, outlines, underlays, details, free
// sprites, the preview), as image paths.
std::vector<std::string> ManifestImages(const Manifest& manifest);
// ManifestImages of the picture in `folder`, or just its preview; nothing when its manifest is missing.
std::vector<std::string> PictureImages(const std::string& folder);
std::vector<std::string> PreviewImage(const std::string& folder);
// Starts decoding `paths` on a worker for the scene about to be built and adds the jobs to
// `batch`; LoadArtSprite and the picture builders then take the decoded pixels. An image some
// sprite still shows is kept as it is across the switch instead. A missing file is skipped here
// and logged when the scene asks for it. Called once a switch: pixels prefetched for an earlier
// switch and never taken are dropped.
void PrefetchImages(const std::vector<std::string>& paths, engine::JobBatch& batch);

struct PictureOptions {
  // Parts show the saved painting at start instead of being coloured (the interaction scene).
  bool autoLoadAtStart = false;
  // A part fades its own outline sprites out once it is finished or auto-loaded and shows its
  // line art (the same lines, solid) instead; outlines that are not the part's stay drawn as
  // plain art.
  bool outlinesBelongToParts = true;
  // Joints that hang on another part's joint (a head on a neck), by part name; others hang on the
  // rig. A parent that names no part is ignored.
  std::map<std::string, std::string> parents;
};

struct Picture {
  engine::GameObject* rig = nullptr;  // origin of the picture; whole-body moves animate it
  std::vector<GameMechanicsStorage::NewShapeColoring::PaintingShapeController*> paintings;  // colouring order
  std::vector<engine::SpriteRenderer*> details;                                             // always-on-top images
  std::map<std::string, engine::Transform*> joints;
};

// Builds the picture under `parent`. A missing manifest leaves an empty rig (logged); a part whose
// mask is missing is left out (logged); a missing outline or detail image leaves that sprite empty.
Picture BuildPicture(const Manifest& manifest, engine::Transform* parent, const PictureOptions& options = {});

// The free sprites of a picture (hub backdrops and slots), as plain renderers under `parent`.
std::vector<engine::SpriteRenderer*> BuildSprites(const Manifest& manifest, engine::Transform* parent);

engine::SpriteRenderer* AddSprite(const std::string& name, engine::Transform* parent,
                                  std::shared_ptr<engine::Sprite> sprite, engine::Vec3 local, int order);

}  // namespace game::content
