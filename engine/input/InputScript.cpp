/*
 * Turns script text into a list of commands, one per line, without running them. Load reads a file
 * and hands its text to Parse, which cuts off comments, splits each line into words, looks up the
 * command and has its arguments checked. A helper reports a problem as an error text, and an empty
 * text means success. A bad line is recorded and skipped, so the rest of the script still counts.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Utf8Step.h"

namespace engine {
namespace {

// Longest accepted wait or stroke: a week; longer is a typo that would never end the run.
constexpr double kMaxSeconds = 7 * 24 * 3600;

// Longest accepted screenshot name; the name becomes a file name.
constexpr size_t kMaxNameLength = 100;

// The whole string must be a number: "1.5x" fails because parsing stops before the x. The finite
// test is needed because from_chars also accepts "inf" and "nan".
bool ParseFloat(const std::string& s, double& out) {
  if (s.empty()) return false;
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end && std::isfinite(out);
}

// A percentage is only flagged, not scaled: 50 with the percent suffix gives value 50 and percent
// true.
bool ParseCoord(const std::string& token, ScriptCoord& out) {
  std::string s = token;
  out.percent = !s.empty() && s.back() == InputScript::kPercentSuffix;
  if (out.percent) s.pop_back();
  double v = 0;
  if (!ParseFloat(s, v)) return false;
  out.value = static_cast<float>(v);
  return true;
}

// Only plain file names: a name must not reach outside the screenshot folder.
bool ValidName(const std::string& n) {
  if (n.empty() || n.size() > kMaxNameLength || n.front() == '.') return false;
  return std::all_of(n.begin(), n.end(),
                     [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-' || c == '.'; });
}

std::string Lower(std::string s) {
  // The unsigned char cast matters because tolower is undefined for negative values, which bytes
  // of non-ASCII text can be.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Fills `cmd` from the tokens after the command word; returns an error text, empty when fine.
std::string ParseArgs(ScriptCommand& cmd, const std::vector<std::string>& a) {
  // Reads x y pairs starting at index `from`. A leftover single value would be ignored, so each
  // case checks the argument count first. On failure x is parsed again to find out which of the
  // two to name.
  auto points = [&](size_t from) -> std::string {
    for (size_t i = from; i + 1 < a.size(); i += 2) {
      ScriptPoint p;
      if (!ParseCoord(a[i], p.x) || !ParseCoord(a[i + 1], p.y))
        return "bad coordinate '" + (ParseCoord(a[i], p.x) ? a[i + 1] : a[i]) + "'";
      cmd.points.push_back(p);
    }
    return {};
  };
  switch (cmd.op) {
    case ScriptOp::Tap:
    case ScriptOp::Press:
    case ScriptOp::Move:
      if (a.size() != 2) return "expects x y";
      return points(0);
    case ScriptOp::Release:
      if (a.size() != 0 && a.size() != 2) return "expects nothing or x y";
      // With no arguments the loop does not run, and the command keeps an empty point list.
      return points(0);
    case ScriptOp::Stroke: {
      // One duration plus pairs always makes an odd count; the shortest stroke, "0.5 10 20 30 40",
      // has five.
      if (a.size() < 5 || a.size() % 2 == 0) return "expects seconds and at least two x y points";
      if (!ParseFloat(a[0], cmd.seconds) || cmd.seconds < 0 || cmd.seconds > kMaxSeconds)
        return "bad duration '" + a[0] + "'";
      return points(1);
    }
    case ScriptOp::WaitSeconds: {
      if (a.size() != 1) return "expects seconds, or frames with an 'f'";
      std::string v = a[0];
      // The frames suffix turns the command into WaitFrames: 30 with the suffix waits 30 frames.
      // Only whole numbers that fit an int pass, so "1.5" with the suffix is an error.
      if (!v.empty() && v.back() == InputScript::kFramesSuffix) {
        v.pop_back();
        int n = 0;
        auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
        if (v.empty() || ec != std::errc() || p != v.data() + v.size() || n < 0)
          return "bad frame count '" + a[0] + "'";
        cmd.op = ScriptOp::WaitFrames;
        cmd.frames = n;
        return {};
      }
      // The seconds suffix is optional; a bare number means seconds too.
      if (!v.empty() && v.back() == InputScript::kSecondsSuffix) v.pop_back();
      if (!ParseFloat(v, cmd.seconds) || cmd.seconds < 0 || cmd.seconds > kMaxSeconds)
        return "bad duration '" + a[0] + "'";
      return {};
    }
    case ScriptOp::Screenshot:
      if (a.size() != 1) return "expects one name";
      if (!ValidName(a[0])) return "bad name '" + a[0] + "' (letters, digits, '_', '-', '.'; not starting with '.')";
      cmd.name = a[0];
      return {};
    case ScriptOp::ShowAd: {
      if (a.size() != 2) return "expects an ad type (banner, interstitial, rewarded) and a tag";
      const std::string type = Lower(a[0]);
      if (type != "banner" && type != "interstitial" && type != "rewarded")
        return "bad ad type '" + a[0] + "' (banner, interstitial, rewarded)";
      // The type is stored in lower case, the tag exactly as written.
      cmd.name = type;
      cmd.text = a[1];
      return {};
    }
    // Commands without arguments end up here. Type does not, since Parse sends it to TypedText.
    default:
      if (!a.empty()) return "takes no arguments";
      return {};
  }
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// `type`'s text is the rest of the line after the word and the blanks that follow it, without the
// blanks that end the line: spaces inside are typed, a '#' still starts a comment.
std::string TypedText(const std::string& line, std::string& out) {
  // Works on the line rather than on the tokens, because splitting would lose the inner spaces: "
  // type  a  b  " yields "a  b".
  size_t at = 0;
  while (at < line.size() && IsBlank(line[at])) ++at;
  while (at < line.size() && !IsBlank(line[at])) ++at;
  while (at < line.size() && IsBlank(line[at])) ++at;
  size_t end = line.size();
  while (end > at && IsBlank(line[end - 1])) --end;
  out = line.substr(at, end - at);
  if (out.empty()) return "expects the text to type";
  if (!utf8::IsValid(out)) return "the text is not valid UTF-8";
  return {};
}

// Matches exactly, so the caller passes the word in lower case. `op` is untouched when nothing
// matches.
bool OpFromWord(const std::string& w, ScriptOp& op) {
  static const std::pair<const char*, ScriptOp> kWords[] = {
      {"tap", ScriptOp::Tap},          {"press", ScriptOp::Press},
      {"move", ScriptOp::Move},        {"release", ScriptOp::Release},
      {"stroke", ScriptOp::Stroke},    {"back", ScriptOp::Back},
      {"pause", ScriptOp::Pause},      {"resume", ScriptOp::Resume},
      {"wait", ScriptOp::WaitSeconds}, {"screenshot", ScriptOp::Screenshot},
      {"type", ScriptOp::Type},        {"quit", ScriptOp::Quit},
      {"offline", ScriptOp::Offline},  {"online", ScriptOp::Online},
      {"show-ad", ScriptOp::ShowAd}};
  for (auto& [word, o] : kWords)
    if (w == word) {
      op = o;
      return true;
    }
  return false;
}

}  // namespace

// `source` serves only to label messages.
InputScript InputScript::Parse(const std::string& text, const std::string& source) {
  InputScript script;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    // Blank and comment lines count too, so the numbers match the text as an editor shows it.
    ++lineNo;
    // Without a comment character find returns npos, and substr then keeps the whole line.
    std::string line = raw.substr(0, raw.find(kCommentChar));
    std::istringstream words(line);
    std::vector<std::string> tokens;
    for (std::string t; words >> t;) tokens.push_back(t);
    if (tokens.empty()) continue;
    ScriptCommand cmd{};
    cmd.line = lineNo;
    std::string error;
    if (!OpFromWord(Lower(tokens[0]), cmd.op)) {
      error = "unknown command '" + tokens[0] + "'";
    } else if (cmd.op == ScriptOp::Type) {
      error = TypedText(line, cmd.text);
    } else {
      // The command word is left out, so argument 0 is the first word after it.
      error = ParseArgs(cmd, std::vector<std::string>(tokens.begin() + 1, tokens.end()));
    }
    if (!error.empty()) {
      while (!raw.empty() && (raw.back() == '\r' || raw.back() == '\n')) raw.pop_back();
      std::string msg = "input script " + source + ":" + std::to_string(lineNo) + ": " +
                        Log::Echo(error, InputScript::kMaxEchoChars) +
                        ", line skipped: " + Log::Echo(raw, InputScript::kMaxEchoChars);
      // The log stops at the limit, but errors_ collects every bad line; the summary after the
      // loop gives the number not logged.
      if (script.errors_.size() < kMaxLoggedErrors) Log::Error(msg);
      script.errors_.push_back(msg);
      continue;
    }
    script.commands_.push_back(std::move(cmd));
  }
  if (script.errors_.size() > kMaxLoggedErrors)
    Log::Error("input script " + source + ": " + std::to_string(script.errors_.size() - kMaxLoggedErrors) +
               " more bad lines skipped, not shown");
  return script;
}

// An unreadable file gives an empty script with one error and readable_ false, which tells it
// apart from a file that held no valid commands.
InputScript InputScript::Load(const std::string& path) {
  // Binary mode leaves line endings as they are; Parse copes with a trailing carriage return
  // because it counts as blank.
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    std::string msg = "input script: cannot read '" + path + "', no scripted input";
    Log::Error(msg);
    InputScript s;
    s.errors_.push_back(msg);
    s.readable_ = false;
    return s;
  }
  std::ostringstream buf;
  buf << f.rdbuf();
  return Parse(buf.str(), path);
}

}  // namespace engine
