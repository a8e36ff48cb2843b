/*
 * Builds a controller from JSON and answers its name lookups. A Parser holds a reference to the
 * controller being built and fills it through the same AddParameter, AddClip and AddLayer that
 * code can call directly. Names in the JSON turn into indices as they are read, so the sections
 * have to be parsed in dependency order. Bad entries are logged with the source name, then skipped
 * or given a fallback, and parsing carries on with the rest.
 */
#include "engine/anim/AnimatorController.h"

#include <nlohmann/json.hpp>

#include "engine/anim/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/storage/Resources.h"

namespace engine {
namespace {

using nlohmann::json;

// Returns false and leaves `out` untouched for any other text. The match is exact, so "Bool" is
// refused.
bool ParseType(const std::string& text, AnimatorParameterType& out) {
  if (text == "trigger") out = AnimatorParameterType::Trigger;
  else if (text == "bool") out = AnimatorParameterType::Bool;
  else if (text == "int") out = AnimatorParameterType::Int;
  else if (text == "float") out = AnimatorParameterType::Float;
  else return false;
  return true;
}

bool ParseMode(const std::string& text, ConditionMode& out) {
  static const std::pair<const char*, ConditionMode> kModes[] = {
      {"if", ConditionMode::If},     {"ifNot", ConditionMode::IfNot},   {"greater", ConditionMode::Greater},
      {"less", ConditionMode::Less}, {"equals", ConditionMode::Equals}, {"notEquals", ConditionMode::NotEquals},
  };
  for (const auto& [name, mode] : kModes)
    if (text == name) {
      out = mode;
      return true;
    }
  return false;
}

// A trigger can only be tested for being set, and floats have no equality modes: "equals" passes
// for an int parameter and is refused for a float. Condition relies on this to reject a mismatched
// mode while loading.
bool ModeFits(AnimatorParameterType type, ConditionMode mode) {
  switch (type) {
    case AnimatorParameterType::Trigger: return mode == ConditionMode::If;
    case AnimatorParameterType::Bool: return mode == ConditionMode::If || mode == ConditionMode::IfNot;
    case AnimatorParameterType::Int:
      return mode == ConditionMode::Greater || mode == ConditionMode::Less || mode == ConditionMode::Equals ||
             mode == ConditionMode::NotEquals;
    case AnimatorParameterType::Float: return mode == ConditionMode::Greater || mode == ConditionMode::Less;
  }
  return false;
}

class Parser {
 public:
  Parser(AnimatorController& c, std::string source) : c_(c), source_(std::move(source)) {}

  void Parameters(const json& j) {
    if (!j.is_array()) {
      Error("\"parameters\" is not an array; no parameters");
      return;
    }
    for (const auto& p : j) {
      const std::string name = json_fields::String(p, "name", "");
      AnimatorParameter param;
      param.name = name;
      if (name.empty() || !ParseType(json_fields::String(p, "type", ""), param.type)) {
        Error("parameter '" + name + "' has no name or no known type (trigger, bool, int, float); skipped");
        continue;
      }
      // AddParameter would also keep the first declaration, but silently; testing here gets the
      // repeat logged.
      if (c_.ParameterIndex(name) >= 0) {
        Error("parameter '" + name + "' is declared twice; the first is kept");
        continue;
      }
      bool wrong = false;
      // A "default" on a trigger is not read at all. For an int the cast cuts toward zero, so 2.7
      // would become 2.
      if (param.type == AnimatorParameterType::Bool) param.defaultBool = json_fields::Bool(p, "default", false, &wrong);
      if (param.type == AnimatorParameterType::Int)
        param.defaultInt = static_cast<int>(json_fields::Number(p, "default", 0, &wrong));
      if (param.type == AnimatorParameterType::Float) param.defaultFloat = json_fields::Number(p, "default", 0, &wrong);
      if (wrong) Error("parameter '" + name + "' has a default of the wrong type; the type's zero is used");
      c_.AddParameter(std::move(param));
    }
  }

  void Clips(const json& j) {
    if (!j.is_object()) {
      Error("\"clips\" is not an object of name to clip; no clips");
      return;
    }
    for (const auto& [name, value] : j.items()) {
      std::shared_ptr<AnimationClip> clip;
      // A string is the path of a clip resource and an object is the clip itself. Any other JSON
      // type leaves `clip` null and ends in the error below, like a clip that failed to load.
      if (value.is_string()) clip = AnimationClip::Load(value.get<std::string>());
      else if (value.is_object()) clip = AnimationClip::FromJson(value, source_ + ":" + name);
      if (!clip) {
        Error("clip '" + name + "' could not be read; its states play nothing");
        continue;
      }
      // The key under "clips" replaces the name the clip came with, because states refer to clips
      // by this key and ClipIndex compares names. It has to happen before AddClip, which stores
      // the clip as const.
      clip->SetName(name);
      c_.AddClip(std::move(clip));
    }
  }

  void Layers(const json& j) {
    if (!j.is_array()) {
      Error("\"layers\" is not an array; no layers");
      return;
    }
    for (const auto& l : j) {
      const std::string name = json_fields::String(l, "name", "Layer " + std::to_string(c_.layers().size()));
      bool wrong = false;
      const float weight = json_fields::Number(l, "weight", 1, &wrong);
      if (wrong) Error("layer '" + name + "' has a non-numeric weight; 1 is used");
      AnimatorLayer& layer = c_.AddLayer(name, weight);
      layerName_ = name;
      // The layer has already been added at this point, so one without states still takes up an
      // index and the layers after it keep their positions.
      const json* states = l.contains("states") && l["states"].is_array() ? &l["states"] : nullptr;
      if (!states || states->empty()) {
        Error("layer '" + name + "' has no states; it animates nothing");
        continue;
      }
      // States first, so that transitions may name states declared after them.
      for (const auto& s : *states) {
        AnimatorState state;
        state.name = json_fields::String(s, "name", "");
        // Names must be unique within a layer: StateIndex returns the first match, and the second
        // pass below uses names to tell accepted entries from skipped ones.
        if (state.name.empty() || layer.StateIndex(state.name) >= 0) {
          Error("layer '" + name + "': a state without a name or with a repeated name; skipped");
          continue;
        }
        const std::string clip = json_fields::String(s, "clip", "");
        if (!clip.empty()) {
          state.clip = c_.ClipIndex(clip);
          if (state.clip < 0)
            Error("state '" + state.name + "' names an unknown clip '" + clip + "'; it plays nothing");
        }
        bool wrongSpeed = false;
        state.speed = json_fields::Number(s, "speed", 1, &wrongSpeed);
        if (wrongSpeed || state.speed < 0) {
          Error("state '" + state.name + "' needs a speed of 0 or more; 1 is used");
          state.speed = 1;
        }
        state.loop = json_fields::Bool(s, "loop", false);
        layer.states.push_back(std::move(state));
      }
      // `index` walks the accepted states while `s` walks the raw array. With entries A, A, B the
      // accepted states are A and B: the second A is compared with B and passed over, then B
      // matches index 1. A skipped entry cannot match, since its name is empty or belongs to an
      // earlier state, and the size test covers skipped entries at the end.
      size_t index = 0;
      for (const auto& s : *states) {
        if (index >= layer.states.size() || json_fields::String(s, "name", "") != layer.states[index].name) continue;
        if (s.contains("transitions")) Transitions(s["transitions"], layer, layer.states[index].transitions, false);
        ++index;
      }
      if (l.contains("anyState")) Transitions(l["anyState"], layer, layer.anyState, true);
      const std::string def = json_fields::String(l, "default", "");
      layer.defaultState = def.empty() ? 0 : layer.StateIndex(def);
      if (layer.defaultState < 0) {
        Error("layer '" + name + "': default state '" + def + "' is unknown; '" + layer.states.front().name +
              "' is used");
        layer.defaultState = 0;
      }
    }
  }

  void Error(const std::string& text) const { Log::Error("AnimatorController " + source_ + ": " + text); }

 private:
  // `any` marks the layer's any-state list, the only place where "toSelf" is read. Each entry is
  // built in a local and appended after all tests have passed, so a rejected one leaves nothing
  // behind in `out`.
  void Transitions(const json& j, const AnimatorLayer& layer, std::vector<AnimatorTransition>& out, bool any) {
    if (!j.is_array()) {
      Error("layer '" + layerName_ + "': transitions are not an array; none read");
      return;
    }
    for (const auto& t : j) {
      AnimatorTransition tr;
      const std::string to = json_fields::String(t, "to", "");
      tr.to = layer.StateIndex(to);
      if (tr.to < 0) {
        Error("layer '" + layerName_ + "': a transition to unknown state '" + to + "' is dropped");
        continue;
      }
      bool wrong = false;
      // The presence of the key sets hasExitTime, so an exit time of 0 counts as one. Without the
      // key exitTime keeps its initial 1 and passes the range test below.
      if (t.contains("exitTime")) {
        tr.hasExitTime = true;
        tr.exitTime = json_fields::Number(t, "exitTime", 1, &wrong);
      }
      tr.duration = json_fields::Number(t, "duration", 0, &wrong);
      if (wrong || tr.duration < 0 || tr.exitTime < 0) {
        Error("layer '" + layerName_ + "': transition to '" + to + "' has a bad exit time or duration; dropped");
        continue;
      }
      tr.canTransitionToSelf = any && json_fields::Bool(t, "toSelf", false);
      bool ok = true;
      if (t.contains("conditions")) {
        // After the first bad condition `ok` short-circuits the remaining calls to Condition, so
        // later ones are neither read nor logged. Conditions already stored in `tr` are discarded
        // with it.
        if (!t["conditions"].is_array()) ok = false;
        else
          for (const auto& c : t["conditions"]) ok = ok && Condition(c, to, tr);
      }
      if (!ok) {
        Error("layer '" + layerName_ + "': transition to '" + to + "' has an unusable condition; dropped");
        continue;
      }
      // An empty "conditions" array is fine next to an exit time; alone it would leave nothing to
      // hold the transition back.
      if (tr.conditions.empty() && !tr.hasExitTime) {
        Error("layer '" + layerName_ + "': transition to '" + to + "' has neither conditions nor exit time; dropped");
        continue;
      }
      out.push_back(std::move(tr));
    }
  }

  bool Condition(const json& c, const std::string& to, AnimatorTransition& tr) {
    const std::string paramName = json_fields::String(c, "param", "");
    AnimatorCondition cond;
    cond.parameter = c_.ParameterIndex(paramName);
    if (cond.parameter < 0) {
      Error("transition to '" + to + "': unknown parameter '" + paramName + "'");
      return false;
    }
    const auto type = c_.parameters()[static_cast<size_t>(cond.parameter)].type;
    const bool flag = type == AnimatorParameterType::Trigger || type == AnimatorParameterType::Bool;
    // Triggers and bools may omit the mode and get "if". For ints and floats the fallback is empty
    // text, which ParseMode refuses, so they must spell the mode out.
    const std::string mode = json_fields::String(c, "mode", flag ? "if" : "");
    if (!ParseMode(mode, cond.mode) || !ModeFits(type, cond.mode)) {
      Error("transition to '" + to + "': mode '" + mode + "' does not suit parameter '" + paramName + "'");
      return false;
    }
    bool wrong = false;
    cond.threshold = json_fields::Number(c, "value", 0, &wrong);
    // A trigger or bool may leave "value" out, but a value of the wrong type still rejects its
    // condition. Ints and floats must have one, as a silent threshold of 0 would change when the
    // transition fires.
    if (wrong || (!flag && !c.contains("value"))) {
      Error("transition to '" + to + "': parameter '" + paramName + "' needs a numeric \"value\"");
      return false;
    }
    tr.conditions.push_back(cond);
    return true;
  }

  AnimatorController& c_;
  std::string source_;
  std::string layerName_;
};

}  // namespace

// Gives the first exact match. The parser uses -1 both to spot unknown targets and to confirm that
// a new name is still free.
int AnimatorLayer::StateIndex(std::string_view state) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == state) return static_cast<int>(i);
  return -1;
}

int AnimatorController::ParameterIndex(std::string_view name) const {
  auto it = parameterIndex_.find(std::string(name));
  return it == parameterIndex_.end() ? -1 : it->second;
}

// AddClip accepts repeated names, and the first clip with the name wins here. Every pointer passed
// on the way is dereferenced, so a null clip must not be added.
int AnimatorController::ClipIndex(std::string_view name) const {
  for (size_t i = 0; i < clips_.size(); ++i)
    if (clips_[i]->name() == name) return static_cast<int>(i);
  return -1;
}

// An index is a position in parameters_ and stays valid because the class only appends. For a
// known name the old index comes back and the new type and defaults are discarded.
int AnimatorController::AddParameter(AnimatorParameter parameter) {
  if (int existing = ParameterIndex(parameter.name); existing >= 0) return existing;
  const int index = static_cast<int>(parameters_.size());
  // The map copies the name first, because the push below moves `parameter` away.
  parameterIndex_.emplace(parameter.name, index);
  parameters_.push_back(std::move(parameter));
  return index;
}

int AnimatorController::AddClip(std::shared_ptr<const AnimationClip> clip) {
  clips_.push_back(std::move(clip));
  return static_cast<int>(clips_.size()) - 1;
}

// The returned reference lasts only until layers_ grows again, since the vector may then move its
// elements. Finish filling one layer before adding the next.
AnimatorLayer& AnimatorController::AddLayer(std::string name, float weight) {
  layers_.push_back({});
  layers_.back().name = std::move(name);
  layers_.back().weight = weight;
  return layers_.back();
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const json& j, const std::string& source) {
  auto c = std::make_shared<AnimatorController>(source);
  Parser parser(*c, source);
  if (!j.is_object()) {
    parser.Error("not a JSON object; the controller is empty");
    return c;
  }
  // This order holds whatever the order of keys in the JSON. If Layers ran first, transitions with
  // conditions would be dropped for unknown parameters and states would lose their clips.
  if (j.contains("parameters")) parser.Parameters(j["parameters"]);
  if (j.contains("clips")) parser.Clips(j["clips"]);
  if (j.contains("layers")) parser.Layers(j["layers"]);
  if (c->layers().empty()) parser.Error("no layers; the controller animates nothing");
  return c;
}

std::shared_ptr<AnimatorController> AnimatorController::Load(const std::string& path) {
  std::optional<json> j = Resources::LoadJson(path, "AnimatorController");
  if (!j) return nullptr;
  // The path serves as the controller's name and as the prefix of its log lines.
  return FromJson(*j, path);
}

}  // namespace engine
