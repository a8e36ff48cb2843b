// Content checks for animator controllers: a scene that waits for an animation event waits for
// ever when the controller never fires it, so tests over all content run these on every controller.
#pragma once
#include <string>
#include <vector>

namespace engine {

class AnimatorController;

class ControllerCheck {
 public:
  // The names of `needed` that no clip of the controller fires as an event.
  static std::vector<std::string> MissingEvents(const AnimatorController& controller,
                                                const std::vector<std::string>& needed);

  struct TriggerEvent {
    std::string trigger;  // e.g. "Greet"
    std::string event;    // e.g. "StartColoring"
  };
  // The pairs whose event is not fired after the trigger: by none of the states a transition on
  // the trigger enters, nor by the states those lead to without another trigger. An event cut off
  // by a state's unconditional exit (exit time plus fade before the event's time) does not count.
  // Each entry is a readable line naming the pair.
  static std::vector<std::string> UnreachedEvents(const AnimatorController& controller,
                                                  const std::vector<TriggerEvent>& pairs);
};

}  // namespace engine
