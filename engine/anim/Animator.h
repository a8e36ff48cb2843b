// Plays an AnimatorController on an object and its children: keeps the parameters, runs each
// layer's state machine on game time (after tweens, before LateUpdate), writes the blended pose
// and calls animation events on the object's AnimationEventReceivers.
//
// Every property some clip of the controller animates belongs to the animator: while the current
// states leave it alone it holds the value it had when the animator bound it.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/ColorTargets.h"
#include "engine/core/Component.h"
#include "engine/core/Vec3.h"

namespace engine {

class SpriteFrames;

class Animator final : public Component {
 public:
  float speed = 1;  // multiplies game time for every layer

  void SetController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
  bool HasController() const { return controller_ != nullptr; }
  bool HasParameter(std::string_view name) const;

  // Unknown names and names of another type log once per name and change nothing. A trigger
  // stays set until a transition that tests it is taken, or until it is reset.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  void SetInteger(std::string_view name, int value);
  void SetFloat(std::string_view name, float value);
  bool GetBool(std::string_view name) const;  // also a trigger's pending state
  int GetInteger(std::string_view name) const;
  float GetFloat(std::string_view name) const;

  int layerCount() const { return static_cast<int>(layers_.size()); }
  int GetLayerIndex(std::string_view name) const;  // -1 when there is none
  float GetLayerWeight(int layer) const;
  // The base layer always counts fully; weights of the others are clamped to 0..1.
  void SetLayerWeight(int layer, float weight);

  // The state the layer is in, or is cross-fading into; empty without a controller.
  const std::string& CurrentStateName(int layer = 0) const;
  bool IsInState(std::string_view state, int layer = 0) const { return CurrentStateName(layer) == state; }
  // Time in the current state over its clip's length: 1 is one pass; looping states count on.
  float NormalizedTime(int layer = 0) const;
  bool IsInTransition(int layer = 0) const;

  // Finds the animated children again (after re-parenting) and starts over as if new: default
  // states, parameters at their defaults.
  void Rebind();

  // One step of `dt` seconds of game time; the frame hook calls it for every enabled animator.
  void Advance(float dt);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct ParamValue {
    float f = 0;
    int i = 0;
    bool b = false;
  };
  struct LayerRun {
    int state = -1;
    double time = 0;
    bool fresh = true;  // nothing of the state has played yet: events at time 0 are due
    int from = -1;      // the state being faded out, -1 when not in transition
    double fromTime = 0;
    float fadeElapsed = 0;
    float fadeDuration = 0;
    float weight = 1;
  };
  struct BoundObject {
    std::string path;
    Ref<Transform> transform;
    Ref<Component> colorLife;
    ColorTargets::Access color;
    Ref<SpriteFrames> frames;
    int channel[kAnimChannelCount];
    Vec3 restEuler{};
  };
  struct Binding {
    int object = -1;
    AnimChannel channel = AnimChannel::PositionX;
    float rest = 0;
  };
  struct CurveBinding {
    int binding = -1;
    std::vector<int> frameMap;  // sprite curves: curve frame index to SpriteFrames index
  };

  void Bind();
  int ObjectFor(const std::string& path);
  float ReadChannel(const BoundObject& o, AnimChannel ch) const;
  void ResetRun();
  void StepLayer(int index, float dt);
  void StartTransition(LayerRun& run, const AnimatorTransition& tr);
  bool ConditionsHold(const AnimatorTransition& tr) const;
  void CollectEvents(int layer, int state, double t0, double t1, bool fresh);
  void Sample(int clip, double time, bool loop, std::vector<float>& pose, std::vector<uint8_t>& mask) const;
  void EvaluatePose();
  void WritePose();
  void DispatchEvents();
  int Param(std::string_view name, AnimatorParameterType type, const char* op) const;
  void LogOnce(const std::string& key, const std::string& line) const;
  double ClipLength(int state, int layer) const;
  std::string Describe() const;

  std::shared_ptr<const AnimatorController> controller_;
  bool bound_ = false;
  std::vector<ParamValue> params_;
  std::vector<LayerRun> layers_;
  std::vector<BoundObject> objects_;
  std::vector<Binding> bindings_;
  std::vector<std::vector<CurveBinding>> clipCurves_;  // per clip, per curve
  std::vector<float> result_, pose_, fromPose_;
  std::vector<uint8_t> mask_, fromMask_;
  std::vector<AnimationEvent> pending_;
  mutable std::unordered_set<std::string> logged_;
  bool registered_ = false;
};

}  // namespace engine
