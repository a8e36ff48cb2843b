/*
 * Plays an AnimatorController on a game object: it steps a state machine per layer, blends the
 * sampled clips into one number per animated channel and writes the result to child transforms,
 * colours and sprite frames. Advance runs the steps in a fixed order: layers move in time and
 * queue events, EvaluatePose mixes the layers over the rest values, WritePose applies the mix, and
 * DispatchEvents calls the handlers last. Bind must come before sampling, because it gives each
 * object and channel pair the slot that the pose, mask and result buffers share; Advance does it
 * on first use. Parameters are the callers' input to the state machine, and triggers are cleared
 * by the transitions that test them.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/SpriteFrames.h"
#include "engine/core/CurrentWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// Below this a clip counts as a single pose: looping it would wrap endlessly in one step.
constexpr double kMinLoopLength = 1e-4;
// A long stall may pass a short loop many times; its events fire for at most this many passes.
constexpr int kMaxLoopsPerStep = 8;

bool IsSprite(AnimChannel ch) { return ch == AnimChannel::Sprite; }
// Indexes a BoundObject's channel table and gives component offsets within a group: RotationZ
// minus RotationX is 2.
int Ch(AnimChannel ch) { return static_cast<int>(ch); }

// Euler degrees in (-180, 180], so a rest angle blends with keys written around zero.
float SignedAngle(float degrees) {
  // fmod keeps the sign of its input, so both ends need folding: 350 becomes -10, -190 becomes
  // 170, and -180 becomes 180.
  float a = std::fmod(degrees, 360.0f);
  if (a > 180.0f) a -= 360.0f;
  if (a <= -180.0f) a += 360.0f;
  return a;
}

// CurrentStateName returns a reference, so its "nothing there" answer needs a string that outlives
// the call.
const std::string kNoState;

}  // namespace

// --- controller and parameters ---------------------------------------------------------------

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  // Drops the bindings with the old controller, since their indexes refer to its clips. The next
  // Advance binds again and reads rest values from the objects as they stand then, including
  // whatever the old controller last wrote to them.
  controller_ = std::move(controller);
  bound_ = false;
  objects_.clear();
  bindings_.clear();
  clipCurves_.clear();
  ResetRun();
}

// Returns parameters to their defaults, forgets the layers' progress and discards events not yet
// delivered. Bindings are untouched. params_ and layers_ are filled in the controller's order, so
// one index serves both the definition and its running value.
void Animator::ResetRun() {
  params_.clear();
  layers_.clear();
  pending_.clear();
  if (!controller_) return;
  for (const auto& p : controller_->parameters()) params_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
  for (const auto& l : controller_->layers()) {
    LayerRun run;
    run.weight = std::clamp(l.weight, 0.0f, 1.0f);
    layers_.push_back(run);
  }
}

bool Animator::HasParameter(std::string_view name) const {
  return controller_ && controller_->ParameterIndex(name) >= 0;
}

std::string Animator::Describe() const {
  return "Animator on '" + (gameObject() ? gameObject()->name() : std::string("?")) + "'" +
         (controller_ ? " (" + controller_->name() + ")" : std::string());
}

// The insert succeeds only the first time a key is seen, which keeps a mistake repeated on every
// frame to a single line. Keys stay for the animator's lifetime; neither SetController nor Rebind
// clears them.
void Animator::LogOnce(const std::string& key, const std::string& line) const {
  if (logged_.insert(key).second) Log::Warning(Describe() + ": " + line);
}

// Resolves a name for the setters and getters: the index when the parameter exists with the wanted
// type, otherwise -1 and a warning. Callers must test for -1 before indexing params_.
int Animator::Param(std::string_view name, AnimatorParameterType type, const char* op) const {
  if (!controller_) {
    LogOnce(std::string("nocontroller:") + op, std::string(op) + " without a controller; ignored");
    return -1;
  }
  const int index = controller_->ParameterIndex(name);
  if (index < 0) {
    // The key leaves out the operation, so a missing name is reported once whichever call meets it
    // first. A type mismatch below is reported once per operation.
    LogOnce("param:" + std::string(name), std::string(op) + ": no parameter '" + std::string(name) + "'; ignored");
    return -1;
  }
  if (controller_->parameters()[static_cast<size_t>(index)].type != type) {
    LogOnce("type:" + std::string(name) + op,
            std::string(op) + ": parameter '" + std::string(name) + "' is of another type; ignored");
    return -1;
  }
  return index;
}

// The flag stays up across steps until a transition that tests it is taken or ResetTrigger lowers
// it, so a trigger set during a cross-fade is still there when the fade ends.
void Animator::SetTrigger(std::string_view name) {
  if (int i = Param(name, AnimatorParameterType::Trigger, "SetTrigger"); i >= 0)
    params_[static_cast<size_t>(i)].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
  if (int i = Param(name, AnimatorParameterType::Trigger, "ResetTrigger"); i >= 0)
    params_[static_cast<size_t>(i)].b = false;
}
void Animator::SetBool(std::string_view name, bool value) {
  if (int i = Param(name, AnimatorParameterType::Bool, "SetBool"); i >= 0) params_[static_cast<size_t>(i)].b = value;
}
void Animator::SetInteger(std::string_view name, int value) {
  if (int i = Param(name, AnimatorParameterType::Int, "SetInteger"); i >= 0) params_[static_cast<size_t>(i)].i = value;
}
void Animator::SetFloat(std::string_view name, float value) {
  if (int i = Param(name, AnimatorParameterType::Float, "SetFloat"); i >= 0) params_[static_cast<size_t>(i)].f = value;
}
bool Animator::GetBool(std::string_view name) const {
  // Triggers are looked up first and without a warning, as Param would reject them for not being
  // Bool. Reading one does not consume it.
  const int i = controller_ ? controller_->ParameterIndex(name) : -1;
  if (i >= 0 && controller_->parameters()[static_cast<size_t>(i)].type == AnimatorParameterType::Trigger)
    return params_[static_cast<size_t>(i)].b;
  const int b = Param(name, AnimatorParameterType::Bool, "GetBool");
  return b >= 0 && params_[static_cast<size_t>(b)].b;
}
int Animator::GetInteger(std::string_view name) const {
  const int i = Param(name, AnimatorParameterType::Int, "GetInteger");
  return i >= 0 ? params_[static_cast<size_t>(i)].i : 0;
}
float Animator::GetFloat(std::string_view name) const {
  const int i = Param(name, AnimatorParameterType::Float, "GetFloat");
  return i >= 0 ? params_[static_cast<size_t>(i)].f : 0.0f;
}

// --- layers and queries ------------------------------------------------------------------------

int Animator::GetLayerIndex(std::string_view name) const {
  if (!controller_) return -1;
  const auto& layers = controller_->layers();
  for (size_t i = 0; i < layers.size(); ++i)
    if (layers[i].name == name) return static_cast<int>(i);
  return -1;
}

float Animator::GetLayerWeight(int layer) const {
  if (layer < 0 || layer >= layerCount()) return 0;
  // Layer 0 is the base and counts as full weight whatever was stored for it, matching
  // EvaluatePose.
  return layer == 0 ? 1.0f : layers_[static_cast<size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
  if (layer < 0 || layer >= layerCount()) {
    LogOnce("layer:" + std::to_string(layer), "SetLayerWeight: no layer " + std::to_string(layer) + "; ignored");
    return;
  }
  layers_[static_cast<size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

// During a cross-fade this names the state being entered, because StartTransition switches the
// state at the start of the fade. Returns an empty name for a layer that does not exist.
const std::string& Animator::CurrentStateName(int layer) const {
  if (layer < 0 || layer >= layerCount()) return kNoState;
  const auto& def = controller_->layers()[static_cast<size_t>(layer)];
  int state = layers_[static_cast<size_t>(layer)].state;
  if (state < 0) state = def.defaultState;  // not stepped yet: it starts there
  return state < static_cast<int>(def.states.size()) ? def.states[static_cast<size_t>(state)].name : kNoState;
}

// Both indexes must be valid. A state without a clip has length 0, which callers must check before
// dividing.
double Animator::ClipLength(int state, int layer) const {
  const auto& st = controller_->layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
  return st.clip >= 0 ? controller_->clips()[static_cast<size_t>(st.clip)]->length() : 0.0;
}

float Animator::NormalizedTime(int layer) const {
  if (layer < 0 || layer >= layerCount()) return 0;
  const LayerRun& run = layers_[static_cast<size_t>(layer)];
  if (run.state < 0) return 0;
  const double length = ClipLength(run.state, layer);
  // Not wrapped for loops: a 2 second clip that has played for 5 seconds gives 2.5. A state of
  // zero length reads 0 until its first step and 1 afterwards.
  return length > 0 ? static_cast<float>(run.time / length) : (run.fresh ? 0.0f : 1.0f);
}

bool Animator::IsInTransition(int layer) const {
  return layer >= 0 && layer < layerCount() && layers_[static_cast<size_t>(layer)].from >= 0;
}

// --- binding -------------------------------------------------------------------------------------

void Animator::Rebind() {
  if (!controller_) return;
  // Rest values belong to the objects, not to the binding: an object bound again keeps its own.
  std::map<std::pair<const Transform*, int>, float> rests;
  for (const auto& b : bindings_) {
    const auto& o = objects_[static_cast<size_t>(b.object)];
    if (const Transform* t = o.transform.get()) rests[{t, Ch(b.channel)}] = b.rest;
  }
  std::map<const Transform*, Vec3> eulers;
  for (const auto& o : objects_)
    if (const Transform* t = o.transform.get()) eulers[t] = o.restEuler;
  // Bind reads rest values from the objects, which at this point may hold an animated pose. The
  // loops below put the saved ones back for transforms that were bound before; newly found
  // transforms keep what Bind read.
  Bind();
  for (auto& o : objects_)
    if (auto it = eulers.find(o.transform.get()); it != eulers.end()) o.restEuler = it->second;
  for (auto& b : bindings_) {
    const Transform* t = objects_[static_cast<size_t>(b.object)].transform.get();
    if (auto it = rests.find({t, Ch(b.channel)}); t && it != rests.end()) b.rest = it->second;
  }
  ResetRun();
}

// Finds or creates the entry for a path. A path that leads nowhere still gets an entry, with a
// null transform, so curve indexes stay aligned and the lookup is not repeated for each curve.
int Animator::ObjectFor(const std::string& path) {
  for (size_t i = 0; i < objects_.size(); ++i)
    if (objects_[i].path == path) return static_cast<int>(i);
  BoundObject o;
  o.path = path;
  // -1 marks a channel that no curve drives; Bind replaces it with a binding index.
  std::fill(std::begin(o.channel), std::end(o.channel), -1);
  Transform* t = path.empty() ? transform() : transform()->Find(path);
  if (!t) {
    LogOnce("path:" + path, "no child '" + path + "'; its tracks are skipped");
  } else {
    o.transform = t;
    o.color = ColorTargets::Find(*t->gameObject());
    // The colour target is reached through a component that may go away before the animator does,
    // so ReadChannel and WritePose check this handle before using the target.
    if (o.color) o.colorLife = o.color.component;
    o.frames = t->gameObject()->GetComponent<SpriteFrames>();
    // Taken once here, before animation has turned the object, and then used in place of the live
    // angles.
    const Vec3 e = t->localEulerAngles();
    o.restEuler = {SignedAngle(e.x), SignedAngle(e.y), SignedAngle(e.z)};
  }
  objects_.push_back(std::move(o));
  return static_cast<int>(objects_.size()) - 1;
}

// Reads the rest value for a new binding; the transform must not be null. The range tests depend
// on the order of AnimChannel, where the components of each property are adjacent and the groups
// run position, rotation, scale, colour, sprite.
float Animator::ReadChannel(const BoundObject& o, AnimChannel ch) const {
  const Transform* t = o.transform.get();
  const int c = Ch(ch);
  if (ch <= AnimChannel::PositionZ) {
    const Vec3 p = t->localPosition();
    return c == 0 ? p.x : c == 1 ? p.y : p.z;
  }
  if (ch <= AnimChannel::RotationZ) {
    const int k = c - Ch(AnimChannel::RotationX);
    return k == 0 ? o.restEuler.x : k == 1 ? o.restEuler.y : o.restEuler.z;
  }
  if (ch <= AnimChannel::ScaleZ) {
    const Vec3 s = t->localScale();
    const int k = c - Ch(AnimChannel::ScaleX);
    return k == 0 ? s.x : k == 1 ? s.y : s.z;
  }
  if (ch <= AnimChannel::ColorA) {
    // With no colour to read, 1 stands in as the rest value; WritePose makes the same check and
    // skips the write.
    if (!o.color || !o.colorLife) return 1;
    const Color col = o.color.Get();
    const int k = c - Ch(AnimChannel::ColorR);
    return k == 0 ? col.r : k == 1 ? col.g : k == 2 ? col.b : col.a;
  }
  return -1;  // sprite: the renderer's own sprite
}

// Builds the lookup tables. clipCurves_ runs parallel to the controller's clips and each clip's
// curves, so Sample can go from clip and curve number straight to a slot. Tracks whose target is
// missing get a slot too; they are sampled like the rest and dropped in WritePose.
void Animator::Bind() {
  objects_.clear();
  bindings_.clear();
  clipCurves_.clear();
  bound_ = true;
  if (!controller_) return;
  for (const auto& clip : controller_->clips()) {
    auto& curves = clipCurves_.emplace_back();
    for (const auto& curve : clip->curves()) {
      CurveBinding cb;
      const int oi = ObjectFor(curve.path);
      BoundObject& o = objects_[static_cast<size_t>(oi)];
      const bool colour = curve.channel >= AnimChannel::ColorR && curve.channel <= AnimChannel::ColorA;
      if (o.transform && colour && !o.color)
        LogOnce("colour:" + curve.path, "'" + curve.path + "' has no renderer with a colour; colour tracks skipped");
      if (o.transform && IsSprite(curve.channel) && !o.frames)
        LogOnce("frames:" + curve.path, "'" + curve.path + "' has no SpriteFrames; sprite tracks skipped");
      if (IsSprite(curve.channel) && o.frames) {
        for (const auto& name : curve.frames) {
          const int fi = o.frames->IndexOf(name);
          if (fi < 0) LogOnce("frame:" + curve.path + "/" + name, "'" + curve.path + "' has no frame '" + name + "'");
          // Turns the curve's own frame numbers into those of the object's SpriteFrames. Unknown
          // names are stored as -1 rather than left out, since skipping one would shift the frames
          // after it.
          cb.frameMap.push_back(fi);
        }
      }
      // Curves on the same object and channel share one slot across clips, which is what lets two
      // states blend. The rest value is read only when the slot is first made.
      int& slot = o.channel[Ch(curve.channel)];
      if (slot < 0) {
        slot = static_cast<int>(bindings_.size());
        bindings_.push_back({oi, curve.channel, o.transform ? ReadChannel(o, curve.channel) : 0.0f});
      }
      cb.binding = slot;
      curves.push_back(std::move(cb));
    }
  }
  // The buffers are indexed by binding, so their size must change together with bindings_.
  const size_t n = bindings_.size();
  result_.assign(n, 0);
  pose_.assign(n, 0);
  fromPose_.assign(n, 0);
  mask_.assign(n, 0);
  fromMask_.assign(n, 0);
}

// --- state machine -----------------------------------------------------------------------------

bool Animator::ConditionsHold(const AnimatorTransition& tr) const {
  for (const auto& c : tr.conditions) {
    const ParamValue& v = params_[static_cast<size_t>(c.parameter)];
    const auto type = controller_->parameters()[static_cast<size_t>(c.parameter)].type;
    // Greater and Less compare as floats, so an integer parameter can be tested against a
    // threshold such as 2.5.
    const float number = type == AnimatorParameterType::Int ? static_cast<float>(v.i) : v.f;
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::If: ok = v.b; break;
      case ConditionMode::IfNot: ok = !v.b; break;
      case ConditionMode::Greater: ok = number > c.threshold; break;
      case ConditionMode::Less: ok = number < c.threshold; break;
      case ConditionMode::Equals: ok = v.i == static_cast<int>(std::lround(c.threshold)); break;
      case ConditionMode::NotEquals: ok = v.i != static_cast<int>(std::lround(c.threshold)); break;
    }
    if (!ok) return false;
  }
  return true;
}

void Animator::StartTransition(LayerRun& run, const AnimatorTransition& tr) {
  // Taking the transition uses up the triggers it tested. Parameters are shared by the layers,
  // which step in index order, so a trigger consumed in one layer is already down when a later
  // layer looks at it in the same step.
  for (const auto& c : tr.conditions)
    if (controller_->parameters()[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
      params_[static_cast<size_t>(c.parameter)].b = false;
  if (tr.duration > 0) {
    // The old state and its time must be saved before they are overwritten below.
    run.from = run.state;
    run.fromTime = run.time;
    run.fadeElapsed = 0;
    run.fadeDuration = tr.duration;
  } else {
    run.from = -1;
  }
  run.state = tr.to;
  // The new state starts at zero on the next step; time by which the old one overshot is not
  // carried over. The fresh flag lets an event at time 0 fire.
  run.time = 0;
  run.fresh = true;
}

// Queues the state's events between two unwrapped times. The window is open at the start and
// closed at the end, so an event on the boundary of two steps fires once; a fresh state also
// includes its start.
void Animator::CollectEvents(int layer, int state, double t0, double t1, bool fresh) {
  const auto& st = controller_->layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
  if (st.clip < 0) return;
  const AnimationClip& clip = *controller_->clips()[static_cast<size_t>(st.clip)];
  const auto& events = clip.events();
  if (events.empty()) return;
  const double length = clip.length();
  auto fire = [&](double lo, double hi, bool inclusive) {
    for (const auto& e : events)
      if ((inclusive ? e.time >= lo : e.time > lo) && e.time <= hi) pending_.push_back(e);
  };
  if (!st.loop || length < kMinLoopLength) {
    // Clamping to the length empties the window once the clip has ended. With length 1, a step
    // from 0.9 to 1.3 covers 0.9 to 1, and the next covers 1 to 1 with the start excluded, so an
    // event at 1 does not repeat.
    fire(std::min(t0, length), std::min(t1, length), fresh);
    return;
  }
  // Each pass of the loop is a window of its own: an event at the end and one at the start
  // both fire at the wrap, each once.
  auto k0 = static_cast<int64_t>(std::floor(t0 / length));
  const auto k1 = static_cast<int64_t>(std::floor(t1 / length));
  bool inclusive = fresh;
  double lo = t0 - static_cast<double>(k0) * length;
  if (k1 - k0 > kMaxLoopsPerStep) {
    // Earlier passes are dropped, and the remaining ones start whole. With length 1, a step from
    // 0.5 to 20.25 starts at pass 12: eight full passes, then 0 to 0.25.
    k0 = k1 - kMaxLoopsPerStep;
    lo = 0;
    inclusive = true;
  }
  for (int64_t k = k0; k <= k1; ++k) {
    const double hi = k == k1 ? t1 - static_cast<double>(k1) * length : length;
    fire(lo, hi, inclusive);
    lo = 0;
    inclusive = true;
  }
}

// Moves one layer on by dt, queues the events passed and takes at most one transition. A state
// entered here first advances on the next step.
void Animator::StepLayer(int index, float dt) {
  LayerRun& run = layers_[static_cast<size_t>(index)];
  const AnimatorLayer& def = controller_->layers()[static_cast<size_t>(index)];
  // Such a layer keeps a negative state, which EvaluatePose skips.
  if (def.states.empty()) return;
  if (run.state < 0) {
    run.state = def.defaultState;
    run.time = 0;
    run.fresh = true;
  }
  const AnimatorState& st = def.states[static_cast<size_t>(run.state)];
  const double advance = static_cast<double>(dt) * st.speed;
  if (run.from >= 0) {
    // A cross-fade runs to its end: both states play, the fading one still fires its events.
    const AnimatorState& from = def.states[static_cast<size_t>(run.from)];
    const double fromAdvance = static_cast<double>(dt) * from.speed;
    // No transition is tested while fading, nor in the step that ends the fade, so the earliest
    // next one is a step later.
    run.fadeElapsed += dt;
    const bool ending = run.fadeElapsed >= run.fadeDuration;
    // The last window of the fading state reaches slightly further, so an event lying right at the
    // end of the fade is not lost to rounding.
    CollectEvents(index, run.from, run.fromTime, run.fromTime + fromAdvance + (ending ? kFadeEndEventTolerance : 0),
                  false);
    run.fromTime += fromAdvance;
    CollectEvents(index, run.state, run.time, run.time + advance, run.fresh);
    run.time += advance;
    run.fresh = false;
    if (ending) run.from = -1;
    return;
  }
  const double length = ClipLength(run.state, index);
  // Times are counted in passes of the clip. A state without a clip goes from 0 to 1 in its first
  // step, so it meets exit times up to 1 straight away.
  const double prevN = length > 0 ? run.time / length : 0;
  CollectEvents(index, run.state, run.time, run.time + advance, run.fresh);
  run.time += advance;
  const bool wasFresh = run.fresh;
  run.fresh = false;
  const double curN = length > 0 ? run.time / length : 1;

  auto exitReached = [&](const AnimatorTransition& tr) {
    if (!tr.hasExitTime) return true;
    if (curN < tr.exitTime) return false;
    // Without a loop the exit time stays reached, so a condition that comes true later still lets
    // the transition through.
    if (!st.loop || length < kMinLoopLength) return true;
    // In a loop the exit time comes round once a pass: it is reached when it is crossed.
    const double frac = tr.exitTime - std::floor(tr.exitTime);
    // Finds the first crossing from the step's start. With exit time 0.75, a step from 1.5 to 1.8
    // gives 1.75, which is reached. A step starting exactly at 1.75 has used that crossing already
    // and waits for 2.75; a fresh state may still use the one at its start.
    const double base = std::max(prevN, static_cast<double>(tr.exitTime));
    double crossing = std::ceil(base - frac) + frac;
    if (!wasFresh && crossing <= prevN) crossing += 1;
    return crossing <= curN;
  };
  // Any-state transitions come before the state's own, and within each list the first match wins,
  // so list order is priority.
  for (const auto& tr : def.anyState) {
    if (tr.to == run.state && !tr.canTransitionToSelf) continue;
    if (ConditionsHold(tr) && exitReached(tr)) {
      StartTransition(run, tr);
      return;
    }
  }
  for (const auto& tr : st.transitions) {
    if (ConditionsHold(tr) && exitReached(tr)) {
      StartTransition(run, tr);
      return;
    }
  }
}

// --- pose ----------------------------------------------------------------------------------------

void Animator::Sample(int clip, double time, bool loop, std::vector<float>& pose, std::vector<uint8_t>& mask) const {
  std::fill(mask.begin(), mask.end(), 0);
  if (clip < 0) return;
  const AnimationClip& c = *controller_->clips()[static_cast<size_t>(clip)];
  const double length = c.length();
  double t = time;
  // A loop wraps, so 2.5 seconds into a 1 second clip samples 0.5; other clips hold their last
  // pose.
  if (loop && length >= kMinLoopLength) t = std::fmod(time, length);
  else t = std::min(time, length);
  const auto& curves = c.curves();
  const auto& bound = clipCurves_[static_cast<size_t>(clip)];
  for (size_t i = 0; i < curves.size(); ++i) {
    const CurveBinding& cb = bound[i];
    float v = curves[i].Evaluate(static_cast<float>(t));
    if (IsSprite(curves[i].channel)) {
      const auto fi = static_cast<size_t>(v);
      // A key value of 1 with a frame map of 4, 7 gives 7; a value past the end of the map gives
      // -1, as for an unknown frame.
      v = fi < cb.frameMap.size() ? static_cast<float>(cb.frameMap[fi]) : -1.0f;
    }
    pose[static_cast<size_t>(cb.binding)] = v;
    mask[static_cast<size_t>(cb.binding)] = 1;
  }
}

void Animator::EvaluatePose() {
  const size_t n = bindings_.size();
  // Starting from rest on each step means a channel that no playing state drives returns to its
  // rest value instead of keeping the last animated one.
  for (size_t b = 0; b < n; ++b) result_[b] = bindings_[b].rest;
  for (int li = 0; li < layerCount(); ++li) {
    const LayerRun& run = layers_[static_cast<size_t>(li)];
    const AnimatorLayer& def = controller_->layers()[static_cast<size_t>(li)];
    const float weight = li == 0 ? 1.0f : run.weight;
    if (run.state < 0 || weight <= 0) continue;
    const AnimatorState& st = def.states[static_cast<size_t>(run.state)];
    Sample(st.clip, run.time, st.loop, pose_, mask_);
    if (run.from >= 0) {
      const AnimatorState& from = def.states[static_cast<size_t>(run.from)];
      Sample(from.clip, run.fromTime, from.loop, fromPose_, fromMask_);
      const float u = run.fadeDuration > 0 ? std::min(1.0f, run.fadeElapsed / run.fadeDuration) : 1.0f;
      // What only one side animates fades against what lies below this layer.
      for (size_t b = 0; b < n; ++b) {
        if (!mask_[b] && !fromMask_[b]) continue;
        // Where one side lacks the channel, the result of the lower layers takes its place. If the
        // old state gives 8, the new one has no curve, the value below is 2 and the fade is a
        // quarter done, the result is 6.5.
        const float a = fromMask_[b] ? fromPose_[b] : result_[b];
        const float c = mask_[b] ? pose_[b] : result_[b];
        pose_[b] = IsSprite(bindings_[b].channel) ? (u >= 0.5f ? c : a) : a + (c - a) * u;
        mask_[b] = 1;
      }
    }
    for (size_t b = 0; b < n; ++b) {
      if (!mask_[b]) continue;
      if (IsSprite(bindings_[b].channel)) {
        // Frame numbers cannot be mixed, so a layer replaces the sprite from half weight up and
        // otherwise leaves it alone.
        if (weight >= 0.5f) result_[b] = pose_[b];
      } else {
        // Each layer pulls the value towards its own by its weight: 10 from below and 20 here at
        // weight 0.25 give 12.5.
        result_[b] += (pose_[b] - result_[b]) * weight;
      }
    }
  }
}

void Animator::WritePose() {
  for (const BoundObject& o : objects_) {
    Transform* t = o.transform.get();
    if (!t) continue;
    auto slot = [&](AnimChannel ch) { return o.channel[Ch(ch)]; };
    // Undriven components are written back with the value passed in. For position, scale and
    // colour that is the live value, so other code can move an undriven axis; for rotation it is
    // the rest angle, so one driven axis fixes all three.
    auto value = [&](int b, float current) { return b >= 0 ? result_[static_cast<size_t>(b)] : current; };
    const int px = slot(AnimChannel::PositionX), py = slot(AnimChannel::PositionY), pz = slot(AnimChannel::PositionZ);
    if (px >= 0 || py >= 0 || pz >= 0) {
      const Vec3 p = t->localPosition();
      t->SetLocalPosition({value(px, p.x), value(py, p.y), value(pz, p.z)});
    }
    const int rx = slot(AnimChannel::RotationX), ry = slot(AnimChannel::RotationY), rz = slot(AnimChannel::RotationZ);
    if (rx >= 0 || ry >= 0 || rz >= 0)
      t->SetLocalRotation(Quat::Euler(value(rx, o.restEuler.x), value(ry, o.restEuler.y), value(rz, o.restEuler.z)));
    const int sx = slot(AnimChannel::ScaleX), sy = slot(AnimChannel::ScaleY), sz = slot(AnimChannel::ScaleZ);
    if (sx >= 0 || sy >= 0 || sz >= 0) {
      const Vec3 s = t->localScale();
      t->SetLocalScale({value(sx, s.x), value(sy, s.y), value(sz, s.z)});
    }
    const int cr = slot(AnimChannel::ColorR), cg = slot(AnimChannel::ColorG), cb = slot(AnimChannel::ColorB),
              ca = slot(AnimChannel::ColorA);
    if ((cr >= 0 || cg >= 0 || cb >= 0 || ca >= 0) && o.color && o.colorLife) {
      const Color c = o.color.Get();
      o.color.Set({value(cr, c.r), value(cg, c.g), value(cb, c.b), value(ca, c.a)});
    }
    if (const int sp = slot(AnimChannel::Sprite); sp >= 0)
      if (SpriteFrames* frames = o.frames.get())
        frames->Show(static_cast<int>(std::lround(result_[static_cast<size_t>(sp)])));
  }
}

// Runs after the pose is written, so handlers see the objects as they are in this step. Receivers
// are gathered anew for each event, so a component added by one handler can answer the next event.
void Animator::DispatchEvents() {
  if (pending_.empty()) return;
  std::vector<AnimationEvent> events;
  // Swapped out first, so a handler that advances or resets the animator does not change the list
  // being walked.
  events.swap(pending_);
  const auto life = LifeToken();
  for (const auto& e : events) {
    GameObject* go = gameObject();
    bool handled = false;
    // Collected first: a handler may add or remove components.
    std::vector<std::pair<AnimationEventReceiver*, std::weak_ptr<void>>> receivers;
    for (const auto& c : go->components())
      if (!c->IsDestroyed())
        if (auto* r = dynamic_cast<AnimationEventReceiver*>(c.get())) receivers.emplace_back(r, c->LifeToken());
    for (auto& [r, alive] : receivers) {
      if (alive.expired()) continue;
      for (const auto& handler : r->HandlersFor(e.function)) {
        // Checked before each call, as the previous handler may have destroyed the receiver.
        if (alive.expired()) break;
        handler(e);
        handled = true;
      }
    }
    if (!handled) LogOnce("event:" + e.function, "nothing on the object handles animation event '" + e.function + "'");
    // The token must be tested first: if it has expired, the animator is gone and IsDestroyed
    // cannot be called on it.
    if (life.expired() || IsDestroyed()) return;  // a handler destroyed the animator
  }
}

// A dt of 0 is still a full step: it enters default states, fires their events at time 0, tests
// transitions and writes the pose. A negative speed counts as 0.
void Animator::Advance(float dt) {
  if (!controller_ || dt < 0) return;
  if (!bound_) Bind();
  const float scaled = dt * std::max(0.0f, speed);
  for (int i = 0; i < layerCount(); ++i) StepLayer(i, scaled);
  EvaluatePose();
  WritePose();
  DispatchEvents();
}

// --- lifecycle -----------------------------------------------------------------------------------

void Animator::OnEnable() {
  // The flag prevents adding the animator twice. It stays false when there is no system, so a
  // later enable tries again.
  if (auto* system = AnimatorSystem::Current(); system && !registered_) {
    system->Add(this);
    registered_ = true;
  }
}

void Animator::OnDisable() {
  if (auto* system = AnimatorSystem::Existing(); system && registered_) system->Remove(this);
  // Cleared even when the system is already gone, which makes a second call, such as the one from
  // OnDestroy after a disable, do nothing.
  registered_ = false;
}

void Animator::OnDestroy() { OnDisable(); }

}  // namespace engine
