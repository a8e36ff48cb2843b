#include "Baker.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "ArtLayout.h"

namespace artbake {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

// One SVG pixel is one pixel of the x1 set: 100 of them make a world unit.
constexpr double kPixelsPerUnit = 100.0;
// Room around each image so that antialiased edges are never cut.
constexpr int kPadding = 2;

struct ArtSet {
  const char* name;
  int scale;
};
constexpr ArtSet kArtSets[] = {{"x1", 1}, {"x2", 2}};

// A rectangle in whole x1 pixels, so the x2 image is exactly twice as large.
struct PixelRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
};

struct Box {
  double x0, y0, x1, y1;
  bool empty;
};

struct HandleDeleter {
  void operator()(RsvgHandle* h) const { g_object_unref(h); }
};
struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

std::string TakeError(GError* error) {
  std::string msg = error && error->message ? error->message : "unknown librsvg error";
  if (error) g_error_free(error);
  return msg;
}

double Round4(double v) { return std::round(v * 10000.0) / 10000.0; }

class PictureBaker {
 public:
  PictureBaker(const std::string& svgPath, const std::string& outRoot, const std::string& folder)
      : svgPath_(svgPath), outRoot_(outRoot), folder_(folder) {}

  void Run() {
    if (!fs::is_regular_file(svgPath_)) Fail("no such file");
    layout_ = ReadArtLayout(svgPath_);
    GError* error = nullptr;
    handle_.reset(rsvg_handle_new_from_file(svgPath_.c_str(), &error));
    if (!handle_) Fail("librsvg cannot load it: " + TakeError(error));
    gdouble w = 0, h = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle_.get(), &w, &h) || w <= 0 || h <= 0)
      Fail("the <svg> element needs a width and a height in pixels");
    viewport_ = {0, 0, w, h};

    if (layout_.hasPivot) {
      pivot_ = Centre("pivot");
    } else {
      pivot_[0] = w / 2;
      pivot_[1] = h / 2;
    }

    for (const auto& set : kArtSets) {
      fs::path dir = fs::path(outRoot_) / folder_ / set.name;
      fs::remove_all(dir);
      fs::create_directories(dir);
    }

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

    std::string savePrefix = folder_.substr(folder_.find('/') == std::string::npos ? 0 : folder_.find('/') + 1);
    int sorting = 0;
    const int partCount = static_cast<int>(layout_.parts.size());
    json parts = json::array();
    for (const auto& part : layout_.parts) {
      std::vector<std::string> roles = {"mask"};
      if (part.hasOutline) roles.push_back("outline");
      if (part.hasBackground) roles.push_back("background");
      Box all{0, 0, 0, 0, true};
      for (const auto& r : roles) all = Union(all, Ink(part.name + "-" + r));
      if (all.empty) Fail("part " + part.name + " draws nothing");
      PixelRect rect = Snap(all);

      json p;
      p["name"] = part.name;
      p["sortingOrder"] = part.drawIndex;
      p["trick"] = part.trick;
      p["size"] = {rect.width(), rect.height()};
      p["position"] = Position(rect);
      p["pivot"] = part.hasPivot ? World(Centre(part.name + "-pivot")) : Position(rect);
      p["savePath"] = "Paintings/" + savePrefix + "/" + part.name + ".png";
      for (const auto& r : roles) {
        std::string file = part.name + "." + r + ".png";
        Render(part.name + "-" + r, rect, file, r == "mask");
        p[r] = file;
      }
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
        Render(id, drect, file, false);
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
    for (const auto& s : layout_.sprites) {
      std::string id = "sprite-" + s;
      Box box = Ink(id);
      if (box.empty) Fail("sprite " + id + " draws nothing");
      PixelRect rect = Snap(box);
      std::string file = "sprite." + s + ".png";
      Render(id, rect, file, false);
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
    RenderDocument(whole, "preview.png");
    manifest["preview"] = {
        {"image", "preview.png"}, {"size", {whole.width(), whole.height()}}, {"position", Position(whole)}};

    fs::path out = fs::path(outRoot_) / folder_ / "manifest.json";
    fs::path tmp = out;
    tmp += ".tmp";
    {
      std::ofstream f(tmp);
      f << manifest.dump(2) << "\n";
      if (!f) Fail("cannot write " + tmp.string());
    }
    fs::rename(tmp, out);
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const { throw std::runtime_error(svgPath_ + ": " + what); }

  Box Ink(const std::string& id) {
    std::string ref = "#" + id;
    if (!rsvg_handle_has_sub(handle_.get(), ref.c_str())) Fail("no element with id \"" + id + "\"");
    RsvgRectangle ink, logical;
    GError* error = nullptr;
    if (!rsvg_handle_get_geometry_for_layer(handle_.get(), ref.c_str(), &viewport_, &ink, &logical, &error))
      Fail("cannot measure \"" + id + "\": " + TakeError(error));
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
    const RsvgRectangle& r = (logical.width > 0 || logical.height > 0) ? logical : ink;
    if (r.width <= 0 && r.height <= 0) Fail("marker \"" + id + "\" has no geometry (use a small circle)");
    return {r.x + r.width / 2, r.y + r.height / 2};
  }

  static Box Union(Box a, Box b) {
    if (a.empty) return b;
    if (b.empty) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1), false};
  }

  static PixelRect Snap(Box b) {
    return {static_cast<int>(std::floor(b.x0)) - kPadding, static_cast<int>(std::floor(b.y0)) - kPadding,
            static_cast<int>(std::ceil(b.x1)) + kPadding, static_cast<int>(std::ceil(b.y1)) + kPadding};
  }

  // World units relative to the pivot, y up.
  json World(std::array<double, 2> px) const {
    return {Round4((px[0] - pivot_[0]) / kPixelsPerUnit), Round4((pivot_[1] - px[1]) / kPixelsPerUnit)};
  }
  json Position(const PixelRect& r) const { return World({r.left + r.width() / 2.0, r.top + r.height() / 2.0}); }

  Surface Draw(const char* ref, const PixelRect& rect, int scale) {
    Surface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, rect.width() * scale, rect.height() * scale));
    cairo_t* cr = cairo_create(s.get());
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -rect.left, -rect.top);
    GError* error = nullptr;
    gboolean ok = ref ? rsvg_handle_render_layer(handle_.get(), cr, ref, &viewport_, &error)
                      : rsvg_handle_render_document(handle_.get(), cr, &viewport_, &error);
    cairo_destroy(cr);
    if (!ok) Fail(std::string("cannot render ") + (ref ? ref : "the picture") + ": " + TakeError(error));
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
        row[x] = (a << 24) | (a << 16) | (a << 8) | a;  // premultiplied white
      }
    }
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

  void Render(const std::string& id, const PixelRect& rect, const std::string& file, bool mask) {
    std::string ref = "#" + id;
    for (const auto& set : kArtSets) {
      Surface s = Draw(ref.c_str(), rect, set.scale);
      if (!AnyAlpha(s.get())) Fail("\"" + id + "\" renders fully transparent");
      if (mask) ToWhiteMask(s.get());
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
  RsvgRectangle viewport_{};
  std::array<double, 2> pivot_{};
};

}  // namespace

void BakePicture(const std::string& svgPath, const std::string& outRoot, const std::string& folder) {
  PictureBaker(svgPath, outRoot, folder).Run();
}

}  // namespace artbake
