/*
 * Steps a clamped integer from two arrow items and shows it in a label. Down and release events
 * only set or clear the pressed flags; Update reads those flags and turns held time into repeated
 * steps, while a click makes a single step. Every change of the value passes through SetValue, so
 * the limits and the label stay in step with it.
 */
#include "ui/radio/AbstractIntArrowPicker.h"

#include <algorithm>

#include "engine/core/CurrentWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Common::Ui {

namespace {
constexpr std::string_view kPlaceholder = "{0}";
}  // namespace

std::string AbstractIntArrowPicker::Format(int value) const {
  std::string out = _formatString;
  const std::string number = std::to_string(value);
  // The search resumes after the inserted number, so a format with several placeholders has each
  // one filled once.
  for (size_t at = out.find(kPlaceholder); at != std::string::npos; at = out.find(kPlaceholder, at + number.size()))
    out.replace(at, kPlaceholder.size(), number);
  return out;
}

void AbstractIntArrowPicker::SetValue(int value) {
  // std::clamp needs its low bound not above its high one. If a subclass gives min 5 and max 3,
  // the upper bound becomes 5 and the value is 5.
  _value = std::clamp(value, _minValue(), std::max(_minValue(), _maxValue()));
  if (_valueLabel) _valueLabel->SetText(Format(_value));
}

void AbstractIntArrowPicker::Awake() { SetValue(_defaultValue()); }

void AbstractIntArrowPicker::Bind(engine::UIItem* item, void (AbstractIntArrowPicker::*down)(),
                                  void (AbstractIntArrowPicker::*click)(), void (AbstractIntArrowPicker::*release)()) {
  if (!item) return;
  // Calls go through member pointers to virtual methods, so a subclass override is the one that
  // runs. The owner argument is what lets OnDisable remove these handlers.
  item->OnDown.Add([this, down] { (this->*down)(); }, this);
  item->OnClick.Add([this, click] { (this->*click)(); }, this);
  item->OnRelease.Add([this, release] { (this->*release)(); }, this);
}

void AbstractIntArrowPicker::OnEnable() {
  Bind(_valueDownUiItem, &AbstractIntArrowPicker::ValueDownOnDown, &AbstractIntArrowPicker::ValueDonwOnClick,
       &AbstractIntArrowPicker::ValueDownOnRelease);
  Bind(_valueUpUiItem, &AbstractIntArrowPicker::ValueUpOnDown, &AbstractIntArrowPicker::ValueUpOnClick,
       &AbstractIntArrowPicker::ValueUpOnRelease);
}

void AbstractIntArrowPicker::OnDisable() {
  for (engine::UIItem* item : {_valueDownUiItem, _valueUpUiItem}) {
    if (!item) continue;
    item->OnDown.RemoveOwner(this);
    item->OnClick.RemoveOwner(this);
    item->OnRelease.RemoveOwner(this);
  }
}

void AbstractIntArrowPicker::ResetTimer() {
  // Pressing the second arrow while the first is held keeps the hold time already gathered.
  if (!_valueUpPressed && !_valueDownPressed) _onDownTimer = 0;
}

void AbstractIntArrowPicker::Step(int direction) { SetValue(_value + direction); }

void AbstractIntArrowPicker::ValueUpOnDown() {
  if (!_isAvailable()) return;
  ResetTimer();
  _valueUpPressed = true;
}

void AbstractIntArrowPicker::ValueDownOnDown() {
  if (!_isAvailable()) return;
  ResetTimer();
  _valueDownPressed = true;
}

void AbstractIntArrowPicker::ValueUpOnRelease() {
  if (_isAvailable()) _valueUpPressed = false;
}

void AbstractIntArrowPicker::ValueDownOnRelease() {
  if (_isAvailable()) _valueDownPressed = false;
}

void AbstractIntArrowPicker::ValueUpOnClick() {
  if (_isAvailable() && _tickTimer < _tickUpdateRate().GetY(0)) Step(+1);
}

void AbstractIntArrowPicker::ValueDonwOnClick() {
  if (_isAvailable() && _tickTimer < _tickUpdateRate().GetY(0)) Step(-1);
}

void AbstractIntArrowPicker::Update() {
  // Equal flags mean neither arrow or both are held; the two directions would cancel out, so
  // nothing repeats and no time is counted.
  if (!_isAvailable() || _valueUpPressed == _valueDownPressed) return;
  float dt = engine::CurrentWorld::clock().deltaTime();
  _onDownTimer = std::clamp(_onDownTimer + dt, 0.0f, kMaxHoldTime);
  _tickTimer += dt;
  float interval = _tickUpdateRate().GetY(_onDownTimer);
  // Written as a negated test so that a NaN interval is caught here too.
  if (!(interval > 0)) {
    // A line at or under zero would repeat without end; holding then only steps by taps.
    if (!_badRateLogged)
      engine::Log::Error("AbstractIntArrowPicker on " + gameObject()->name() + ": repeat interval " +
                         std::to_string(interval) + " s is not positive; holding does not repeat");
    _badRateLogged = true;
    return;
  }
  int direction = _valueUpPressed ? +1 : -1;
  // Catches up after a long frame: with an interval of 0.25 and 0.6 s gathered it steps twice and
  // carries 0.1 s over to the next frame.
  while (_tickTimer > interval) {
    _tickTimer -= interval;
    Step(direction);
  }
}

}  // namespace Common::Ui
