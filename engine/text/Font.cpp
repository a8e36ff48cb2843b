/*
 * Loads a font as an ordered list of faces, finds the face that holds a character, and opens faces
 * through SDL_ttf at the sizes asked for. Get consults the shared map, then finds the resource and
 * hands its face files to LoadFromFiles. Probing, measuring and opening for drawing all go through
 * OpenSize, whose handles stay in `open_` until the font is destroyed. ShapeGlyphs works apart
 * from those handles, running HarfBuzz directly on the same file bytes. The script functions
 * classify characters so that text can be shaped with the right tag.
 */
#include "engine/text/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <hb.h>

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

// SDL_ttf counts its initialisations, so it is started only when it isn't running yet; repeated
// font loads don't raise the count.
bool EnsureTtf() {
  if (TTF_WasInit()) return true;
  if (TTF_Init() != 0) {
    Log::Error(std::string("text: SDL_ttf failed to start: ") + TTF_GetError());
    return false;
  }
  return true;
}

std::map<std::string, std::shared_ptr<Font>>& Shared() {
  static std::map<std::string, std::shared_ptr<Font>> fonts;
  return fonts;
}

// Face files by path, held while any font uses them.
std::shared_ptr<const std::vector<uint8_t>> ReadFile(const std::string& path) {
  // Weak pointers let the bytes go with the last font that uses them; a later request then reads
  // the file again.
  static std::map<std::string, std::weak_ptr<const std::vector<uint8_t>>> files;
  if (auto held = files[path].lock()) return held;
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  auto bytes =
      std::make_shared<std::vector<uint8_t>>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // An empty file is reported like an unreadable one, so the caller skips the face.
  if (bytes->empty()) return nullptr;
  files[path] = bytes;
  return bytes;
}

bool In(char32_t c, char32_t lo, char32_t hi) { return c >= lo && c <= hi; }

// The face files a font resource names: itself, or the faces its JSON lists (relative to it).
std::vector<std::string> FaceFiles(const std::filesystem::path& resource, const std::string& id) {
  if (resource.extension() != ".json") return {resource.string()};
  std::vector<std::string> files;
  // LoadJson takes the resource path, not the file found, and logs its own failure. The empty list
  // returned then makes LoadFromFiles fail, which sends Get to the main font.
  std::optional<nlohmann::json> doc = Resources::LoadJson(kFontsResourceFolder + id, "text");
  if (!doc) return files;
  if (!doc->contains("faces") || !(*doc)["faces"].is_array()) {
    Log::Error("text: font \"" + id + "\" (" + resource.string() + ") is not {\"faces\": [...]}");
    return files;
  }
  // The order of the list is kept because it is the fallback order. Entries that aren't strings
  // are passed over.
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

TextScript ScriptOf(char32_t c) {
  // Setting bit 0x20 folds capitals onto small letters: 'A' (0x41) becomes 0x61. The neighbours
  // stay out, as '@' becomes 0x60 and '[' becomes 0x7B, just outside a to z.
  if (c < 0x80) return ((c | 0x20) >= U'a' && (c | 0x20) <= U'z') ? TextScript::Latin : TextScript::Common;
  // The two exceptions are the multiplication and division signs, which sit among the accented
  // letters.
  if (In(c, 0x00C0, 0x024F) && c != 0x00D7 && c != 0x00F7) return TextScript::Latin;
  if (In(c, 0x1E00, 0x1EFF)) return TextScript::Latin;
  if (In(c, 0x0400, 0x052F)) return TextScript::Cyrillic;
  if (In(c, 0x0591, 0x05F4) || In(c, 0xFB1D, 0xFB4F)) return TextScript::Hebrew;
  if (In(c, 0x0600, 0x06FF) || In(c, 0x0750, 0x077F) || In(c, 0x08A0, 0x08FF) || In(c, 0xFB50, 0xFDFF) ||
      In(c, 0xFE70, 0xFEFF)) {
    // The Arabic comma, semicolon and question mark are Arabic's own; digits and tatweel stay too.
    return TextScript::Arabic;
  }
  if (In(c, 0x0900, 0x097F) || In(c, 0xA8E0, 0xA8FF)) {
    // The danda and double danda are shared by the Indic scripts and shaped with their text.
    return TextScript::Devanagari;
  }
  if (In(c, 0x0E01, 0x0E5B)) return TextScript::Thai;
  if (In(c, 0x1100, 0x11FF) || In(c, 0x3130, 0x318F) || In(c, 0xAC00, 0xD7AF)) return TextScript::Hangul;
  if (In(c, 0x3041, 0x309F)) return TextScript::Hiragana;
  if (In(c, 0x30A0, 0x30FF) || In(c, 0x31F0, 0x31FF) || In(c, 0xFF66, 0xFF9F)) return TextScript::Katakana;
  // The two single characters are the ideographic iteration mark and the ideographic zero, which
  // lie outside the Han ranges but are written with Han text.
  if (In(c, 0x4E00, 0x9FFF) || In(c, 0x3400, 0x4DBF) || In(c, 0xF900, 0xFAFF) || In(c, 0x20000, 0x3134F) ||
      c == 0x3005 || c == 0x3007)
    return TextScript::Han;
  return TextScript::Common;
}

const char* ScriptTag(TextScript script) {
  switch (script) {
    case TextScript::Arabic: return "Arab";
    case TextScript::Cyrillic: return "Cyrl";
    case TextScript::Hebrew: return "Hebr";
    case TextScript::Devanagari: return "Deva";
    case TextScript::Thai: return "Thai";
    case TextScript::Han: return "Hani";
    case TextScript::Hiragana: return "Hira";
    case TextScript::Katakana: return "Kana";
    case TextScript::Hangul: return "Hang";
    // Common has no tag of its own here, so a run of only neutral characters is shaped as Latin.
    case TextScript::Latin:
    case TextScript::Common: break;
  }
  return "Latn";
}

// Besides the marks proper, the list holds the zero-width joiner and non-joiner (200C, 200D) and
// the variation selectors (FE00 to FE0F), which also belong with the character before them.
bool IsCombiningMark(char32_t c) {
  return In(c, 0x0300, 0x036F) || In(c, 0x0483, 0x0489) || In(c, 0x0591, 0x05BD) || c == 0x05BF ||
         In(c, 0x05C1, 0x05C2) || In(c, 0x05C4, 0x05C5) || c == 0x05C7 || In(c, 0x0610, 0x061A) ||
         In(c, 0x064B, 0x065F) || c == 0x0670 || In(c, 0x06D6, 0x06DC) || In(c, 0x06DF, 0x06E4) ||
         In(c, 0x06E7, 0x06E8) || In(c, 0x06EA, 0x06ED) || In(c, 0x0900, 0x0903) || In(c, 0x093A, 0x093C) ||
         In(c, 0x093E, 0x094F) || In(c, 0x0951, 0x0957) || In(c, 0x0962, 0x0963) || c == 0x0E31 ||
         In(c, 0x0E34, 0x0E3A) || In(c, 0x0E47, 0x0E4E) || In(c, 0x3099, 0x309A) || In(c, 0x200C, 0x200D) ||
         In(c, 0xFE00, 0xFE0F) || In(c, 0xFE20, 0xFE2F);
}

Font::~Font() {
  // Once SDL_ttf has shut down its handles can no longer be closed, so a font that outlives it
  // leaves them alone. Otherwise they are closed here, before the members go, while the face bytes
  // they read from still exist.
  if (!TTF_WasInit()) return;
  for (auto& [key, font] : open_) TTF_CloseFont(font);
}

std::shared_ptr<Font> Font::Get(const std::string& id) {
  auto& shared = Shared();
  if (auto it = shared.find(id); it != shared.end()) return it->second;
  auto font = LoadId(id);
  // The comparison with the main id also ends the recursion: a missing main font must not ask for
  // itself again.
  if (!font && id != kMainFontId) {
    Log::Warning("text: no font \"" + id + "\" under " + kFontsResourceFolder + "; using \"" + kMainFontId + "\"");
    font = Get(kMainFontId);
  } else if (!font) {
    Log::Error(std::string("text: the main font \"") + kMainFontId + "\" is missing; labels stay empty");
  }
  // A fallback is stored under the id asked for, so its warning comes once per id. A null result
  // isn't stored, and the next call tries to load again.
  if (font) shared[id] = font;
  return font;
}

std::shared_ptr<Font> Font::LoadFromFiles(const std::string& name, const std::vector<std::string>& files) {
  if (!EnsureTtf()) return nullptr;
  std::shared_ptr<Font> font(new Font());
  font->name_ = name;
  for (const auto& file : files) {
    Face face{file, ReadFile(file)};
    if (!face.bytes) {
      Log::Warning("text: font \"" + name + "\": cannot read face " + file + "; skipped");
      continue;
    }
    // OpenSize finds the face by index, so it has to be in the list before the probe. A failed
    // probe leaves nothing in `open_`, so after the pop the next face can take the same index.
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

// Only the map's references go; a font still held elsewhere lives on, while the next Get loads a
// fresh one.
void Font::ClearCache() { Shared().clear(); }

int Font::FaceFor(char32_t code) {
  // A miss is remembered as -1 as well, so the faces are searched once per character.
  if (auto it = faceOf_.find(code); it != faceOf_.end()) return it->second;
  int found = -1;
  for (int i = 0; i < faceCount() && found < 0; ++i) {
    // Which characters a face holds doesn't depend on size, so the handle already opened by
    // LoadFromFiles serves for every lookup.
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
  // Clamping comes before the key is built, so requests for 0 and 1 pixels share one handle.
  pixelSize = std::clamp(pixelSize, kMinFontPixelSize, kMaxFontPixelSize);
  auto key = std::make_pair(face, pixelSize);
  if (auto it = open_.find(key); it != open_.end()) return it->second;
  FrameReport::Scope work("font open");
  const auto& bytes = *faces_[face].bytes;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 1 passes ownership of `rw` to SDL_ttf, which frees it when the font closes or when opening
  // fails.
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
  // The handle is shared by all callers using this face and size, so both settings are made on
  // each call. A later Open with another direction or script changes them for the earlier caller
  // too: use the handle before opening again.
  TTF_SetFontDirection(f, direction == TextDirection::RightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
  TTF_SetFontScriptName(f, ScriptTag(script));
  return f;
}

FontMetrics Font::Metrics(int face, int pixelSize) {
  // FaceFor's -1 is measured as face 0.
  TTF_Font* f = OpenSize(std::max(face, 0), pixelSize);
  if (!f) return {};
  // SDL_ttf gives the descent as negative below the baseline; -4 becomes 4.
  return {TTF_FontAscent(f), -TTF_FontDescent(f), TTF_FontLineSkip(f)};
}

std::vector<uint32_t> Font::ShapeGlyphs(int face, std::u32string_view text, TextDirection direction,
                                        TextScript script) {
  std::vector<uint32_t> glyphs;
  if (face < 0 || face >= faceCount() || text.empty()) return glyphs;
  const auto& bytes = *faces_[face].bytes;
  // Read-only mode without a destroy callback makes HarfBuzz use the bytes in place and leaves
  // their ownership with `faces_`.
  hb_blob_t* blob = hb_blob_create(reinterpret_cast<const char*>(bytes.data()), static_cast<unsigned>(bytes.size()),
                                   HB_MEMORY_MODE_READONLY, nullptr, nullptr);
  hb_face_t* hbFace = hb_face_create(blob, 0);  // a collection's first face, as SDL_ttf opens it
  // No pixel size is set, since only glyph ids are kept and not advances.
  hb_font_t* hbFont = hb_font_create(hbFace);
  hb_buffer_t* buf = hb_buffer_create();
  hb_buffer_add_utf32(buf, reinterpret_cast<const uint32_t*>(text.data()), static_cast<int>(text.size()), 0,
                      static_cast<int>(text.size()));
  hb_buffer_set_direction(buf, direction == TextDirection::RightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
  hb_buffer_set_script(buf, hb_script_from_string(ScriptTag(script), -1));
  // This fills in only what is still unset, such as the language; the direction and script above
  // stay.
  hb_buffer_guess_segment_properties(buf);
  hb_shape(hbFont, buf, nullptr, 0);
  unsigned count = 0;
  hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &count);
  // After shaping, `codepoint` holds a glyph id, not a character. Right-to-left text comes out in
  // visual order, leftmost glyph first.
  for (unsigned i = 0; i < count; ++i) glyphs.push_back(info[i].codepoint);
  hb_buffer_destroy(buf);
  hb_font_destroy(hbFont);
  hb_face_destroy(hbFace);
  hb_blob_destroy(blob);
  return glyphs;
}

}  // namespace engine
