/*
 * Turns the argument list into an AppOptions, with a single table as the source of both the
 * parsing and the usage text. ParseAppOptions finds the row for each argument, takes the next
 * argument as its value when the row names one, and lets the row's setter check and store it. The
 * first refusal ends the parse with a one-line reason in `error`, so a caller gets either a
 * complete set of options or none. Rules that span two options are checked once all arguments are
 * read. An option added to the table therefore appears in the parser and, if it has a help text,
 * in the usage.
 */
#include "main/AppOptions.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "engine/core/WallClock.h"
#include "engine/net/Http.h"
#include "engine/platform/DeviceLocale.h"
#include "engine/sdk/AnalyticsSdk.h"

namespace {
// A week of game time, in seconds and in frames: longer is a typo, and nan or inf would never end the run.
constexpr double kMaxSeconds = 7 * 24 * 3600;
// At 60 frames a second the week of 604800 seconds gives 36288000 frames, which still fits a
// 32-bit long, so the cast in SetFrames holds on platforms where long is that short.
constexpr double kMaxFrames = kMaxSeconds * 60;
constexpr double kMinSide = 16, kMaxSide = 8192;

// A finite number and nothing else: nan and inf would slip past every range check.
bool ParseNumber(const std::string& text, double& out) {
  // strtod skips leading blanks and reads an empty text as 0 with `end` on the terminator, so both
  // would pass the test below if they were not turned away here.
  if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return false;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  // `end` has to reach the terminator, so "10s" fails on the s. An overflowing "1e999" comes back
  // as infinity and fails isfinite.
  return end && *end == '\0' && std::isfinite(out);
}

// Takes any spelling of a whole number that strtod knows: "1e3" passes as 1000, while "2.5"
// differs from its floor and fails. `out` may be written even when the result is false, so callers
// read it only after success.
bool ParseWhole(const std::string& text, double max, double& out) {
  return ParseNumber(text, out) && out >= 0 && out <= max && out == std::floor(out);
}

// Sets one option from its value (empty for a switch); on a bad value fills `error`.
using ApplyOption = bool (*)(AppOptions& o, const std::string& name, const std::string& v, std::string& error);

// One row of the option table. `argument` decides whether ParseAppOptions consumes a following
// value, so it has to agree with what `apply` expects.
struct Option {
  const char* name;
  const char* argument;  // shown after the name in the usage; null: a switch without a value
  const char* help;      // null: left out of the usage
  ApplyOption apply;
};

// The field is a template argument, so each switch gets a plain function of the ApplyOption type
// without a setter of its own. A switch can only turn its field on; repeating it changes nothing.
template <bool AppOptions::*Field>
bool Switch(AppOptions& o, const std::string&, const std::string&, std::string&) {
  o.*Field = true;
  return true;
}

// An empty value is refused because an empty string in these fields already stands for an option
// that was not given; accepting '' would silently drop the request.
template <std::string AppOptions::*Field>
bool Text(AppOptions& o, const std::string& name, const std::string& v, std::string& error) {
  if (v.empty()) {
    error = name + " needs a value, not ''";
    return false;
  }
  o.*Field = v;
  return true;
}

// Fills `error` and returns false in one expression, so a setter can refuse before it touches its
// field.
bool Refuse(std::string& error, std::string message) {
  error = std::move(message);
  return false;
}

// Zero is accepted and stays distinct from a missing option, because the field is an optional.
bool SetFrames(AppOptions& o, const std::string& name, const std::string& v, std::string& error) {
  double n = 0;
  if (!ParseWhole(v, kMaxFrames, n))
    return Refuse(error, name + " needs a whole number from 0 to " + std::to_string(static_cast<long>(kMaxFrames)) +
                             ", not '" + v + "'");
  o.frames = static_cast<long>(n);
  return true;
}

bool SetSeconds(AppOptions& o, const std::string& name, const std::string& v, std::string& error) {
  double n = 0;
  // Fractions such as 0.5 are welcome here, unlike in SetFrames, so the check is ParseNumber with
  // a range and not ParseWhole.
  if (!ParseNumber(v, n) || !(n >= 0 && n <= kMaxSeconds))
    return Refuse(error, name + " needs seconds from 0 to " + std::to_string(static_cast<long>(kMaxSeconds)) +
                             ", not '" + v + "'");
  o.seconds = n;
  return true;
}

bool SetPlatform(AppOptions& o, const std::string&, const std::string& v, std::string& error) {
  // The match is exact and case-sensitive. RunApp relies on it: there, whatever is not "ios"
  // counts as Android.
  if (v != "android" && v != "ios") return Refuse(error, "--platform is android or ios, not '" + v + "'");
  o.platform = v;
  return true;
}

bool SetSize(AppOptions& o, const std::string&, const std::string& v, std::string& error) {
  // Splits at the first x: "1080x1920" gives 1080 and 1920. In "10x20x30" the rest, "20x30", is
  // not a number, so the whole value is refused.
  auto x = v.find('x');
  double w = 0, h = 0;
  // The test for a missing x has to come first, since the substr calls depend on a real position.
  // The lower bound also keeps out 0, which the width and height fields use for the display's
  // default. The message spells both limits out, so it changes together with kMinSide and
  // kMaxSide.
  if (x == std::string::npos || !ParseWhole(v.substr(0, x), kMaxSide, w) || !ParseWhole(v.substr(x + 1), kMaxSide, h) ||
      w < kMinSide || h < kMinSide)
    return Refuse(error, "--size is WIDTHxHEIGHT in whole pixels from 16 to 8192, not '" + v + "'");
  o.width = static_cast<int>(w);
  o.height = static_cast<int>(h);
  return true;
}

bool SetDpi(AppOptions& o, const std::string&, const std::string& v, std::string& error) {
  double n = 0;
  if (!ParseNumber(v, n) || !(n > 0 && n <= 2000))
    return Refuse(error, "--dpi needs a density between 0 and 2000, not '" + v + "'");
  o.dpi = static_cast<float>(n);
  return true;
}

// Collects the four insets in a local array and stores them only when all are good, so a bad value
// leaves the option unset. "0,34,0,20" gives left 0, bottom 34, right 0 and top 20.
bool SetSafeArea(AppOptions& o, const std::string&, const std::string& v, std::string& error) {
  std::array<float, 4> insets{};
  size_t start = 0;
  bool ok = true;
  for (int k = 0; k < 4 && ok; ++k) {
    size_t comma = v.find(',', start);
    std::string part = v.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    double n = 0;
    // The first three parts must end at a comma and the fourth must not, which refuses both
    // "1,2,3" and "1,2,3,4,5". An empty part, as in "1,,3,4", fails in ParseNumber.
    ok = ParseNumber(part, n) && n >= 0 && (k == 3 ? comma == std::string::npos : comma != std::string::npos);
    insets[static_cast<size_t>(k)] = static_cast<float>(n);
    // Without a comma this wraps round to 0, but the loop ends in that case: either `ok` is false
    // or this was the fourth part.
    start = comma + 1;
  }
  if (!ok) return Refuse(error, "--safe-area is LEFT,BOTTOM,RIGHT,TOP in pixels, not '" + v + "'");
  o.safeAreaInsets = insets;
  return true;
}

bool SetOrientation(AppOptions& o, const std::string&, const std::string& v, std::string& error) {
  if (v != "portrait" && v != "landscape")
    return Refuse(error, "--orientation is portrait or landscape, not '" + v + "'");
  o.orientation = v;
  return true;
}

bool SetSeed(AppOptions& o, const std::string&, const std::string& v, std::string& error) {
  double n = 0;
  // A double holds every 32-bit whole number exactly, so the largest seed, 4294967295, survives
  // the trip through ParseNumber and the cast unchanged.
  if (!ParseWhole(v, std::numeric_limits<uint32_t>::max(), n))
    return Refuse(error, "--seed needs a whole number from 0 to 4294967295, not '" + v + "'");
  o.seed = static_cast<uint32_t>(n);
  return true;
}

bool SetLocale(AppOptions& o, const std::string&, const std::string& v, std::string& error) {
  // Parse serves only as the check; the text itself is kept, and RunApp hands it to
  // DeviceLocale::Set.
  if (!engine::DeviceLocale::Parse(v)) return Refuse(error, "--locale is a locale like en_US or de, not '" + v + "'");
  o.locale = v;
  return true;
}

// Keeps the text and not the parsed time. RunApp parses it again for a headless run, so both
// places have to go through the same ParseLocal.
bool SetNow(AppOptions& o, const std::string&, const std::string& v, std::string& error) {
  if (!engine::WallClock::ParseLocal(v))
    return Refuse(error,
                  "--now is a local date and time like 2025-03-29T10:00 or 2025-03-29T10:00:30, not '" + v + "'");
  o.now = v;
  return true;
}

bool SetAnalyticsDelay(AppOptions& o, const std::string&, const std::string& v, std::string& error) {
  double n = 0;
  // The bound comes from the SDK class while the message spells it as 3600, so a change of the
  // constant has to reach the text too.
  if (!ParseNumber(v, n) || n < 0 || n > engine::sdk::AnalyticsSdk::kMaxReadyDelay)
    return Refuse(error, "--analytics-delay needs seconds from 0 to 3600, not '" + v + "'");
  o.analyticsDelay = n;
  return true;
}

// Any data is accepted, the empty string included: the optional tells a notification with empty
// data from no notification at all.
bool SetOpenedFromNotification(AppOptions& o, const std::string&, const std::string& v, std::string&) {
  o.openedFromNotification = v;
  return true;
}

bool SetContentDomain(AppOptions& o, const std::string&, const std::string& v, std::string& error) {
  // The empty test leads because front() and back() need at least one character. The leading dot,
  // the trailing dot and the double dot are all forms of an empty label between dots.
  bool plain = !v.empty() && v.size() <= 253 && v.front() != '.' && v.front() != '-' && v.back() != '.' &&
               v.find("..") == std::string::npos;
  // Once false, `plain` stays false. The cast matters: isalnum is undefined for a negative char,
  // which a non-ASCII byte can be.
  for (char c : v) plain = plain && (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-');
  if (!plain) return Refuse(error, "--content-domain is a host name like content.test, not '" + v + "'");
  o.contentDomain = v;
  return true;
}

bool SetContentConnectTo(AppOptions& o, const std::string&, const std::string& v, std::string& error) {
  if (!engine::net::Http::ValidConnectTo(v))
    return Refuse(error, "--content-connect-to is HOST:PORT like 127.0.0.1:8443, not '" + v + "'");
  o.contentConnectTo = v;
  return true;
}

// Every option; the usage lists them in this order.
const Option kOptions[] = {
    {"--headless", nullptr, "no window: fixed 1/60 s steps, input from --script", Switch<&AppOptions::headless>},
    {"--data-dir", "DIR", "folder for preferences, saves and coloured pictures", Text<&AppOptions::dataDir>},
    {"--script", "FILE", "input script (taps, strokes, waits, screenshots)", Text<&AppOptions::scriptPath>},
    {"--autoplay", nullptr, "headless: play the road like a child, up to the next character's colouring, then quit",
     Switch<&AppOptions::autoplay>},
    {"--screenshots", "DIR", "where script screenshots go (default: screenshots)", Text<&AppOptions::screenshotDir>},
    {"--frames", "N", "stop after N frames", SetFrames},
    {"--seconds", "S", "stop after S seconds of game time", SetSeconds},
    {"--frame-report", "FILE", "write the longest frames of the run and what each did", Text<&AppOptions::frameReport>},
    {"--platform", "android|ios", "platform the app behaves as (default android)", SetPlatform},
    {"--debug", nullptr, "behave as a debug build", Switch<&AppOptions::debugBuild>},
    {"--scene", "NAME", "open the scene NAME first (default Logo)", Text<&AppOptions::scene>},
    {"--list-scenes", nullptr, "print every scene name --scene opens, one a line, and exit",
     Switch<&AppOptions::listScenes>},
    {"--size", "WxH", "screen size in pixels", SetSize},
    {"--dpi", "N", "screen density", SetDpi},
    {"--safe-area", "L,B,R,T", "safe-area insets in pixels", SetSafeArea},
    {"--orientation", "portrait|landscape", "orientation the device reports", SetOrientation},
    {"--seed", "N", "seed of the random picks, so a run repeats (default: 1 headless, from the clock in a window)",
     SetSeed},
    {"--locale", "ll_RR", "device language and region the app sees (default: the system's)", SetLocale},
    {"--log-time", nullptr, "start every log line with the game time in seconds", Switch<&AppOptions::logTime>},
    {"--offline", nullptr, "the device reads as having no network", Switch<&AppOptions::offline>},
    {"--now", "YYYY-MM-DDTHH:MM[:SS]", "headless: the local date and time the run starts at (default: now)", SetNow},
    {"--analytics-delay", "S", "seconds until the analytics back end is ready (default 0.25)", SetAnalyticsDelay},
    {"--analytics-fail", nullptr, "the analytics back end's readiness check fails", Switch<&AppOptions::analyticsFail>},
    {"--opened-from-notification", "DATA", "start as if a notification carrying DATA was tapped",
     SetOpenedFromNotification},
    {"--content-domain", "D", "content servers are cdn.D, zlk.D and the regional ones", SetContentDomain},
    {"--content-connect-to", "HOST:PORT", "every content connection goes to HOST:PORT; URLs keep their hosts",
     SetContentConnectTo},
    {"--content-ca", "FILE", "also trust the CA certificate in FILE for content servers", Text<&AppOptions::contentCa>},
    {"--sdk-script", "FILE", "the ad SDK stand-in's fills, no-fills, errors and delays", Text<&AppOptions::sdkScript>},
    {"--sdk-log", "FILE", "write the ad SDK stand-in's calls and callbacks, with their threads, to FILE",
     Text<&AppOptions::sdkLog>},
    {"--help", nullptr, nullptr, Switch<&AppOptions::help>},
    {"-h", nullptr, nullptr, Switch<&AppOptions::help>},
};

// Width of the usage's name column, the indent before it included.
constexpr size_t kUsageColumn = 24;

// Builds the text from kOptions, so the usage follows the table without a second list to maintain.
std::string MakeUsage() {
  std::string usage = "usage: toddlepaint [options]\n";
  for (const Option& option : kOptions) {
    if (!option.help) continue;
    std::string left = std::string("  ") + option.name + (option.argument ? std::string(" ") + option.argument : "");
    // Pads the name to the help column: "  --dpi N" has 9 characters and gets 15 spaces to reach
    // 24. A name longer than 22 characters gets two spaces and pushes its help to the right, which
    // also keeps the subtraction from going below zero.
    left.append(left.size() + 2 > kUsageColumn ? 2 : kUsageColumn - left.size(), ' ');
    usage += left + option.help + "\n";
  }
  return usage;
}
}  // namespace

const char* AppUsage() {
  // Static, so the pointer returned from it stays valid after the call, and the text is built
  // once, on first use.
  static const std::string usage = MakeUsage();
  return usage.c_str();
}

// Options are applied from left to right, so when one is repeated the later value wins: --seed 1
// --seed 2 leaves 2.
std::optional<AppOptions> ParseAppOptions(const std::vector<std::string>& args, std::string& error) {
  AppOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const Option* option = nullptr;
    // Only a full match counts, so "--seed=5" is an unknown option; the value has to be a separate
    // argument.
    for (const Option& s : kOptions)
      if (a == s.name) option = &s;
    if (!option) {
      error = "unknown option '" + a + "'";
      return std::nullopt;
    }
    std::string value;
    if (option->argument) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return std::nullopt;
      }
      // Takes the next argument whatever it looks like, and moves `i` past it so that the loop
      // does not read it as an option. "--frames -5" thus reaches SetFrames, which refuses it by
      // range.
      value = args[++i];
    }
    if (!option->apply(o, a, value, error)) return std::nullopt;
  }
  // Checked after the loop, so the order of --autoplay and --headless on the command line does not
  // matter. This comes before main looks at `help`, so a bad pair is reported even beside --help.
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
