// One start-up window of the Logo scene: it decides by itself whether it needs showing, shows and
// hides its own objects, and ends once; an ended window is not shown again in this scene.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Common::ContentService {
class IContentService;
}

namespace Logo {

class AbstractLogoWindow : public engine::Component {
 public:
  engine::Event<> OnEnd;

  void Inject(engine::di::Container& c) override;

  bool WasShowed() const { return _wasShowed; }
  virtual bool NeedToShow() const = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  // Hides the window, marks it shown and tells the listeners.
  void End();

 protected:
  Common::ContentService::IContentService* _contentService = nullptr;  // optional

 private:
  bool _wasShowed = false;
};

}  // namespace Logo
