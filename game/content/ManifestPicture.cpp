/*
 * Turns a picture's JSON manifest into scene objects and keeps the images they need in a shared
 * cache. LoadManifest picks an image set, then reads parts, free sprites, points and preview into
 * a Manifest; BuildPicture and BuildSprites make the object trees from it. Their images come
 * through LoadTexture and LoadMask, which look first for a live copy, then for pixels decoded
 * ahead, then for the file. For decoding to run ahead, PrefetchImages has to be called before the
 * scene is built, with paths from ManifestImages, PictureImages or PreviewImage. The cache is one
 * process-wide object behind a mutex.
 */
#include "game/content/ManifestPicture.h"

#include <functional>
#include <mutex>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/BackgroundJobs.h"
#include "engine/core/CurrentWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/paint/PixelBuffer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Png.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlasManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/Resources.h"
#include "game/painting/PaintingCameraController.h"
#include "game/painting/PaintingQuad.h"
#include "game/painting/PaintingShapeController.h"

namespace game::content {
namespace {

using engine::Vec3;
using GameMechanicsStorage::NewShapeColoring::PaintingCameraController;
using GameMechanicsStorage::NewShapeColoring::PaintingQuad;
using GameMechanicsStorage::NewShapeColoring::PaintingShapeController;
using nlohmann::json;

constexpr const char* kLogTag = "ManifestPicture";

// Takes the first two numbers and drops the rest, with z at 0: [3, 4, 9] gives (3, 4, 0). Anything
// else, such as null, [3] or ["a", 1], gives the zero vector, so callers can pass json() for a
// missing key.
Vec3 ReadVec(const json& j) {
  if (!j.is_array() || j.size() < 2 || !j[0].is_number() || !j[1].is_number()) return {};
  return {j[0].get<float>(), j[1].get<float>(), 0};
}

// A missing key and a value that is not a string both read as an empty string, which the callers
// treat as "not given".
std::string ReadString(const json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Templates are built again for every scene; an image stays decoded while any scene shows it, and
// is freed with the last sprite that holds it.
// Pixels decoded on a worker ahead of the scene that shows them.
struct Decoded {
  std::vector<engine::Color32> pixels;
  int width = 0, height = 0;
  // True only when the read succeeded and both sides are above zero; takers fall back to the file
  // otherwise.
  bool ok = false;
};
using DecodeJob = std::shared_future<std::shared_ptr<Decoded>>;

struct ImageCache {
  // Guards the fields below. LoadTexture, LoadMask and PrefetchImages lock it; TakePrefetched
  // expects its caller to hold it already.
  std::mutex mutex;
  // Weak, so the cache itself keeps no image alive. An expired entry stays in the map until the
  // path is loaded again and overwrites it.
  std::unordered_map<std::string, std::weak_ptr<engine::Texture>> textures;
  std::unordered_map<std::string, std::weak_ptr<engine::PixelBuffer>> masks;
  // Keyed by image path and not by use: whichever of LoadTexture or LoadMask asks first takes the
  // pixels, and the other reads the file.
  std::unordered_map<std::string, DecodeJob> prefetched;
  // Images the scene being left shows and the next one will: held so the switch does not free them.
  std::vector<std::shared_ptr<engine::Texture>> keptTextures;
  std::vector<std::shared_ptr<engine::PixelBuffer>> keptMasks;
};

// Never destroyed: a texture must not outlive, at exit, the registry of GPU resources it sits in.
ImageCache& Cache() {
  static ImageCache* cache = new ImageCache;
  return *cache;
}

// The prefetched pixels of `path`, taken out of the cache; null when there are none or the decode
// failed (the caller then reads the file itself and logs what is wrong with it). Waits for a job
// still running: the pixels are the same whenever they arrive.
std::shared_ptr<Decoded> TakePrefetched(ImageCache& cache, const std::string& path) {
  auto it = cache.prefetched.find(path);
  if (it == cache.prefetched.end()) return nullptr;
  DecodeJob job = std::move(it->second);
  // Erased before the wait, so the pixels have one taker, who may move them out. The decode job
  // does not touch the cache or its mutex, so waiting here under the lock cannot deadlock.
  cache.prefetched.erase(it);
  try {
    // get() rethrows whatever the job threw; the catch below turns that into the same null result
    // as a failed decode.
    std::shared_ptr<Decoded> d = job.get();
    return d && d->ok ? d : nullptr;
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string(kLogTag) + ": decoding " + path + " ahead failed (" + e.what() +
                         "); reading it now");
    return nullptr;
  }
}

// The lock is held through decoding, so two callers asking for one path cannot both decode it: the
// second finds the first one's texture if it is still held.
std::shared_ptr<engine::Texture> LoadTexture(const std::string& path) {
  ImageCache& cache = Cache();
  std::lock_guard lock(cache.mutex);
  if (auto it = cache.textures.find(path); it != cache.textures.end())
    if (auto texture = it->second.lock()) return texture;
  std::shared_ptr<engine::Texture> texture;
  if (auto d = TakePrefetched(cache, path)) {
    texture = engine::Texture::Adopt(d->width, d->height, std::move(d->pixels));
  } else {
    auto file = engine::Resources::Find(path);
    texture = file ? engine::Png::LoadTexture(file->string()) : nullptr;
  }
  if (!texture) {
    engine::Log::Error(std::string(kLogTag) + ": missing picture " + path + "; the sprite stays empty");
    return nullptr;
  }
  // Art is only drawn, so once it is on the GPU its decoded pixels are freed.
  texture->SetReadable(false);
  // Stored only on success. A missing picture is therefore looked up and logged again at each
  // request.
  cache.textures[path] = texture;
  return texture;
}

// Masks are only read, so the parts showing one image share it; it is freed with the last of them.
std::shared_ptr<engine::PixelBuffer> LoadMask(const std::string& path) {
  ImageCache& cache = Cache();
  std::lock_guard lock(cache.mutex);
  if (auto it = cache.masks.find(path); it != cache.masks.end())
    if (auto mask = it->second.lock()) return mask;
  std::vector<engine::Color32> px;
  int w = 0, h = 0;
  if (auto d = TakePrefetched(cache, path)) {
    px = std::move(d->pixels);
    w = d->width;
    h = d->height;
  } else if (auto file = engine::Resources::Find(path); !file || !engine::Png::ReadFile(file->string(), px, w, h)) {
    // A failed read may leave sizes behind; zeroing them sends a missing and an unreadable file
    // through the one check below.
    w = h = 0;
  }
  if (w <= 0 || h <= 0) {
    engine::Log::Error(std::string(kLogTag) + ": missing mask " + path + "; the part is left out");
    return nullptr;
  }
  // The last argument is the row length in bytes: the rows are packed, so it is the width times
  // the size of one pixel.
  auto mask = std::make_shared<engine::PixelBuffer>(engine::PixelBuffer::FromRGBA(
      w, h, reinterpret_cast<const uint8_t*>(px.data()), static_cast<size_t>(w) * sizeof(engine::Color32)));
  cache.masks[path] = mask;
  return mask;
}

// Returns nothing for a part that cannot be built; the name and mask are required because the
// joints are keyed by name and the painting needs its mask. Other absent fields fall back to zero,
// false or empty.
std::optional<ManifestPart> ReadPart(const json& j, const std::string& source) {
  if (!j.is_object()) {
    engine::Log::Error(std::string(kLogTag) + ": " + source + ": a part is not a record; left out");
    return std::nullopt;
  }
  ManifestPart part;
  part.name = ReadString(j, "name");
  part.mask = ReadString(j, "mask");
  if (part.name.empty() || part.mask.empty()) {
    engine::Log::Error(std::string(kLogTag) + ": " + source + ": a part without a name or mask; left out");
    return std::nullopt;
  }
  part.sortingOrder = j.value("sortingOrder", 0);
  part.trick = j.value("trick", false);
  part.sizePixels = ReadVec(j.value("size", json()));
  part.position = ReadVec(j.value("position", json()));
  // Without a pivot the part turns around its own position, and the shape then sits at zero offset
  // from its joint.
  part.pivot = j.contains("pivot") ? ReadVec(j["pivot"]) : part.position;
  part.savePath = ReadString(j, "savePath");
  part.outline = ReadString(j, "outline");
  part.background = ReadString(j, "background");
  // A malformed point is kept as (0, 0, 0) and not skipped, so the later points keep their
  // numbers.
  for (const json& p : j.value("tutorialPoints", json::array())) part.tutorialPoints.push_back(ReadVec(p));
  for (const json& d : j.value("details", json::array())) {
    ManifestDetail detail{ReadString(d, "name"), ReadString(d, "image"), ReadVec(d.value("position", json()))};
    if (detail.image.empty()) {
      engine::Log::Error(std::string(kLogTag) + ": " + source + ": a detail of " + part.name +
                         " has no image; left out");
      continue;
    }
    part.details.push_back(std::move(detail));
  }
  return part;
}

}  // namespace

bool ChooseArtSet(const json& manifest, std::string& setFolder, float& pixelsPerUnit) {
  const std::string atlasName = ReadString(manifest, "atlas");
  if (!atlasName.empty())
    if (auto atlas = engine::SpriteAtlasManager::Request(atlasName)) {
      setFolder = atlas->folder();
      pixelsPerUnit = atlas->pixelsPerUnit();
      return true;
    }
  // No atlas handed over (no chooser runs, or the record is missing): the set of the toolkit's
  // platform, else the first set listed.
  const std::string wanted = "x" + std::to_string(engine::SpriteAtlasManager::CurrentPlatformScale());
  bool found = false;
  for (const json& set : manifest.value("sets", json::array())) {
    if (!set.is_object()) continue;
    // The first set is taken as a fallback and a later set with the wanted name replaces it. With
    // sets x1 and x2 and "x2" wanted, x1 is taken, then x2 overrides it; with "x3" wanted, x1
    // stays.
    if (ReadString(set, "name") == wanted || !found) {
      setFolder = ReadString(set, "folder");
      pixelsPerUnit = set.value("pixelsPerUnit", pixelsPerUnit);
      found = !setFolder.empty();
    }
  }
  return found;
}

// Linear search; the first of two equal names wins. The pointer goes into `parts`, so it is valid
// only while that vector is neither changed nor destroyed.
const ManifestPart* Manifest::Part(const std::string& partName) const {
  for (const auto& p : parts)
    if (p.name == partName) return &p;
  return nullptr;
}

std::optional<Manifest> LoadManifest(const std::string& folder) {
  const std::string path = folder + "/manifest.json";
  std::optional<json> doc = engine::Resources::LoadJson(path, kLogTag);
  if (!doc) return std::nullopt;  // the picture stays empty
  const json& j = *doc;
  if (!j.is_object()) {
    engine::Log::Error(std::string(kLogTag) + ": " + path + " is not a JSON record; the picture stays empty");
    return std::nullopt;
  }
  Manifest m;
  m.folder = folder;
  m.name = ReadString(j, "name");
  m.sizePixels = ReadVec(j.value("size", json()));
  // Must be set before ChooseArtSet, which keeps the incoming density when the chosen set does not
  // give one.
  m.pixelsPerUnit = j.value("pixelsPerUnit", PaintingShapeController::kPixelsPerUnit);
  if (!ChooseArtSet(j, m.setFolder, m.pixelsPerUnit)) m.setFolder.clear();
  if (m.setFolder.empty()) {
    engine::Log::Error(std::string(kLogTag) + ": " + path + " names no image set; the picture stays empty");
    return std::nullopt;
  }
  for (const json& p : j.value("parts", json::array()))
    if (auto part = ReadPart(p, path)) m.parts.push_back(std::move(*part));
  for (const json& s : j.value("sprites", json::array())) {
    ManifestSprite sprite{ReadString(s, "name"), ReadString(s, "image"), ReadVec(s.value("position", json())),
                          s.value("sortingOrder", 0)};
    // A free sprite without an image is dropped with no log line, unlike a part or a detail.
    if (!sprite.image.empty()) m.sprites.push_back(std::move(sprite));
  }
  if (auto it = j.find("points"); it != j.end() && it->is_object())
    for (const auto& [key, value] : it->items()) m.points[key] = ReadVec(value);
  if (auto it = j.find("preview"); it != j.end() && it->is_object()) {
    m.preview = ReadString(*it, "image");
    m.previewPosition = ReadVec(it->value("position", json()));
  }
  return m;
}

// Files the manifest leaves empty are skipped. Repeats are not removed here; PrefetchImages copes
// with them.
std::vector<std::string> ManifestImages(const Manifest& m) {
  std::vector<std::string> out;
  auto add = [&](const std::string& file) {
    if (!file.empty()) out.push_back(m.ImagePath(file));
  };
  for (const ManifestPart& p : m.parts) {
    add(p.mask);
    add(p.outline);
    add(p.background);
    for (const ManifestDetail& d : p.details) add(d.image);
  }
  for (const ManifestSprite& s : m.sprites) add(s.image);
  add(m.preview);
  return out;
}

void PrefetchImages(const std::vector<std::string>& paths, engine::JobBatch& batch) {
  ImageCache& cache = Cache();
  std::lock_guard lock(cache.mutex);
  // A new switch: what the last one kept or decoded and nobody took is not needed any more.
  cache.keptTextures.clear();
  cache.keptMasks.clear();
  cache.prefetched.clear();
  engine::BackgroundJobs& jobs = engine::BackgroundJobs::Current();
  for (const std::string& path : paths) {
    // The path already has a job from earlier in this list; a second one would decode the same
    // file twice.
    if (cache.prefetched.count(path)) continue;
    bool shown = false;
    if (auto it = cache.textures.find(path); it != cache.textures.end())
      if (auto texture = it->second.lock()) {
        cache.keptTextures.push_back(std::move(texture));
        shown = true;
      }
    // Checked even when a texture was found, since one path can be live both as art and as a mask,
    // and each is held separately.
    if (auto it = cache.masks.find(path); it != cache.masks.end())
      if (auto mask = it->second.lock()) {
        cache.keptMasks.push_back(std::move(mask));
        shown = true;
      }
    if (shown) continue;
    // Resolved here: the resource roots belong to the main thread's run.
    auto file = engine::Resources::Find(path);
    if (!file) continue;
    // The job captures the resolved name by value and fills its own Decoded, so it shares no state
    // with the cache while it runs.
    DecodeJob job = jobs.Submit([file = file->string()] {
      auto d = std::make_shared<Decoded>();
      d->ok = engine::Png::ReadFile(file, d->pixels, d->width, d->height) && d->width > 0 && d->height > 0;
      return d;
    });
    // The shared future is copied: the cache's copy hands over the pixels, the batch's copy lets
    // the job be followed as part of the switch.
    cache.prefetched[path] = job;
    batch.Add(job);
  }
}

// Reads the manifest just to list its images; the parsed result is not kept for the later build.
std::vector<std::string> PictureImages(const std::string& folder) {
  auto m = LoadManifest(folder);
  return m ? ManifestImages(*m) : std::vector<std::string>{};
}

std::vector<std::string> PreviewImage(const std::string& folder) {
  auto m = LoadManifest(folder);
  if (!m || m->preview.empty()) return {};
  return {m->ImagePath(m->preview)};
}

std::shared_ptr<engine::Sprite> LoadArtSprite(const std::string& path, float pixelsPerUnit) {
  auto texture = LoadTexture(path);
  return texture ? engine::Sprite::Create(texture, {0.5f, 0.5f}, pixelsPerUnit) : nullptr;
}

// A null sprite is accepted: the object and its renderer are still made, so callers get a valid
// pointer even when the image is missing.
engine::SpriteRenderer* AddSprite(const std::string& name, engine::Transform* parent,
                                  std::shared_ptr<engine::Sprite> sprite, Vec3 local, int order) {
  engine::GameObject* go = engine::CreateGameObject(name, parent);
  go->transform()->SetLocalPosition(local);
  auto* r = go->AddComponent<engine::SpriteRenderer>();
  r->sprite = std::move(sprite);
  r->sortingOrder = order;
  return r;
}

namespace {

// Builds one part as joint, then "Shape" under it, then the underlay, quad, outlines, details and
// hint points under the shape. `parentOrigin` is where `parent` sits in the rig's space. The mask
// is loaded first, so a part without one returns null before any object or joint entry exists.
PaintingShapeController* BuildPart(const Manifest& m, const ManifestPart& part, int layer, engine::Transform* parent,
                                   Vec3 parentOrigin, const PictureOptions& options, Picture& picture) {
  auto mask = LoadMask(m.ImagePath(part.mask));
  if (!mask) return nullptr;
  // Uses the fixed base density and not the manifest's, because sizePixels is given at the base
  // resolution whichever image set is in use.
  const Vec3 size = part.sizePixels / PaintingShapeController::kPixelsPerUnit;

  // The joint sits where the part turns; nearer parts are drawn over farther ones.
  engine::GameObject* joint = engine::CreateGameObject(part.name, parent);
  // The origin is in the rig's space and the subtraction makes it local to the parent joint. A
  // head with pivot (0, 3) on layer 2, hung on a neck with pivot (0, 2) on layer 1, gets (0, 3,
  // -0.02) - (0, 2, -0.01) = (0, 1, -0.01), so it lands where it would have been directly on the
  // rig.
  const Vec3 origin{part.pivot.x, part.pivot.y, -kLayerDepth * static_cast<float>(layer)};
  joint->transform()->SetLocalPosition(origin - parentOrigin);
  picture.joints[part.name] = joint->transform();

  engine::GameObject* go = engine::CreateGameObject("Shape", joint->transform());
  go->SetTag(PaintingCameraController::FigureTag);
  // Undoes the pivot, so the art stays at the part's position wherever the joint is: position (1,
  // 5) with pivot (1, 4) gives an offset of (0, 1).
  go->transform()->SetLocalPosition(part.position - part.pivot);
  auto* collider = go->AddComponent<engine::BoxCollider>();
  collider->size = {size.x, size.y, kColliderDepth};

  engine::SpriteRenderer* underlay = nullptr;
  if (!part.background.empty())
    underlay = AddSprite("Background", go->transform(), LoadArtSprite(m.ImagePath(part.background), m.pixelsPerUnit),
                         {0, 0, kLocalDepth}, kUnderlayOrder);

  engine::GameObject* quadObject = engine::CreateGameObject("Quad", go->transform());
  // The scale goes on a child object of its own; on the shape it would also stretch the collider
  // and the sprites beside the quad.
  quadObject->transform()->SetLocalScale({size.x, size.y, 1});
  auto* quad = quadObject->AddComponent<PaintingQuad>();
  quad->sortingOrder = kQuadOrder;
  quad->material.SetTexture(PaintingShapeController::MASK_TEXTURE_PROPERTY_NAME, std::move(mask));

  std::vector<engine::SpriteRenderer*> outlines, lineArt;
  if (!part.outline.empty()) {
    auto image = LoadArtSprite(m.ImagePath(part.outline), m.pixelsPerUnit);
    auto* outline = AddSprite("Outline", go->transform(), image, {0, 0, -kLocalDepth}, kOutlineOrder);
    // When outlines do not belong to parts, the outline is still drawn but is not handed to the
    // shape, and no line art is made.
    if (options.outlinesBelongToParts) {
      outlines.push_back(outline);
      lineArt.push_back(AddSprite("LineArt", go->transform(), image, {0, 0, -kLocalDepth}, kLineArtOrder));
    }
  }
  std::vector<engine::SpriteRenderer*> details;
  // Detail positions are in the picture's space, so the part's position is taken off: a detail at
  // (2, 6) on a part at (1, 5) gets (1, 1, -0.002), nearer than the outline at -0.001.
  for (const ManifestDetail& d : part.details)
    details.push_back(AddSprite(d.name.empty() ? "Detail" : d.name, go->transform(),
                                LoadArtSprite(m.ImagePath(d.image), m.pixelsPerUnit),
                                d.position - part.position + Vec3{0, 0, -2 * kLocalDepth}, kDetailOrder));
  // Copied into the picture here because the list is moved into the shape below.
  picture.details.insert(picture.details.end(), details.begin(), details.end());

  std::vector<engine::Transform*> points;
  // Hint points are stored relative to the shape, so they follow the joint; their names count from
  // 1.
  for (size_t i = 0; i < part.tutorialPoints.size(); ++i) {
    engine::GameObject* point = engine::CreateGameObject("TutorialPoint" + std::to_string(i + 1), go->transform());
    point->transform()->SetLocalPosition(part.tutorialPoints[i] - part.position);
    points.push_back(point->transform());
  }

  auto* shape = go->AddComponent<PaintingShapeController>();
  shape->_paintingMesh = quad;
  shape->_boxCollider = collider;
  // Stays null when the part has no background.
  shape->_backgroundSprite = underlay;
  shape->_outlineSprites = std::move(outlines);
  shape->_lineArtSprites = std::move(lineArt);
  shape->_detailSprites = std::move(details);
  shape->_savePath = part.savePath;
  shape->_completeFxDelay = kCompleteFxDelay;
  shape->_trickAnimation = part.trick;
  shape->_points = std::move(points);
  shape->_autoLoadAtStart = options.autoLoadAtStart;
  return shape;
}

}  // namespace

// Gives each part a depth layer, then builds the parts with parents before children, so that a
// child finds its parent's joint. The result lists still follow the manifest's order, whatever
// order the parts were built in.
Picture BuildPicture(const Manifest& m, engine::Transform* parent, const PictureOptions& options) {
  Picture picture;
  picture.rig = engine::CreateGameObject("Rig", parent);
  const size_t n = m.parts.size();
  // Depth follows the artist's drawing order, colouring order stays the manifest's.
  std::vector<int> layers(n, 0);
  // A part's layer is the number of parts drawn before it, with ties going to the manifest's
  // order, so no two parts share a depth. Sorting orders 5, 1, 5 give layers 1, 0, 2 and depths
  // -0.01, 0, -0.02.
  for (size_t i = 0; i < n; ++i)
    for (size_t k = 0; k < n; ++k)
      if (m.parts[k].sortingOrder < m.parts[i].sortingOrder ||
          (m.parts[k].sortingOrder == m.parts[i].sortingOrder && k < i))
        ++layers[i];
  auto indexOf = [&](const std::string& name) -> int {
    for (size_t i = 0; i < n; ++i)
      if (m.parts[i].name == name) return static_cast<int>(i);
    return -1;
  };
  // Indexed like the manifest's parts; a slot stays null when its part was left out.
  std::vector<PaintingShapeController*> built(n, nullptr);
  std::vector<int> state(n, 0);  // 0 not built, 1 building, 2 built
  std::function<void(size_t)> build = [&](size_t i) {
    // A part may already have been built as another's parent; this keeps the main loop from
    // building it twice.
    if (state[i] != 0) return;
    state[i] = 1;
    engine::Transform* holder = picture.rig->transform();
    Vec3 origin{};
    if (auto it = options.parents.find(m.parts[i].name); it != options.parents.end()) {
      const int p = indexOf(it->second);
      // State 1 means the parent is waiting on this very part, so the parents form a loop. With a
      // on b and b on a, building a starts b, b finds a in state 1 and goes on the rig, and a then
      // hangs on b. A part named as its own parent is caught the same way.
      if (p < 0 || state[static_cast<size_t>(p)] == 1) {
        engine::Log::Warning(std::string(kLogTag) + ": " + m.folder + ": part " + m.parts[i].name +
                             " cannot hang on '" + it->second + "'; it hangs on the rig");
      } else {
        build(static_cast<size_t>(p));
        // The parent has no joint if its mask was missing; the child then keeps the rig as holder
        // and a zero origin.
        if (auto j = picture.joints.find(it->second); j != picture.joints.end()) {
          holder = j->second;
          const ManifestPart& pp = m.parts[static_cast<size_t>(p)];
          // Has to match the origin BuildPart computed for the parent's joint, or the child would
          // be shifted by the difference.
          origin = {pp.pivot.x, pp.pivot.y, -kLayerDepth * static_cast<float>(layers[static_cast<size_t>(p)])};
        }
      }
    }
    built[i] = BuildPart(m, m.parts[i], layers[i], holder, origin, options, picture);
    state[i] = 2;
  };
  for (size_t i = 0; i < n; ++i) build(i);
  for (auto* shape : built)
    if (shape) picture.paintings.push_back(shape);
  return picture;
}

// The sorting order is also turned into depth: order 3 sits at z -0.003, nearer than order 0. The
// result has one renderer per manifest sprite, in the same order, even where an image is missing.
std::vector<engine::SpriteRenderer*> BuildSprites(const Manifest& m, engine::Transform* parent) {
  std::vector<engine::SpriteRenderer*> out;
  for (const ManifestSprite& s : m.sprites)
    out.push_back(
        AddSprite(s.name.empty() ? "Sprite" : s.name, parent, LoadArtSprite(m.ImagePath(s.image), m.pixelsPerUnit),
                  s.position + Vec3{0, 0, -kLocalDepth * static_cast<float>(s.sortingOrder)}, s.sortingOrder));
  return out;
}

}  // namespace game::content
