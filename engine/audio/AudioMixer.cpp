/*
 * Builds a mixer from JSON and lets callers move its faders by parameter name. LoadFromResources
 * reads the text, Parse turns it into JSON, and FromJson creates the groups first and then binds
 * the exposed parameters to them, since a parameter is looked up among existing groups. The mixer
 * owns its groups and hands them out through Share. The decibel functions at the top set the range
 * that faders keep to.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/audio/AudioResources.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// A description deeper than this is a mistake, and recursion must stay bounded.
constexpr int kMaxGroupDepth = 16;
}  // namespace

// Infinities end at the limits too: minus infinity gives -80 and plus infinity 20.
float ClampDecibels(float db) {
  if (std::isnan(db)) return kSilenceDecibels;
  return std::fmin(std::fmax(db, kSilenceDecibels), kMaxDecibels);
}

// The power law alone would still give 0.0001 at -80 dB, so the floor is cut to a true 0.
// Elsewhere -20 dB gives 0.1 and 20 dB gives 10.
float DecibelsToGain(float db) {
  db = ClampDecibels(db);
  if (db <= kSilenceDecibels) return 0.0f;
  return std::pow(10.0f, db / 20.0f);
}

// The negated test also catches NaN, which a plain gain <= 0 would let through to log10. A gain of
// 0.5 gives about -6 dB; 100 would be 40 dB and is held at 20.
float GainToDecibels(float gain) {
  if (!(gain > 0.0f)) return kSilenceDecibels;
  return ClampDecibels(20.0f * std::log10(gain));
}

std::shared_ptr<AudioMixer> AudioMixer::LoadFromResources(const std::string& path) {
  std::string file = AudioResources::Resolve(path, {".json", ""});
  if (file.empty()) {
    Log::Warning("Audio mixer resource not found: " + path);
    return nullptr;
  }
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  auto slash = path.find_last_of('/');
  return Parse(text.str(), path.substr(slash == std::string::npos ? 0 : slash + 1));
}

std::shared_ptr<AudioMixer> AudioMixer::Parse(const std::string& jsonText, std::string name) {
  // The false turns parse exceptions off; bad text comes back as a discarded value instead.
  auto description = nlohmann::json::parse(jsonText, nullptr, false);
  if (description.is_discarded()) {
    Log::Warning("Audio mixer '" + name + "': description is not valid JSON");
    return nullptr;
  }
  return FromJson(description, std::move(name));
}

// Must create the mixer in a shared_ptr, as Share calls shared_from_this. The description's own
// non-empty name wins over the argument.
std::shared_ptr<AudioMixer> AudioMixer::FromJson(const nlohmann::json& description, std::string name) {
  auto mixer = std::make_shared<AudioMixer>();
  mixer->name_ = description.is_object() && description.value("name", "").size() ? description.value("name", "") : name;
  // The contains test has to come first: operator[] on a const json object requires the key to
  // exist.
  if (!description.is_object() || !description.contains("groups") || !description["groups"].is_array() ||
      description["groups"].empty()) {
    Log::Warning("Audio mixer '" + name + "': needs a non-empty \"groups\" array");
    return nullptr;
  }
  if (!mixer->AddGroups(description["groups"], nullptr)) return nullptr;
  if (description.contains("exposed")) {
    const auto& exposed = description["exposed"];
    if (!exposed.is_object()) {
      Log::Warning("Audio mixer '" + name + "': \"exposed\" must map parameter names to group paths");
      return nullptr;
    }
    for (auto it = exposed.begin(); it != exposed.end(); ++it) {
      AudioMixerGroup* target = nullptr;
      if (it.value().is_string())
        for (auto& g : mixer->groups_)
          if (g->path() == it.value().get<std::string>()) target = g.get();
      // An unmatched parameter costs only itself; the mixer still loads, and SetFloat later
      // returns false for that name.
      if (!target) {
        Log::Warning("Audio mixer '" + name + "': parameter \"" + it.key() + "\" names no group; skipped");
        continue;
      }
      mixer->parameters_.push_back({it.key(), target});
    }
  }
  return mixer;
}

// Adds each group before its children, which gives groups_ its depth-first order. On false the
// groups added so far remain, and FromJson drops the whole mixer.
bool AudioMixer::AddGroups(const nlohmann::json& list, AudioMixerGroup* parent) {
  int depth = 0;
  // Counts the levels above this list: 0 for the top one. Sixteen levels of groups fit; a
  // "children" array on a group of the sixteenth is refused, even an empty one.
  for (auto* p = parent; p; p = p->parent()) ++depth;
  if (depth >= kMaxGroupDepth) {
    Log::Warning("Audio mixer '" + name_ + "': groups nested too deep");
    return false;
  }
  for (const auto& g : list) {
    // Paths join names with '/', so a group named "A/B" could not be told from B inside A.
    if (!g.is_object() || !g.contains("name") || !g["name"].is_string() || g["name"].get<std::string>().empty() ||
        g["name"].get<std::string>().find('/') != std::string::npos) {
      Log::Warning("Audio mixer '" + name_ + "': a group needs a name without '/'");
      return false;
    }
    // A group without a volume sits at 0 dB, which is gain 1.
    float volume = 0.0f;
    if (g.contains("volume")) {
      if (!g["volume"].is_number()) {
        Log::Warning("Audio mixer '" + name_ + "': group volume must be a number of dB");
        return false;
      }
      volume = g["volume"].get<float>();
    }
    groups_.push_back(std::make_unique<AudioMixerGroup>(this, parent, g["name"].get<std::string>(), volume));
    // Stays valid while groups_ grows, since the vector moves its unique_ptrs and not the groups;
    // children keep this pointer as their parent.
    AudioMixerGroup* added = groups_.back().get();
    if (g.contains("children")) {
      if (!g["children"].is_array() || !AddGroups(g["children"], added)) {
        if (!g["children"].is_array()) Log::Warning("Audio mixer '" + name_ + "': \"children\" must be an array");
        return false;
      }
    }
  }
  return true;
}

// Throws std::bad_weak_ptr when no shared_ptr owns the mixer.
std::shared_ptr<AudioMixerGroup> AudioMixer::Share(AudioMixerGroup* g) const {
  // The group lives as long as anyone holds it, because it keeps its whole mixer alive.
  return std::shared_ptr<AudioMixerGroup>(std::const_pointer_cast<AudioMixer>(shared_from_this()), g);
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(const std::string& subPath) const {
  std::vector<std::shared_ptr<AudioMixerGroup>> out;
  if (subPath.empty()) return out;
  // The leading slash limits matches to whole names: "Sfx" finds "Master/Sfx" but not
  // "Master/UiSfx".
  const std::string suffix = "/" + subPath;
  for (auto& g : groups_) {
    const std::string& p = g->path();
    if (p == subPath || (p.size() > suffix.size() && p.compare(p.size() - suffix.size(), suffix.size(), suffix) == 0))
      out.push_back(Share(g.get()));
  }
  return out;
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::Groups() const {
  std::vector<std::shared_ptr<AudioMixerGroup>> out;
  for (auto& g : groups_) out.push_back(Share(g.get()));
  return out;
}

// The group does the clamping, so after setting 35 GetFloat reports 20.
bool AudioMixer::SetFloat(const std::string& parameter, float db) {
  for (auto& p : parameters_) {
    if (p.name != parameter) continue;
    if (std::isnan(db)) Log::Warning("Audio mixer '" + name_ + "': " + parameter + " set to NaN; silenced");
    p.group->SetVolumeDb(db);
    return true;
  }
  Log::Warning("Audio mixer '" + name_ + "': no exposed parameter \"" + parameter + "\"");
  return false;
}

// Reads the group's fader itself, so a change made through SetVolumeDb shows here too. An unknown
// name leaves db untouched.
bool AudioMixer::GetFloat(const std::string& parameter, float& db) const {
  for (auto& p : parameters_)
    if (p.name == parameter) {
      db = p.group->volumeDb();
      return true;
    }
  return false;
}

std::vector<std::string> AudioMixer::ExposedParameters() const {
  std::vector<std::string> out;
  for (auto& p : parameters_) out.push_back(p.name);
  return out;
}

}  // namespace engine
