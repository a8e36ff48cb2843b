// The state machine an animator runs, read from JSON: parameters (triggers, booleans, integers,
// floats), clips, and layers of states joined by transitions (conditions, exit time, cross-fade
// duration), each layer with a default state, a weight and transitions from any state.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/AnimationClip.h"

namespace engine {

// An event this close past the point where a cross-fade drops its source state still fires: the
// frame-stepped fade must not lose an event placed exactly at its end.
constexpr double kFadeEndEventTolerance = 1e-3;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Trigger;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEquals };

struct AnimatorCondition {
  int parameter = -1;  // index into the controller's parameters
  ConditionMode mode = ConditionMode::If;
  float threshold = 0;
};

struct AnimatorTransition {
  int to = -1;  // state index in the layer
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;                // normalized time of the source state
  float duration = 0;                // seconds of cross-fade; 0 switches at once
  bool canTransitionToSelf = false;  // any-state transitions only
};

struct AnimatorState {
  std::string name;
  int clip = -1;  // index into the controller's clips; -1 plays nothing
  float speed = 1;
  bool loop = false;
  std::vector<AnimatorTransition> transitions;  // tried in order
};

struct AnimatorLayer {
  std::string name;
  float weight = 1;
  int defaultState = 0;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> anyState;  // tried before the current state's own
  int StateIndex(std::string_view state) const;
};

class AnimatorController {
 public:
  // Never null: what cannot be read is logged and left out (a transition naming an unknown state
  // or parameter is dropped whole, so it cannot fire unconditionally).
  static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& json, const std::string& source);
  // From a built-in resource; null (logged) when the resource is missing or not JSON.
  static std::shared_ptr<AnimatorController> Load(const std::string& path);

  const std::string& name() const { return name_; }
  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::vector<std::shared_ptr<const AnimationClip>>& clips() const { return clips_; }
  const std::vector<AnimatorLayer>& layers() const { return layers_; }
  int ParameterIndex(std::string_view name) const;  // -1 when there is none
  int ClipIndex(std::string_view name) const;

  // Building in code (tests, builders).
  explicit AnimatorController(std::string name = {}) : name_(std::move(name)) {}
  int AddParameter(AnimatorParameter parameter);
  int AddClip(std::shared_ptr<const AnimationClip> clip);
  AnimatorLayer& AddLayer(std::string name, float weight = 1);
  std::vector<AnimatorLayer>& mutableLayers() { return layers_; }

 private:
  std::string name_;
  std::vector<AnimatorParameter> parameters_;
  std::unordered_map<std::string, int> parameterIndex_;
  std::vector<std::shared_ptr<const AnimationClip>> clips_;
  std::vector<AnimatorLayer> layers_;
};

}  // namespace engine
