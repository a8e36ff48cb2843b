// Selects one value among buttons that each carry a value: every button whose value equals the
// current one shows itself selected. The colouring palette is such a group over colours.
#pragma once
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "ui/radio/AbstractRadioButton.h"

namespace Common::Ui {

template <typename T, typename TT>
class AbstractRadioButtonGroup : public engine::Component {
  static_assert(std::is_base_of_v<AbstractRadioButton<T>, TT>, "TT must be an AbstractRadioButton<T>");

 public:
  engine::Event<T> OnActiveButtonChanged;

  T _featuredObject{};
  // Held weakly: a button destroyed before its group drops out instead of dangling.
  std::vector<engine::Ref<TT>> _buttons;

  const T& CurrentObject() const { return _currentObject; }

  void OnEnable() override {
    for (const engine::Ref<TT>& ref : _buttons) {
      TT* button = ref.get();
      if (!button) continue;
      button->OnClick.Add([this](AbstractRadioButton<T>* b) { ButtonClickHandler(b); }, this);
      _subscribed.push_back(ref);
    }
  }
  void OnDisable() override {
    // Only buttons still alive: one destroyed since took its event with it.
    for (engine::Ref<TT>& ref : _subscribed)
      if (TT* button = ref.get()) button->OnClick.RemoveOwner(this);
    _subscribed.clear();
  }
  void Start() override { RefreshButtons(_featuredObject); }

  // Selects `id` from code; a value no button carries leaves every button unselected and is
  // still reported.
  virtual void RefreshButtons(T id) {
    _currentObject = id;
    for (const engine::Ref<TT>& ref : _buttons)
      if (TT* button = ref.get()) button->SetState(button->Id() == id);
    OnActiveButtonChanged.Invoke(id);
  }

  // Fills `_buttons` from this object and its active children.
  void FindButtons() {
    _buttons.clear();
    for (TT* button : gameObject()->template GetComponentsInChildren<TT>(false)) _buttons.emplace_back(button);
  }

 protected:
  void ButtonClickHandler(AbstractRadioButton<T>* button) { RefreshButtons(button->Id()); }

 private:
  T _currentObject{};
  std::vector<engine::Ref<TT>> _subscribed;
};

}  // namespace Common::Ui
