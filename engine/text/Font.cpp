#include "engine/text/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/core/FrameReport.h"
#include "engine/core/Log.h"
#include "engine/storage/Resources.h"

namespace engine {
namespace {
// Size the faces are opened at to check that they load and which characters they hold.
constexpr int kProbePixelSize = 16;

bool EnsureTtf() {
  if (TTF_WasInit()) return true;
  if (TTF_Init() != 0) {
    Log::Error(std::string("text: SDL_ttf failed to start: ") + TTF_GetError());
    return false;
  }
  return true;
}

const char* ScriptTag(TextScript script) {
  switch (script) {
    case TextScript::Arabic: return "Arab";
    case TextScript::Cyrillic: return "Cyrl";
    default: return "Latn";
  }
}

std::map<std::string, std::shared_ptr<Font>>& Shared() {
  static std::map<std::string, std::shared_ptr<Font>> fonts;
  return fonts;
}

bool ReadFile(const std::filesystem::path& path, std::vector<uint8_t>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !out.empty();
}

// The face files a font resource names: itself, or the faces its JSON lists (relative to it).
std::vector<std::string> FaceFiles(const std::filesystem::path& resource, const std::string& id) {
  if (resource.extension() != ".json") return {resource.string()};
  std::vector<std::string> files;
  std::optional<nlohmann::json> doc = Resources::LoadJson(kFontsResourceFolder + id, "text");
  if (!doc) return files;
  if (!doc->contains("faces") || !(*doc)["faces"].is_array()) {
    Log::Error("text: font \"" + id + "\" (" + resource.string() + ") is not {\"faces\": [...]}");
    return files;
  }
  for (const auto& f : (*doc)["faces"])
    if (f.is_string()) files.push_back((resource.parent_path() / f.get<std::string>()).string());
  return files;
}

std::shared_ptr<Font> LoadId(const std::string& id) {
  auto resource = Resources::Find(kFontsResourceFolder + id);
  if (!resource) return nullptr;
  return Font::LoadFromFiles(id, FaceFiles(*resource, id));
}
}  // namespace

Font::~Font() {
  if (!TTF_WasInit()) return;
  for (auto& [key, font] : open_) TTF_CloseFont(font);
}

std::shared_ptr<Font> Font::Get(const std::string& id) {
  auto& shared = Shared();
  if (auto it = shared.find(id); it != shared.end()) return it->second;
  auto font = LoadId(id);
  if (!font && id != kMainFontId) {
    Log::Warning("text: no font \"" + id + "\" under " + kFontsResourceFolder + "; using \"" + kMainFontId + "\"");
    font = Get(kMainFontId);
  } else if (!font) {
    Log::Error(std::string("text: the main font \"") + kMainFontId + "\" is missing; labels stay empty");
  }
  if (font) shared[id] = font;
  return font;
}

std::shared_ptr<Font> Font::LoadFromFiles(const std::string& name, const std::vector<std::string>& files) {
  if (!EnsureTtf()) return nullptr;
  std::shared_ptr<Font> font(new Font());
  font->name_ = name;
  for (const auto& file : files) {
    Face face{file, {}};
    if (!ReadFile(file, face.bytes)) {
      Log::Warning("text: font \"" + name + "\": cannot read face " + file + "; skipped");
      continue;
    }
    font->faces_.push_back(std::move(face));
    if (!font->OpenSize(font->faceCount() - 1, kProbePixelSize)) {
      Log::Warning("text: font \"" + name + "\": " + file + " is not a font FreeType reads; skipped");
      font->faces_.pop_back();
    }
  }
  if (font->faces_.empty()) {
    Log::Error("text: font \"" + name + "\" has no usable face");
    return nullptr;
  }
  return font;
}

void Font::ClearCache() { Shared().clear(); }

int Font::FaceFor(char32_t code) {
  if (auto it = faceOf_.find(code); it != faceOf_.end()) return it->second;
  int found = -1;
  for (int i = 0; i < faceCount() && found < 0; ++i) {
    TTF_Font* f = OpenSize(i, kProbePixelSize);
    if (f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(code))) found = i;
  }
  if (found < 0 && reportedMissing_.insert(code).second) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(code));
    Log::Warning("text: font \"" + name_ + "\" has no glyph for " + hex + "; drawn as the font's missing-glyph box");
  }
  faceOf_[code] = found;
  return found;
}

TTF_Font* Font::OpenSize(int face, int pixelSize) {
  if (face < 0 || face >= faceCount()) return nullptr;
  pixelSize = std::clamp(pixelSize, kMinFontPixelSize, kMaxFontPixelSize);
  auto key = std::make_pair(face, pixelSize);
  if (auto it = open_.find(key); it != open_.end()) return it->second;
  FrameReport::Scope work("font open");
  const auto& bytes = faces_[face].bytes;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
  if (!f) {
    Log::Warning("text: cannot open " + faces_[face].file + " at " + std::to_string(pixelSize) +
                 " px: " + TTF_GetError());
    return nullptr;
  }
  // Light hinting keeps the round faces' curves and scales advances evenly between sizes.
  TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  open_[key] = f;
  return f;
}

TTF_Font* Font::Open(int face, int pixelSize, TextDirection direction, TextScript script) {
  TTF_Font* f = OpenSize(face, pixelSize);
  if (!f) return nullptr;
  TTF_SetFontDirection(f, direction == TextDirection::RightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
  TTF_SetFontScriptName(f, ScriptTag(script));
  return f;
}

FontMetrics Font::Metrics(int face, int pixelSize) {
  TTF_Font* f = OpenSize(std::max(face, 0), pixelSize);
  if (!f) return {};
  return {TTF_FontAscent(f), -TTF_FontDescent(f), TTF_FontLineSkip(f)};
}

}  // namespace engine
