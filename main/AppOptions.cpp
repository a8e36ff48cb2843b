#include "main/AppOptions.h"

#include <cstdlib>

namespace {
bool ParseNumber(const std::string& text, double& out) {
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return !text.empty() && end && *end == '\0';
}
}  // namespace

const char* AppUsage() {
  return "usage: toddlepaint [options]\n"
         "  --headless            no window: fixed 1/60 s steps, input from --script\n"
         "  --data-dir DIR        folder for preferences, saves and coloured pictures\n"
         "  --script FILE         input script (taps, strokes, waits, screenshots)\n"
         "  --autoplay            headless: colour one character and one item like a child, then quit\n"
         "  --screenshots DIR     where script screenshots go (default: screenshots)\n"
         "  --frames N            stop after N frames\n"
         "  --seconds S           stop after S seconds of game time\n"
         "  --platform android|ios  platform the app behaves as (default android)\n"
         "  --debug               behave as a debug build\n"
         "  --scene NAME          open the scene NAME first (default Logo)\n"
         "  --size WxH            screen size in pixels\n"
         "  --dpi N               screen density\n"
         "  --safe-area L,B,R,T   safe-area insets in pixels\n"
         "  --orientation portrait|landscape  orientation the device reports\n";
}

std::optional<AppOptions> ParseAppOptions(const std::vector<std::string>& args, std::string& error) {
  AppOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    double n = 0;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--debug") {
      o.debugBuild = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return std::nullopt;
    } else if (a == "--script") {
      if (!value(o.scriptPath)) return std::nullopt;
    } else if (a == "--screenshots") {
      if (!value(o.screenshotDir)) return std::nullopt;
    } else if (a == "--scene") {
      if (!value(o.scene)) return std::nullopt;
    } else if (a == "--frames" || a == "--seconds") {
      if (!value(v)) return std::nullopt;
      if (!ParseNumber(v, n) || n < 0) {
        error = a + " needs a positive number, not '" + v + "'";
        return std::nullopt;
      }
      if (a == "--frames") o.frames = static_cast<long>(n);
      else o.seconds = n;
    } else if (a == "--platform") {
      if (!value(v)) return std::nullopt;
      if (v != "android" && v != "ios") {
        error = "--platform is android or ios, not '" + v + "'";
        return std::nullopt;
      }
      o.platform = v;
    } else if (a == "--size") {
      if (!value(v)) return std::nullopt;
      auto x = v.find('x');
      double w = 0, h = 0;
      if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) || !ParseNumber(v.substr(x + 1), h) || w < 16 ||
          h < 16 || w > 8192 || h > 8192) {
        error = "--size is WIDTHxHEIGHT, not '" + v + "'";
        return std::nullopt;
      }
      o.width = static_cast<int>(w);
      o.height = static_cast<int>(h);
    } else if (a == "--dpi") {
      if (!value(v)) return std::nullopt;
      if (!ParseNumber(v, n) || n <= 0 || n > 2000) {
        error = "--dpi needs a density between 0 and 2000, not '" + v + "'";
        return std::nullopt;
      }
      o.dpi = static_cast<float>(n);
    } else if (a == "--safe-area") {
      if (!value(v)) return std::nullopt;
      std::array<float, 4> insets{};
      size_t start = 0;
      bool ok = true;
      for (int k = 0; k < 4 && ok; ++k) {
        size_t comma = v.find(',', start);
        std::string part = v.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        ok = ParseNumber(part, n) && n >= 0 && (k == 3 ? comma == std::string::npos : comma != std::string::npos);
        insets[static_cast<size_t>(k)] = static_cast<float>(n);
        start = comma + 1;
      }
      if (!ok) {
        error = "--safe-area is LEFT,BOTTOM,RIGHT,TOP in pixels, not '" + v + "'";
        return std::nullopt;
      }
      o.safeAreaInsets = insets;
    } else if (a == "--orientation") {
      if (!value(v)) return std::nullopt;
      if (v != "portrait" && v != "landscape") {
        error = "--orientation is portrait or landscape, not '" + v + "'";
        return std::nullopt;
      }
      o.orientation = v;
    } else {
      error = "unknown option '" + a + "'";
      return std::nullopt;
    }
  }
  if (o.autoplay && !o.headless) {
    error = "--autoplay needs --headless";
    return std::nullopt;
  }
  if (o.autoplay && !o.scriptPath.empty()) {
    error = "--autoplay and --script both drive the input; give one";
    return std::nullopt;
  }
  return o;
}
