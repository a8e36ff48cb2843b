// A mixer: a tree of groups and the named float parameters that drive their faders. Described in
// our own small JSON (groups with children and volumes; exposed parameter -> group path).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/AudioMixerGroup.h"

namespace engine {

// At or below this a fader is silent; above it the usual 20·log10 law holds.
constexpr float kSilenceDecibels = -80.0f;
constexpr float kMaxDecibels = 20.0f;

float ClampDecibels(float db);     // NaN reads as silence
float DecibelsToGain(float db);    // exactly 0 at kSilenceDecibels
float GainToDecibels(float gain);  // kSilenceDecibels for 0 and below

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
 public:
  // nullptr with a log line when the resource is missing or its description is unusable.
  static std::shared_ptr<AudioMixer> LoadFromResources(const std::string& path);
  static std::shared_ptr<AudioMixer> Parse(const std::string& jsonText, std::string name);
  static std::shared_ptr<AudioMixer> FromJson(const nlohmann::json& description, std::string name);

  const std::string& name() const { return name_; }
  // Groups whose path is `subPath` or ends with "/<subPath>", in description order.
  std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(const std::string& subPath) const;
  std::vector<std::shared_ptr<AudioMixerGroup>> Groups() const;

  // Exposed parameters, in dB, clamped to [kSilenceDecibels, kMaxDecibels]. False for unknown names.
  bool SetFloat(const std::string& parameter, float db);
  bool GetFloat(const std::string& parameter, float& db) const;
  std::vector<std::string> ExposedParameters() const;

  AudioMixer() = default;
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

 private:
  struct Parameter {
    std::string name;
    AudioMixerGroup* group;
  };
  bool AddGroups(const nlohmann::json& list, AudioMixerGroup* parent);
  std::shared_ptr<AudioMixerGroup> Share(AudioMixerGroup* g) const;

  std::string name_;
  std::vector<std::unique_ptr<AudioMixerGroup>> groups_;  // depth first, description order
  std::vector<Parameter> parameters_;
};

}  // namespace engine
