/*
 * Checks a controller without running it and returns the problems as text, an empty list meaning
 * none were found. One check asks only whether needed events occur in some clip. The other walks
 * each layer's transitions from a trigger to see whether a state that plays the event can follow,
 * taking bool, int and float conditions as if they could be met.
 */
#include "engine/anim/ControllerCheck.h"

#include <algorithm>
#include <set>

#include "engine/anim/AnimatorController.h"

namespace engine {
namespace {

// Conditions index the parameter list unchecked, so each must hold a valid index, as the parser
// ensures.
bool UsesTrigger(const AnimatorController& c, const AnimatorTransition& tr, const std::string& trigger) {
  return std::any_of(tr.conditions.begin(), tr.conditions.end(), [&](const AnimatorCondition& cond) {
    const auto& p = c.parameters()[static_cast<size_t>(cond.parameter)];
    return p.type == AnimatorParameterType::Trigger && p.name == trigger;
  });
}

bool UsesAnyTrigger(const AnimatorController& c, const AnimatorTransition& tr) {
  return std::any_of(tr.conditions.begin(), tr.conditions.end(), [&](const AnimatorCondition& cond) {
    return c.parameters()[static_cast<size_t>(cond.parameter)].type == AnimatorParameterType::Trigger;
  });
}

// Whether the state plays its clip far enough to reach an event named `event`.
bool StateFires(const AnimatorController& c, const AnimatorState& st, const std::string& event) {
  if (st.clip < 0) return false;
  const AnimationClip& clip = *c.clips()[static_cast<size_t>(st.clip)];
  const double length = clip.length();
  // The earliest an exit that needs nothing but time takes the state away (fade included).
  double cut = -1;
  // Looping states get no cut, so all events of their clip count.
  if (!st.loop)
    for (const auto& tr : st.transitions)
      if (tr.hasExitTime && tr.conditions.empty()) {
        // Measured in clip time: the fade lasts `duration` seconds, during which the clip moves on
        // at the state's speed. A 2 s clip with exit time 0.5, fade 0.25 and speed 2 ends at 0.5 *
        // 2 + 0.25 * 2 = 1.5, so an event at 1.5 counts and one at 1.6 does not.
        const double end = tr.exitTime * length + tr.duration * st.speed;
        cut = cut < 0 ? end : std::min(cut, end);
      }
  return std::any_of(clip.events().begin(), clip.events().end(), [&](const AnimationEvent& e) {
    return e.function == event && (cut < 0 || e.time <= cut + kFadeEndEventTolerance);
  });
}

}  // namespace

std::vector<std::string> ControllerCheck::MissingEvents(const AnimatorController& controller,
                                                        const std::vector<std::string>& needed) {
  std::vector<std::string> missing;
  for (const auto& name : needed) {
    bool found = false;
    for (const auto& clip : controller.clips())
      for (const auto& e : clip->events()) found = found || e.function == name;
    if (!found) missing.push_back(name);
  }
  return missing;
}

std::vector<std::string> ControllerCheck::UnreachedEvents(const AnimatorController& controller,
                                                          const std::vector<TriggerEvent>& pairs) {
  std::vector<std::string> out;
  for (const auto& pair : pairs) {
    // A parameter of this name but another type gets past this test; UsesTrigger then matches
    // nothing and the message at the end is reported instead.
    if (controller.ParameterIndex(pair.trigger) < 0) {
      out.push_back("no trigger '" + pair.trigger + "' (needed before '" + pair.event + "')");
      continue;
    }
    bool fired = false;
    for (size_t li = 0; li < controller.layers().size() && !fired; ++li) {
      const AnimatorLayer& layer = controller.layers()[li];
      // States still to visit. It starts with the target of each transition that tests the
      // trigger, whichever state that transition leaves, and the walk stays within one layer.
      std::vector<int> todo;
      for (const auto& tr : layer.anyState)
        if (UsesTrigger(controller, tr, pair.trigger)) todo.push_back(tr.to);
      for (const auto& st : layer.states)
        for (const auto& tr : st.transitions)
          if (UsesTrigger(controller, tr, pair.trigger)) todo.push_back(tr.to);
      std::set<int> seen;
      while (!todo.empty() && !fired) {
        const int s = todo.back();
        todo.pop_back();
        // Visiting each state once ends the walk when transitions form a cycle.
        if (!seen.insert(s).second) continue;
        const AnimatorState& st = layer.states[static_cast<size_t>(s)];
        fired = StateFires(controller, st, pair.event);
        // Onward only through transitions that need no other trigger.
        for (const auto& tr : st.transitions)
          if (!UsesAnyTrigger(controller, tr)) todo.push_back(tr.to);
      }
    }
    if (!fired) out.push_back("trigger '" + pair.trigger + "' never leads to event '" + pair.event + "'");
  }
  return out;
}

}  // namespace engine
