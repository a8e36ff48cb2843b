// Base of the formatters that place labels by their rendered sizes. Translated texts differ in
// length, so they re-lay out after the first frame and after every language change, always at
// the end of the frame, once the labels carry their new text.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"

namespace Common::Formating::Text {

class AbstractTextFormater : public engine::Component {
 public:
  engine::Event<> OnRebuild;

  // The language-change event to follow: the localization controller's OnLocalizationChange.
  // Without one the formatter lays out after its first frame and on StartRebuild only.
  void SetLocalizationChange(engine::Event<std::string>* onLocalizationChange);

  // Asks for a rebuild at the end of this frame; several asks give several rebuilds.
  void StartRebuild();

  // Follows the bound localization controller's event, when there is one.
  void Inject(engine::di::Container& c) override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 protected:
  virtual void Rebuild() = 0;
  void LocalizationChangeHandler(const std::string& languageCode);

 private:
  engine::Coroutine RebuildAtEndOfFrame();
  void Subscribe();
  void Unsubscribe();

  engine::Event<std::string>* _onLocalizationChange = nullptr;
  bool _subscribed = false;
};

}  // namespace Common::Formating::Text
