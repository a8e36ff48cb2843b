// A font the app names by id ("MainFont SDF"), loaded from the resource "Fonts/{id}": either one
// font file or a JSON list of faces in fallback order. A character is drawn with the first face
// that has it; faces are opened per pixel size on demand and kept.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace engine {

constexpr const char* kMainFontId = "MainFont SDF";
constexpr const char* kLogoFontId = "LogoFont SDF";
constexpr const char* kFontsResourceFolder = "Fonts/";
// Pixel sizes are clamped here: a tiny or huge label still gets a face that FreeType can open.
constexpr int kMinFontPixelSize = 1;
constexpr int kMaxFontPixelSize = 1024;

// Shaping direction and script of a piece of text, as HarfBuzz wants them.
enum class TextDirection { LeftToRight, RightToLeft };
enum class TextScript { Common, Latin, Cyrillic, Arabic, Hebrew, Devanagari, Thai, Han, Hiragana, Katakana, Hangul };

// The script a character belongs to; punctuation, digits, spaces and marks are Common (they take
// their neighbours' script in a line).
TextScript ScriptOf(char32_t code);
// The ISO 15924 tag HarfBuzz shapes a script with ("Arab", "Deva", "Hani"...).
const char* ScriptTag(TextScript script);
// Combining marks and joiners: a line never breaks before one, nor right after a virama.
bool IsCombiningMark(char32_t code);

struct FontMetrics {
  int ascent = 0;    // pixels above the baseline
  int descent = 0;   // pixels below it (positive)
  int lineSkip = 0;  // baseline to baseline
};

class Font {
 public:
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // The font for `id`, loaded once and shared. An unknown or broken id logs and gives the main
  // font; null only when the main font itself cannot be loaded (also logged).
  static std::shared_ptr<Font> Get(const std::string& id);
  // Loads the faces of a font file or descriptor directly (tests and tools); null on failure.
  static std::shared_ptr<Font> LoadFromFiles(const std::string& name, const std::vector<std::string>& files);
  // Forgets the shared fonts (tests that swap the resources root).
  static void ClearCache();

  // The id the font was asked for and found under (the main font's id after a fallback).
  const std::string& name() const { return name_; }
  int faceCount() const { return static_cast<int>(faces_.size()); }

  // Index of the first face that has `code`; -1 when none has it (logged once per character).
  int FaceFor(char32_t code);
  // The face at a pixel size (clamped), set up for the direction and script; null on failure.
  TTF_Font* Open(int face, int pixelSize, TextDirection direction, TextScript script);
  FontMetrics Metrics(int face, int pixelSize);
  // The glyph ids HarfBuzz shapes `text` into with one face, direction and script: SDL_ttf draws
  // the same shaping but does not show it, and a 0 among them is the face's missing-glyph box.
  std::vector<uint32_t> ShapeGlyphs(int face, std::u32string_view text, TextDirection direction, TextScript script);

 private:
  struct Face {
    std::string file;
    // FreeType reads from here for as long as the face is open; fonts naming the same file share
    // it (a CJK face is tens of megabytes).
    std::shared_ptr<const std::vector<uint8_t>> bytes;
  };
  Font() = default;
  TTF_Font* OpenSize(int face, int pixelSize);

  std::string name_;
  std::vector<Face> faces_;
  std::map<std::pair<int, int>, TTF_Font*> open_;
  std::unordered_map<char32_t, int> faceOf_;
  std::set<char32_t> reportedMissing_;
};

}  // namespace engine
