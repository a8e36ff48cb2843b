// Keyframed tracks over a fixed length: local position, rotation (Euler degrees) and scale of
// child objects by path, their renderer's colour and alpha, sprite frames, plus animation events.
// Clips are read from JSON; a state of a controller plays one.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/AnimationEvent.h"

namespace engine {

// One animated number of one object. Vector properties split into one channel per component.
enum class AnimChannel : uint8_t {
  PositionX,
  PositionY,
  PositionZ,
  RotationX,
  RotationY,
  RotationZ,
  ScaleX,
  ScaleY,
  ScaleZ,
  ColorR,
  ColorG,
  ColorB,
  ColorA,
  Sprite,  // index into the curve's frame names; never blended
};
constexpr int kAnimChannelCount = static_cast<int>(AnimChannel::Sprite) + 1;

enum class Interpolation : uint8_t { Linear, Step, Smooth };

struct Keyframe {
  float time = 0;
  float value = 0;
};

struct AnimationCurve {
  std::string path;  // child path from the animated object ("" is the object itself)
  AnimChannel channel = AnimChannel::PositionX;
  Interpolation interpolation = Interpolation::Linear;
  std::vector<Keyframe> keys;       // sorted by time, at least one
  std::vector<std::string> frames;  // sprite curves: the names the key values index

  // Before the first key the first value holds, after the last the last.
  float Evaluate(float time) const;
};

class AnimationClip {
 public:
  // `json`: {"length"?: s, "tracks": [...], "events": [...]}. Bad tracks and events are logged
  // and left out; `source` names the clip in those lines.
  static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& json, const std::string& source);
  // A clip from a built-in resource; null (logged) when missing or malformed.
  static std::shared_ptr<AnimationClip> Load(const std::string& path);

  const std::string& name() const { return name_; }
  float length() const { return length_; }
  const std::vector<AnimationCurve>& curves() const { return curves_; }
  const std::vector<AnimationEvent>& events() const { return events_; }  // sorted by time

  void SetName(std::string name) { name_ = std::move(name); }
  // Builders and tests make clips in code; the length grows to cover what is added.
  void AddCurve(AnimationCurve curve);
  void AddEvent(AnimationEvent event);
  void SetLength(float length);

 private:
  std::string name_;
  float length_ = 0;
  bool explicitLength_ = false;
  std::vector<AnimationCurve> curves_;
  std::vector<AnimationEvent> events_;
};

}  // namespace engine
