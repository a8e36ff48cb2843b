// The headless runs' input script: one command per line, '#' starts a comment. A bad line is
// logged with its number and skipped; the rest of the script still runs.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"

namespace engine {

// A screen coordinate: pixels, or a percentage of the screen's width or height.
struct ScriptCoord {
  float value = 0;
  bool percent = false;
  float Resolve(int screenSize) const { return percent ? value / 100.0f * static_cast<float>(screenSize) : value; }
};

struct ScriptPoint {
  ScriptCoord x, y;
  Vec2 Resolve(int width, int height) const { return {x.Resolve(width), y.Resolve(height)}; }
};

enum class ScriptOp {
  Tap,
  Press,
  Move,
  Release,
  Stroke,
  Back,
  Pause,
  Resume,
  WaitSeconds,
  WaitFrames,
  Screenshot,
  Type,
  Quit,
  Offline,
  Online,
  ShowAd
};

struct ScriptCommand {
  ScriptOp op;
  int line = 0;
  std::vector<ScriptPoint> points;  // tap, press, move, release (optional), stroke
  double seconds = 0;               // wait, stroke duration
  int frames = 0;                   // wait in frames
  std::string name;                 // screenshot; show-ad: the ad type in lower case
  std::string text;                 // type: UTF-8, the rest of the line; show-ad: the tag
};

class InputScript {
 public:
  static constexpr char kCommentChar = '#';
  static constexpr char kPercentSuffix = '%';
  static constexpr char kFramesSuffix = 'f';
  static constexpr char kSecondsSuffix = 's';
  // Bad lines logged one by one; the rest are counted in one line.
  static constexpr size_t kMaxLoggedErrors = 20;
  // Longest echo of a bad line or token; bytes outside printable ASCII are shown as \xNN.
  static constexpr size_t kMaxEchoChars = 120;

  // `source` names the script in log lines.
  static InputScript Parse(const std::string& text, const std::string& source = "script");
  // A file that cannot be read gives an empty script and one log line.
  static InputScript Load(const std::string& path);

  const std::vector<ScriptCommand>& commands() const { return commands_; }
  // One message per skipped line, as logged (only the first kMaxLoggedErrors are).
  const std::vector<std::string>& errors() const { return errors_; }
  // False when the file could not be read at all.
  bool readable() const { return readable_; }

 private:
  bool readable_ = true;
  std::vector<ScriptCommand> commands_;
  std::vector<std::string> errors_;
};

}  // namespace engine
