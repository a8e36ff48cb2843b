/*
 * Turns JSON animation data into curves and timed events, and samples a curve at a given time.
 * FromJson runs ParseTrack on each track, which splits a property such as a position into one
 * curve per channel, then adds curves, explicit length and events in that order, because each
 * later step depends on the length so far. Bad input is logged and dropped at the smallest level
 * possible: a key, a track or an event, with the rest kept. Evaluate relies on the keys being
 * sorted by time, which ParseTrack sees to.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/anim/JsonFields.h"
#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "engine/storage/Resources.h"

namespace engine {
namespace {

using nlohmann::json;

struct PropertyInfo {
  const char* name;
  // The remaining components take the channels that follow this one in the enum.
  AnimChannel first;
  int components;  // how many channels a full value fills
};

// "position" animates x, y (and z when given); "position.y" only y; "alpha" the colour's alpha.
constexpr PropertyInfo kProperties[] = {
    {"position", AnimChannel::PositionX, 3},   {"position.x", AnimChannel::PositionX, 1},
    {"position.y", AnimChannel::PositionY, 1}, {"position.z", AnimChannel::PositionZ, 1},
    {"rotation", AnimChannel::RotationX, 3},   {"rotation.x", AnimChannel::RotationX, 1},
    {"rotation.y", AnimChannel::RotationY, 1}, {"rotation.z", AnimChannel::RotationZ, 1},
    {"scale", AnimChannel::ScaleX, 3},         {"scale.x", AnimChannel::ScaleX, 1},
    {"scale.y", AnimChannel::ScaleY, 1},       {"scale.z", AnimChannel::ScaleZ, 1},
    {"color", AnimChannel::ColorR, 4},         {"alpha", AnimChannel::ColorA, 1},
    {"sprite", AnimChannel::Sprite, 1},
};

// Matches the exact, case-sensitive name and returns a pointer into the static table, or null when
// the name is unknown.
const PropertyInfo* FindProperty(const std::string& name) {
  for (const auto& p : kProperties)
    if (name == p.name) return &p;
  return nullptr;
}

// Works only while the enum keeps each property's channels next to each other, in x, y, z and r,
// g, b, a order.
AnimChannel Offset(AnimChannel c, int i) { return static_cast<AnimChannel>(static_cast<int>(c) + i); }

// A key's value as numbers: a number, an array of numbers, or "#RRGGBB[AA]" for colours.
bool ReadValue(const json& v, bool isColor, std::vector<float>& out) {
  // The caller reuses one buffer for all keys, so old numbers are cleared first. After a false
  // return the contents may be partial and must not be used.
  out.clear();
  if (v.is_number()) {
    out.push_back(v.get<float>());
    return true;
  }
  if (v.is_array()) {
    for (const auto& e : v) {
      if (!e.is_number()) return false;
      out.push_back(e.get<float>());
    }
    return !out.empty();
  }
  if (isColor && v.is_string()) {
    Color c;
    if (!Color::TryParseHtml(v.get<std::string>().c_str(), c)) return false;
    // A text colour gives four numbers even when written without alpha.
    out = {c.r, c.g, c.b, c.a};
    return true;
  }
  return false;
}

// Appends one curve for each channel that received keys and returns whether there was any. A
// rejected track adds nothing to the output.
bool ParseTrack(const json& t, const std::string& source, std::vector<AnimationCurve>& out) {
  if (!t.is_object()) {
    Log::Error("AnimationClip " + source + ": a track is not an object; skipped");
    return false;
  }
  const std::string propName = json_fields::String(t, "property", "");
  const PropertyInfo* prop = FindProperty(propName);
  if (!prop) {
    Log::Error("AnimationClip " + source + ": unknown property '" + propName + "'; track skipped");
    return false;
  }
  const std::string path = json_fields::String(t, "path", "");
  const std::string what = source + " track '" + path + "' " + propName;
  Interpolation interp = Interpolation::Linear;
  const std::string interpName = json_fields::String(t, "interpolation", "linear");
  if (interpName == "step") interp = Interpolation::Step;
  else if (interpName == "smooth") interp = Interpolation::Smooth;
  else if (interpName != "linear")
    Log::Warning("AnimationClip " + what + ": unknown interpolation '" + interpName + "', linear used");

  // The key's presence is tested first because indexing a const JSON object with a missing key is
  // undefined.
  const json* keys = t.contains("keys") ? &t["keys"] : nullptr;
  if (!keys || !keys->is_array() || keys->empty()) {
    Log::Error("AnimationClip " + what + ": no keys; track skipped");
    return false;
  }
  const bool sprite = prop->first == AnimChannel::Sprite;
  // True for "color" alone; "alpha" is a single channel and takes plain numbers, not "#RRGGBB"
  // text.
  const bool isColor = prop->first == AnimChannel::ColorR;
  std::vector<AnimationCurve> curves(static_cast<size_t>(prop->components));
  for (int i = 0; i < prop->components; ++i) {
    curves[static_cast<size_t>(i)].path = path;
    curves[static_cast<size_t>(i)].channel = Offset(prop->first, i);
    // Sprite values are indices into the frame list, so blending from 0 to 2 would pass through
    // the unrelated frame 1. They are held in steps whatever the track asks for.
    curves[static_cast<size_t>(i)].interpolation = sprite ? Interpolation::Step : interp;
  }
  int width = -1;  // components the keys of this track carry
  std::vector<float> values;
  for (const auto& k : *keys) {
    if (!k.is_array() || k.size() != 2 || !k[0].is_number()) {
      Log::Error("AnimationClip " + what + ": a key is not [time, value]; key skipped");
      continue;
    }
    const float time = k[0].get<float>();
    if (time < 0) {
      Log::Error("AnimationClip " + what + ": negative key time; key skipped");
      continue;
    }
    if (sprite) {
      if (!k[1].is_string()) {
        Log::Error("AnimationClip " + what + ": a sprite key needs a frame name; key skipped");
        continue;
      }
      auto& c = curves[0];
      const std::string name = k[1].get<std::string>();
      auto it = std::find(c.frames.begin(), c.frames.end(), name);
      // Each frame name is stored once: keys "a", "b", "a" give frames {a, b} and values 0, 1, 0.
      // Taking the iterator that insert returns keeps it valid when the vector grows.
      if (it == c.frames.end()) it = c.frames.insert(c.frames.end(), name);
      c.keys.push_back({time, static_cast<float>(it - c.frames.begin())});
      continue;
    }
    // Accepts two or three numbers for position, rotation and scale, three or four for colour, and
    // one for a single channel.
    if (!ReadValue(k[1], isColor, values) || static_cast<int>(values.size()) > prop->components ||
        (prop->components == 3 && values.size() < 2) || (isColor && values.size() < 3)) {
      Log::Error("AnimationClip " + what + ": a key's value does not fit the property; key skipped");
      continue;
    }
    // Alpha is filled in before the size check, so keys with and without it can share a track.
    if (isColor && values.size() == 3) values.push_back(1.0f);
    const int n = static_cast<int>(values.size());
    // The first accepted key sets the size: after [1, 2], a key of [1, 2, 3] is skipped, so the
    // curves of a track have the same key times.
    if (width < 0) width = n;
    if (n != width) {
      Log::Error("AnimationClip " + what + ": keys differ in size; key skipped");
      continue;
    }
    for (int i = 0; i < n; ++i) curves[static_cast<size_t>(i)].keys.push_back({time, values[static_cast<size_t>(i)]});
  }
  bool any = false;
  for (auto& c : curves) {
    if (c.keys.empty()) continue;  // e.g. z of a 2D position track: left alone
    // Keys may come in any order. The stable sort keeps equal times in file order, so two keys at
    // one time make a jump from the first value to the second.
    std::stable_sort(c.keys.begin(), c.keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    out.push_back(std::move(c));
    any = true;
  }
  if (!any) Log::Error("AnimationClip " + what + ": no usable keys; track skipped");
  return any;
}

}  // namespace

// Holds the first value before the first key and the last value after the last; a curve without
// keys gives 0.
float AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return 0;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // Curves hold a handful of keys: a binary search costs more than it saves below ~16.
  auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  // The two clamps above leave a time strictly between the end keys, so the search finds a key
  // that has another before it.
  const Keyframe& b = *it;
  const Keyframe& a = *(it - 1);
  // A step curve keeps the earlier key's value until the next key; the time test also guards the
  // division below against a zero span.
  if (interpolation == Interpolation::Step || b.time <= a.time) return a.value;
  float u = (time - a.time) / (b.time - a.time);
  // Smooth eases out of and into every key: zero slope at keys, no overshoot.
  if (interpolation == Interpolation::Smooth) u = u * u * (3 - 2 * u);
  // Between 10 at 0 s and 20 at 2 s, time 0.5 gives u = 0.25: linear returns 12.5, while smooth
  // turns u into 0.15625 and returns 11.5625.
  return a.value + (b.value - a.value) * u;
}

// The keys must already be sorted, since the last one is taken as the curve's end. A curve without
// keys is dropped.
void AnimationClip::AddCurve(AnimationCurve curve) {
  if (curve.keys.empty()) return;
  if (!explicitLength_) length_ = std::max(length_, curve.keys.back().time);
  curves_.push_back(std::move(curve));
}

void AnimationClip::AddEvent(AnimationEvent event) {
  if (!explicitLength_) length_ = std::max(length_, event.time);
  // Inserting after events of equal time keeps them in the order they were added.
  auto pos = std::upper_bound(events_.begin(), events_.end(), event.time,
                              [](float t, const AnimationEvent& e) { return t < e.time; });
  events_.insert(pos, std::move(event));
}

// Fixes the length from here on: later curves and events no longer extend it. A negative value
// becomes 0, and keys past the end are not removed.
void AnimationClip::SetLength(float length) {
  length_ = std::max(0.0f, length);
  explicitLength_ = true;
}

// Returns a clip even when the JSON is not an object; it is then empty, with the source as its
// name.
std::shared_ptr<AnimationClip> AnimationClip::FromJson(const json& j, const std::string& source) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name_ = source;
  if (!j.is_object()) {
    Log::Error("AnimationClip " + source + ": not a JSON object; empty clip used");
    return clip;
  }
  if (j.contains("tracks")) {
    if (j["tracks"].is_array()) {
      std::vector<AnimationCurve> curves;
      for (const auto& t : j["tracks"]) ParseTrack(t, source, curves);
      for (auto& c : curves) clip->AddCurve(std::move(c));
    } else {
      Log::Error("AnimationClip " + source + ": \"tracks\" is not an array; no tracks");
    }
  }
  // Negative means no usable length was given, since 0 is itself a valid length.
  float explicitLength = -1;
  if (j.contains("length")) {
    if (j["length"].is_number() && j["length"].get<float>() >= 0) explicitLength = j["length"].get<float>();
    else Log::Error("AnimationClip " + source + ": bad \"length\"; the last key or event sets it");
  }
  // Events are read after the tracks so that "end" can mean the tracks' length.
  std::vector<AnimationEvent> events;
  if (j.contains("events")) {
    if (!j["events"].is_array()) Log::Error("AnimationClip " + source + ": \"events\" is not an array; no events");
    else {
      // With no explicit length, tracks whose last key is at 1.5 place an "end" event at 1.5.
      const float trackLength = explicitLength >= 0 ? explicitLength : clip->length_;
      for (const auto& e : j["events"]) {
        if (!e.is_object() || !e.contains("function") || !e["function"].is_string() ||
            e["function"].get<std::string>().empty()) {
          Log::Error("AnimationClip " + source + ": an event without a \"function\" name; skipped");
          continue;
        }
        AnimationEvent ev;
        ev.function = e["function"].get<std::string>();
        // An event without a time fires at 0.
        const json time = e.contains("time") ? e["time"] : json(0);
        if (time.is_string() && time.get<std::string>() == "end") ev.time = trackLength;
        else if (time.is_number() && time.get<float>() >= 0) ev.time = time.get<float>();
        else {
          Log::Error("AnimationClip " + source + ": event " + ev.function + " has a bad time; skipped");
          continue;
        }
        // Applies to an explicit length only; without one, a late event extends the clip instead.
        if (explicitLength >= 0 && ev.time > explicitLength) {
          Log::Warning("AnimationClip " + source + ": event " + ev.function +
                       " lies past the clip's end; moved to the end");
          ev.time = explicitLength;
        }
        // A value that is not text costs the event its parameter, not its place in the clip.
        if (e.contains("string")) {
          if (e["string"].is_string()) ev.stringParameter = e["string"].get<std::string>();
          else Log::Error("AnimationClip " + source + ": event " + ev.function + " has a non-text \"string\"; ignored");
        }
        events.push_back(std::move(ev));
      }
    }
  }
  // Replaces the length the curves gave, so tracks running to 3 with a length of 2 make a clip of
  // 2.
  if (explicitLength >= 0) clip->SetLength(explicitLength);
  for (auto& e : events) clip->AddEvent(std::move(e));
  return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::Load(const std::string& path) {
  std::optional<json> j = Resources::LoadJson(path, "AnimationClip");
  // Null means no JSON could be loaded, unlike malformed clip data, which still gives a clip.
  if (!j) return nullptr;
  return FromJson(*j, path);
}

}  // namespace engine
