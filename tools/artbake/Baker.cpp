/*
 * Reads one SVG picture, renders its named elements to PNGs at two scales and records their
 * placement as JSON. PictureBaker::Run drives it: the layout names the elements, Ink and Centre
 * measure them in picture pixels, Snap fixes a whole-pixel rectangle, Render draws and adjusts the
 * image, and World converts pixels to units for the manifest. Two copies of the picture stay
 * loaded, one as drawn and one with whole underlays. Handles and viewport must be ready before
 * measuring or drawing, the pivot before World runs, and the images must be on disk before the
 * atlas records list them.
 */
#include "Baker.h"

#include <cairo.h>
#include <librsvg/rsvg.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <stdexcept>
#include <vector>

#include "ArtLayout.h"

namespace artbake {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

// One SVG pixel is one pixel of the x1 set: 100 of them make a world unit.
constexpr double kPixelsPerUnit = 100.0;
// Where the atlas records of every set go, below the resource root.
constexpr const char* kAtlasesDataFolder = "GraphicPlatforms/AtlasesData";
constexpr const char* kAtlasDataExtension = ".asset";
// Room around each image so that antialiased edges are never cut.
constexpr int kPadding = 2;

// The name serves as the folder below the picture's own and as the atlas suffix; the scale
// multiplies both the image size and the pixels per unit, so an image covers the same world area
// in either set.
struct ArtSet {
  const char* name;
  int scale;
};
// Folders, manifest entries, images and atlas records are all produced by looping over this table.
constexpr ArtSet kArtSets[] = {{"x1", 1}, {"x2", 2}};

// A rectangle in whole x1 pixels, so the x2 image is exactly twice as large.
struct PixelRect {
  // Right and bottom are exclusive, so the width is a plain difference: 13 to 187 is 174 pixels.
  int left = 0, top = 0, right = 0, bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
};

// Unrounded extents in picture pixels. When empty is set the coordinates mean nothing and Union
// leaves them out.
struct Box {
  double x0, y0, x1, y1;
  bool empty;
};

// An RsvgHandle is a reference-counted GObject, so it is released by dropping the reference, not
// by freeing memory.
struct HandleDeleter {
  void operator()(RsvgHandle* h) const { g_object_unref(h); }
};
struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// Takes ownership of the error. The message is copied before the error that holds it is freed, and
// a null error still gives a usable text.
std::string TakeError(GError* error) {
  std::string msg = error && error->message ? error->message : "unknown librsvg error";
  if (error) g_error_free(error);
  return msg;
}

// Four decimals of a world unit are a hundredth of an x1 pixel, so rounding hides floating-point
// noise in the manifest without moving anything visibly: 1.23456 becomes 1.2346.
double Round4(double v) { return std::round(v * 10000.0) / 10000.0; }

struct DocDeleter {
  void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};

// Underlays are drawn whole: the cut that keeps a part from painting under the parts drawn over it
// (a mask on the underlay's own element) is dropped, so a part that waits its turn, hidden, leaves
// its neighbour's underlay under it instead of a hole.
void DropUnderlayCuts(xmlNode* node) {
  // Matches "Disc-background" but not "Disc-detail-background", since the name part allows no
  // hyphen. Static, so the expression is built once and not at each level of the recursion.
  static const std::regex kUnderlay(R"(^[A-Z][A-Za-z0-9]*-background$)");
  for (xmlNode* n = node; n; n = n->next) {
    if (n->type != XML_ELEMENT_NODE) continue;
    // xmlGetProp hands back an allocated copy, so the match is taken first and the copy freed
    // before either way out of this block.
    if (xmlChar* id = xmlGetProp(n, reinterpret_cast<const xmlChar*>("id"))) {
      const bool underlay = std::regex_match(reinterpret_cast<const char*>(id), kUnderlay);
      xmlFree(id);
      if (underlay) {
        if (xmlAttr* mask = xmlHasProp(n, reinterpret_cast<const xmlChar*>("mask"))) xmlRemoveProp(mask);
        // The children of an underlay are not visited: masks deeper inside it belong to the
        // drawing and stay.
        continue;
      }
    }
    DropUnderlayCuts(n->children);
  }
}

class PictureBaker {
 public:
  PictureBaker(const std::string& svgPath, const std::string& outRoot, const std::string& folder)
      : svgPath_(svgPath), outRoot_(outRoot), folder_(folder) {}

  // Loading, sizing and finding the pivot come first, so a picture that fails there leaves the
  // output of an earlier bake untouched. After that, any failure throws out of the middle and the
  // manifest is not written.
  void Run() {
    if (!fs::is_regular_file(svgPath_)) Fail("no such file");
    layout_ = ReadArtLayout(svgPath_);
    GError* error = nullptr;
    handle_.reset(rsvg_handle_new_from_file(svgPath_.c_str(), &error));
    if (!handle_) Fail("librsvg cannot load it: " + TakeError(error));
    LoadWholeUnderlays();
    gdouble w = 0, h = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle_.get(), &w, &h) || w <= 0 || h <= 0)
      Fail("the <svg> element needs a width and a height in pixels");
    // The same viewport is passed to each measuring and drawing call, which is what makes a
    // measured coordinate land on the matching pixel of the rendered image. Centre below already
    // needs it.
    viewport_ = {0, 0, w, h};

    // The picture's own pivot marker wins; without one the origin of world space is the middle of
    // the picture.
    if (layout_.hasPivot) {
      pivot_ = Centre("pivot");
    } else {
      pivot_[0] = w / 2;
      pivot_[1] = h / 2;
    }

    for (const auto& set : kArtSets) {
      fs::path dir = fs::path(outRoot_) / folder_ / set.name;
      // Emptied rather than overwritten, because the atlas records list whatever lies in the
      // folder and an image of a part since removed would be listed too.
      fs::remove_all(dir);
      fs::create_directories(dir);
    }

    // The ordered json type keeps keys in the order they are assigned, so the order of the
    // statements below is the order in the written file.
    json manifest;
    std::string name = fs::path(folder_).filename().string();
    manifest["name"] = name;
    manifest["pixelsPerUnit"] = kPixelsPerUnit;
    manifest["size"] = {w, h};
    json sets = json::array();
    for (const auto& set : kArtSets)
      sets.push_back({{"name", set.name},
                      {"folder", folder_ + "/" + set.name},
                      {"scale", set.scale},
                      {"pixelsPerUnit", kPixelsPerUnit * set.scale}});
    manifest["sets"] = sets;

    // Drops the first folder: "Art/Characters/Vorlo" gives "Characters/Vorlo". A folder without a
    // slash is kept whole. The save paths and the atlas name are both built from this.
    std::string savePrefix = folder_.substr(folder_.find('/') == std::string::npos ? 0 : folder_.find('/') + 1);
    // Counts details across the whole picture, not per part, and is added to the part count. With
    // two parts, whose draw indices are 0 and 1, the first detail gets 2 and the next 3, so
    // details sort above the parts.
    int sorting = 0;
    const int partCount = static_cast<int>(layout_.parts.size());
    json parts = json::array();
    // Parts are written in the layout's order, while sortingOrder carries the draw index; the two
    // may differ, as when a part drawn last is coloured first.
    for (const auto& part : layout_.parts) {
      std::vector<std::string> roles = {"mask"};
      if (part.hasOutline) roles.push_back("outline");
      if (part.hasBackground) roles.push_back("background");
      Box all{0, 0, 0, 0, true};
      // One rectangle covers the mask, outline and underlay of a part, so their images have equal
      // size and position and can be stacked without offsets of their own.
      for (const auto& r : roles) all = Union(all, Ink(part.name + "-" + r));
      if (all.empty) Fail("part " + part.name + " draws nothing");
      PixelRect rect = Snap(all);

      json p;
      p["name"] = part.name;
      p["sortingOrder"] = part.drawIndex;
      p["trick"] = part.trick;
      p["size"] = {rect.width(), rect.height()};
      p["position"] = Position(rect);
      // A part without its own pivot marker turns about the centre of its image.
      p["pivot"] = part.hasPivot ? World(Centre(part.name + "-pivot")) : Position(rect);
      p["savePath"] = "Paintings/" + savePrefix + "/" + part.name + ".png";
      for (const auto& r : roles) {
        std::string file = part.name + "." + r + ".png";
        const Role role = r == "mask" ? Role::Mask : r == "outline" ? Role::Outline : Role::Underlay;
        Render(part.name + "-" + r, rect, file, role, &part);
        p[r] = file;
      }
      // Starts as an explicit empty array, since a default json value would be written as null for
      // a part without tutorial markers. The step number itself is not written; the order of the
      // entries carries it.
      json tutorial = json::array();
      for (const auto& [step, id] : part.tutorial) tutorial.push_back(World(Centre(id)));
      p["tutorialPoints"] = tutorial;
      json points = json::object();
      for (const auto& pt : part.points) points[pt] = World(Centre(part.name + "-point-" + pt));
      p["points"] = points;
      json details = json::array();
      for (const auto& d : part.details) {
        std::string id = part.name + "-detail-" + d;
        Box box = Ink(id);
        if (box.empty) Fail("detail " + id + " draws nothing");
        PixelRect drect = Snap(box);
        std::string file = part.name + ".detail." + d + ".png";
        Render(id, drect, file, Role::Plain);
        details.push_back({{"name", d},
                           {"image", file},
                           {"size", {drect.width(), drect.height()}},
                           {"position", Position(drect)},
                           {"sortingOrder", partCount + sorting++}});
      }
      p["details"] = details;
      parts.push_back(p);
    }
    manifest["parts"] = parts;

    json sprites = json::array();
    int spriteIndex = 0;
    // Sprites have a sorting count of their own from 0, separate from that of the parts and
    // details.
    for (const auto& s : layout_.sprites) {
      std::string id = "sprite-" + s;
      Box box = Ink(id);
      if (box.empty) Fail("sprite " + id + " draws nothing");
      PixelRect rect = Snap(box);
      std::string file = "sprite." + s + ".png";
      Render(id, rect, file, Role::Plain);
      sprites.push_back({{"name", s},
                         {"image", file},
                         {"size", {rect.width(), rect.height()}},
                         {"position", Position(rect)},
                         {"sortingOrder", spriteIndex++}});
    }
    manifest["sprites"] = sprites;

    json points = json::object();
    for (const auto& pt : layout_.points) points[pt] = World(Centre("point-" + pt));
    manifest["points"] = points;

    // The whole picture as drawn, for buttons and menus that show it uncoloured.
    PixelRect whole = Snap(WholeInk());
    // Must stay ahead of the atlas loop, which finds its images by listing the set folders; the
    // preview is thereby part of the atlas.
    RenderDocument(whole, "preview.png");
    manifest["preview"] = {
        {"image", "preview.png"}, {"size", {whole.width(), whole.height()}}, {"position", Position(whole)}};

    // One atlas per set, named after the picture's folder below the art root; the scenes ask for
    // the atlas and get the set the device uses.
    std::string atlas = savePrefix;
    std::replace(atlas.begin(), atlas.end(), '/', '.');
    manifest["atlas"] = atlas;
    for (const auto& set : kArtSets) {
      json images = json::array();
      std::vector<std::string> files;
      for (const auto& entry : fs::directory_iterator(fs::path(outRoot_) / folder_ / set.name))
        files.push_back(entry.path().filename().string());
      // Directory iteration has no defined order; sorting makes the record the same from one bake
      // to the next.
      std::sort(files.begin(), files.end());
      for (const auto& f : files) images.push_back(f);
      const std::string full = atlas + "." + set.name;
      json asset = {{"spriteAtlas",
                     {{"name", full},
                      {"folder", folder_ + "/" + set.name},
                      {"pixelsPerUnit", kPixelsPerUnit * set.scale},
                      {"sprites", images}}}};
      fs::path dir = fs::path(outRoot_) / kAtlasesDataFolder;
      fs::create_directories(dir);
      WriteJson(dir / (full + kAtlasDataExtension), asset);
    }

    WriteJson(fs::path(outRoot_) / folder_ / "manifest.json", manifest);
  }

 private:
  // Prefixes the picture's path. Being noreturn, it lets callers go on below as if the checked
  // condition holds.
  [[noreturn]] void Fail(const std::string& what) const { throw std::runtime_error(svgPath_ + ": " + what); }

  // Written whole or not at all.
  void WriteJson(const fs::path& out, const json& doc) const {
    fs::path tmp = out;
    tmp += ".tmp";
    {
      // The inner block closes the stream, and so flushes it, before the rename. The temporary
      // file lies beside the target, which keeps the rename within one folder.
      std::ofstream f(tmp);
      f << doc.dump(2) << "\n";
      if (!f) Fail("cannot write " + tmp.string());
    }
    fs::rename(tmp, out);
  }

  // Extents of what the element paints, strokes included. A missing id is an error, while an
  // element that paints nothing gives an empty box, so a part may have one empty role as long as
  // another draws something.
  Box Ink(const std::string& id) {
    std::string ref = "#" + id;
    if (!rsvg_handle_has_sub(handle_.get(), ref.c_str())) Fail("no element with id \"" + id + "\"");
    RsvgRectangle ink, logical;
    GError* error = nullptr;
    if (!rsvg_handle_get_geometry_for_layer(handle_.get(), ref.c_str(), &viewport_, &ink, &logical, &error))
      Fail("cannot measure \"" + id + "\": " + TakeError(error));
    // Zero in one direction is enough to be empty here, unlike in Centre, where a flat marker
    // still has a middle.
    bool empty = ink.width <= 0 || ink.height <= 0;
    return {ink.x, ink.y, ink.x + ink.width, ink.y + ink.height, empty};
  }

  Box WholeInk() {
    RsvgRectangle ink, logical;
    GError* error = nullptr;
    if (!rsvg_handle_get_geometry_for_layer(handle_.get(), nullptr, &viewport_, &ink, &logical, &error))
      Fail("cannot measure the picture: " + TakeError(error));
    return {ink.x, ink.y, ink.x + ink.width, ink.y + ink.height, ink.width <= 0 || ink.height <= 0};
  }

  // A marker's point is the centre of its geometry; markers are drawn invisible (no fill, no
  // stroke), so their logical box is what they have.
  std::array<double, 2> Centre(const std::string& id) {
    std::string ref = "#" + id;
    if (!rsvg_handle_has_sub(handle_.get(), ref.c_str())) Fail("no element with id \"" + id + "\"");
    RsvgRectangle ink, logical;
    GError* error = nullptr;
    if (!rsvg_handle_get_geometry_for_layer(handle_.get(), ref.c_str(), &viewport_, &ink, &logical, &error))
      Fail("cannot measure \"" + id + "\": " + TakeError(error));
    // Falls back to the ink box only if the logical box has neither width nor height. A horizontal
    // line from x 40 to 60 at y 30 is a valid marker and gives (50, 30).
    const RsvgRectangle& r = (logical.width > 0 || logical.height > 0) ? logical : ink;
    if (r.width <= 0 && r.height <= 0) Fail("marker \"" + id + "\" has no geometry (use a small circle)");
    return {r.x + r.width / 2, r.y + r.height / 2};
  }

  // An empty box is skipped, not merged: its zero coordinates would otherwise stretch the result
  // to the picture's corner.
  static Box Union(Box a, Box b) {
    if (a.empty) return b;
    if (b.empty) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1), false};
  }

  // Rounds outward before padding, with floor and ceil so that negative coordinates also move
  // outward. An extent of 15.3 to 184.6 becomes 13 to 187: 15 less 2, and 185 plus 2.
  static PixelRect Snap(Box b) {
    return {static_cast<int>(std::floor(b.x0)) - kPadding, static_cast<int>(std::floor(b.y0)) - kPadding,
            static_cast<int>(std::ceil(b.x1)) + kPadding, static_cast<int>(std::ceil(b.y1)) + kPadding};
  }

  // World units relative to the pivot, y up.
  json World(std::array<double, 2> px) const {
    // The vertical difference is reversed because SVG's y grows downward. With the pivot at (200,
    // 200), pixel (50, 150) becomes (-1.5, 0.5).
    return {Round4((px[0] - pivot_[0]) / kPixelsPerUnit), Round4((pivot_[1] - px[1]) / kPixelsPerUnit)};
  }
  // Divides by 2.0 to keep the half pixel of an odd size: left 10 and width 5 have their centre at
  // 12.5.
  json Position(const PixelRect& r) const { return World({r.left + r.width() / 2.0, r.top + r.height() / 2.0}); }

  // Chooses the treatment in Render: Mask is whitened, Outline is clipped by the parts above,
  // Underlay is drawn from the copy without cuts, and Plain is written as drawn.
  enum class Role { Mask, Outline, Underlay, Plain };

  // Parses the file a second time as XML, edits the tree and hands the serialized text to librsvg.
  // The first handle keeps the cuts, which the masks still need.
  void LoadWholeUnderlays() {
    std::unique_ptr<xmlDoc, DocDeleter> doc(xmlReadFile(svgPath_.c_str(), nullptr, XML_PARSE_NONET));
    if (!doc) Fail("libxml2 cannot read it");
    DropUnderlayCuts(xmlDocGetRootElement(doc.get()));
    xmlChar* text = nullptr;
    int size = 0;
    xmlDocDumpMemory(doc.get(), &text, &size);
    GError* error = nullptr;
    wholeUnderlays_.reset(rsvg_handle_new_from_data(text, static_cast<gsize>(size), &error));
    // Freed ahead of the check, because Fail throws and would skip it.
    xmlFree(text);
    if (!wholeUnderlays_) Fail("librsvg cannot load it without the underlay cuts: " + TakeError(error));
  }

  // Each part's outline keeps to its own side of a join: where a part drawn over it has its
  // region or its outline, the lower outline is cleared, so it never pokes into the upper part's
  // line and two lines never cross (half-opaque lines would add up to a dark patch there).
  void ClipToOwnSide(cairo_surface_t* outline, const PartLayout& part, const PixelRect& rect, int scale) {
    const int w = cairo_image_surface_get_width(outline), h = cairo_image_surface_get_height(outline);
    std::vector<double> clear(static_cast<size_t>(w) * h, 1.0);  // share of each pixel no upper part covers
    for (const auto& upper : layout_.parts) {
      // Strictly above only: the part itself and those beneath it leave the line alone, and the
      // topmost part's outline is never changed.
      if (upper.drawIndex <= part.drawIndex) continue;
      std::vector<double> cover(clear.size(), 0.0);
      std::vector<std::string> roles = {"mask"};
      if (upper.hasOutline) roles.push_back("outline");
      for (const auto& r : roles) {
        std::string ref = "#" + upper.name + "-" + r;
        Surface s = Draw(handle_.get(), ref.c_str(), rect, scale);
        const unsigned char* data = cairo_image_surface_get_data(s.get());
        const int stride = cairo_image_surface_get_stride(s.get());
        for (int y = 0; y < h; ++y) {
          const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
          for (int x = 0; x < w; ++x) cover[static_cast<size_t>(y) * w + x] += (row[x] >> 24) / 255.0;
        }
      }
      // A part's region and its outline meet edge to edge, so their coverages add up.
      for (size_t i = 0; i < clear.size(); ++i) clear[i] *= 1.0 - std::min(cover[i], 1.0);
    }
    unsigned char* data = cairo_image_surface_get_data(outline);
    const int stride = cairo_image_surface_get_stride(outline);
    for (int y = 0; y < h; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
      for (int x = 0; x < w; ++x) {
        const double k = clear[static_cast<size_t>(y) * w + x];
        if (k >= 1.0) continue;
        uint32_t out = 0;
        for (int c = 0; c < 32; c += 8)  // premultiplied: every channel scales with the alpha
          out |= static_cast<uint32_t>(std::lround(((row[x] >> c) & 255) * k)) << c;
        row[x] = out;
      }
    }
    cairo_surface_mark_dirty(outline);
  }

  Surface Draw(const char* ref, const PixelRect& rect, int scale) { return Draw(handle_.get(), ref, rect, scale); }

  // Draws one element, or the whole picture when ref is null, into a new surface just as large as
  // the rectangle. The caller owns the surface.
  Surface Draw(RsvgHandle* handle, const char* ref, const PixelRect& rect, int scale) {
    Surface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, rect.width() * scale, rect.height() * scale));
    cairo_t* cr = cairo_create(s.get());
    cairo_scale(cr, scale, scale);
    // Issued after the scale, so the shift is in picture pixels. With left 13 and scale 2, picture
    // x 15 lands on image x (15 - 13) * 2 = 4.
    cairo_translate(cr, -rect.left, -rect.top);
    GError* error = nullptr;
    gboolean ok = ref ? rsvg_handle_render_layer(handle, cr, ref, &viewport_, &error)
                      : rsvg_handle_render_document(handle, cr, &viewport_, &error);
    // Released before the result is checked, so the throw below does not leak it; the surface has
    // its own deleter.
    cairo_destroy(cr);
    if (!ok) Fail(std::string("cannot render ") + (ref ? ref : "the picture") + ": " + TakeError(error));
    // Callers read the pixels directly, which cairo allows only after a flush.
    cairo_surface_flush(s.get());
    return s;
  }

  void Write(cairo_surface_t* s, const std::string& set, const std::string& file) {
    fs::path path = fs::path(outRoot_) / folder_ / set / file;
    if (cairo_surface_write_to_png(s, path.c_str()) != CAIRO_STATUS_SUCCESS) Fail("cannot write " + path.string());
  }

  // The mask keeps only coverage: white everywhere, alpha where the region is, whatever colour
  // the artist filled it with.
  static void ToWhiteMask(cairo_surface_t* s) {
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    for (int y = 0; y < h; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
      for (int x = 0; x < w; ++x) {
        uint32_t a = row[x] >> 24;
        // A quarter-covered pixel of any colour, alpha 64, becomes 0x40404040.
        row[x] = (a << 24) | (a << 16) | (a << 8) | a;  // premultiplied white
      }
    }
    // The pixels were changed behind cairo's back, and it must be told before it uses the surface
    // again.
    cairo_surface_mark_dirty(s);
  }

  static bool AnyAlpha(cairo_surface_t* s) {
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    for (int y = 0; y < h; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
      for (int x = 0; x < w; ++x)
        if (row[x] >> 24) return true;
    }
    return false;
  }

  // Writes the image once per set, rendering afresh at each scale instead of enlarging the x1
  // image. The part is passed for the roles of a part; details and sprites leave it null and are
  // not clipped.
  void Render(const std::string& id, const PixelRect& rect, const std::string& file, Role role,
              const PartLayout* part = nullptr) {
    std::string ref = "#" + id;
    for (const auto& set : kArtSets) {
      Surface s = Draw(role == Role::Underlay ? wholeUnderlays_.get() : handle_.get(), ref.c_str(), rect, set.scale);
      // Tested before clipping, so it judges the artist's drawing: an outline wholly hidden by
      // upper parts is still written, as an empty image.
      if (!AnyAlpha(s.get())) Fail("\"" + id + "\" renders fully transparent");
      if (role == Role::Mask) ToWhiteMask(s.get());
      if (role == Role::Outline && part) ClipToOwnSide(s.get(), *part, rect, set.scale);
      Write(s.get(), set.name, file);
    }
  }

  void RenderDocument(const PixelRect& rect, const std::string& file) {
    for (const auto& set : kArtSets) {
      Surface s = Draw(nullptr, rect, set.scale);
      Write(s.get(), set.name, file);
    }
  }

  std::string svgPath_, outRoot_, folder_;
  ArtLayout layout_;
  std::unique_ptr<RsvgHandle, HandleDeleter> handle_;
  std::unique_ptr<RsvgHandle, HandleDeleter> wholeUnderlays_;  // the picture with its underlay cuts dropped
  // Size of the picture in its own pixels, with the origin at 0, 0.
  RsvgRectangle viewport_{};
  // Picture pixels, y down; World is where it is turned into the origin of the units.
  std::array<double, 2> pivot_{};
};

}  // namespace

void BakePicture(const std::string& svgPath, const std::string& outRoot, const std::string& folder) {
  PictureBaker(svgPath, outRoot, folder).Run();
}

}  // namespace artbake
