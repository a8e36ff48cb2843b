// An integer field with up and down arrows. A tap steps the value by one; holding an arrow
// repeats the step at an interval that a line gives from how long the arrow has been held.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/text/TextLabel.h"
#include "engine/uikit/UIItem.h"
#include "ui/radio/EquationOfLine.h"

namespace Common::Ui {

class AbstractIntArrowPicker : public engine::Component {
 public:
  // A hold longer than this repeats at the rate the line gives here.
  static constexpr float kMaxHoldTime = 3.0f;
  static constexpr const char* kDefaultFormatString = "{0}";

  std::string _formatString = kDefaultFormatString;
  engine::TextLabel* _valueLabel = nullptr;
  engine::UIItem* _valueDownUiItem = nullptr;
  engine::UIItem* _valueUpUiItem = nullptr;

  int Value() const { return _value; }
  // Clamps to [min, max] and redraws the label.
  void SetValue(int value);
  // The editor's reset.
  void Reset() { SetValue(_defaultValue()); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Starts a new hold when neither arrow is held.
  void ResetTimer();

 protected:
  virtual int _defaultValue() const = 0;
  virtual int _minValue() const = 0;
  virtual int _maxValue() const = 0;
  virtual bool _isAvailable() const = 0;
  // Must stay positive for every hold time from 0 to kMaxHoldTime.
  virtual const EquationOfLine& _tickUpdateRate() const = 0;

  virtual void ValueUpOnDown();
  virtual void ValueUpOnClick();
  virtual void ValueUpOnRelease();
  virtual void ValueDownOnDown();
  virtual void ValueDonwOnClick();
  virtual void ValueDownOnRelease();

  int _value = 0;
  bool _valueUpPressed = false;
  bool _valueDownPressed = false;
  float _onDownTimer = 0;
  float _tickTimer = 0;

 private:
  void Step(int direction);
  void Bind(engine::UIItem* item, void (AbstractIntArrowPicker::*down)(), void (AbstractIntArrowPicker::*click)(),
            void (AbstractIntArrowPicker::*release)());
  std::string Format(int value) const;

  bool _badRateLogged = false;
};

}  // namespace Common::Ui
