// Every action that leaves the app for an adult's world is handed to the gate as a transition; it
// runs only after an adult answered a question a small child cannot.
#pragma once
#include <functional>
#include <string>

#include "engine/core/Event.h"

namespace ParentalControl {

// Also the id under which each presenter is bound in the container.
enum class ParentalControlShowMode : int {
  Popup = 0,
  Zlk = 1,
};

class IParentalControl {
 public:
  virtual ~IParentalControl() = default;
  engine::Event<bool> OnParentalControlResult;  // passed
  virtual std::string Question() const = 0;
  virtual void ControlTransition(std::function<void()> transition, ParentalControlShowMode showMode) = 0;
};

// Presents the current question (a popup, or the cross-promotion framework's gate view).
class IParentalControlShowMode {
 public:
  virtual ~IParentalControlShowMode() = default;
  virtual void Show() = 0;
};

}  // namespace ParentalControl
