// The character choice: one big button per character. A start voice greets the child, and the
// buttons pulse one after another in a wave every few seconds until one is pressed.
#pragma once
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "analytics/engagement/RequestCheckers.h"
#include "app/scenes/AbstractSceneController.h"
#include "engine/core/Transform.h"
#include "engine/core/Vec3.h"
#include "engine/tween/Sequence.h"

namespace Analytics {
class BaseEventsSender;
}
namespace Common::ContentService {
class IContentService;
}

class SelectCharacterSceneController : public AbstractSceneController {
 public:
  static constexpr std::array<const char*, 2> START_VOICES = {"v_SelectCharacter.Start_1", "v_SelectCharacter.Start_2"};
  static constexpr int kStartVoicePriority = 0;
  // The pulse: the wait before a wave, then per button a grow and shrink, the next button starting
  // a step later.
  static constexpr float kPulseWait = 5.0f;
  static constexpr float kPulseScale = 1.15f;
  static constexpr float kPulseHalfTime = 0.2f;
  static constexpr float kPulseStep = 0.2f;

  std::vector<engine::Transform*> _buttons;  // in pulse order

  void Inject(engine::di::Container& c) override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void BackButtonAction() override;

  void PlayStartVoice();
  // Starts the pulse afresh: the running wave stops and the buttons go back to their size.
  void StartPulse();

  std::string FunnelScreenName() const;

 private:
  Analytics::BaseEventsSender* _baseEventsSender = nullptr;
  void Pulse(engine::Transform* button);
  void StopPulse();

  Common::ContentService::IContentService* _contentService = nullptr;
  Common::PushNotifications::IPushRequestChecker* _pushRequestChecker = nullptr;
  Feedback::IFeedbackRequestChecker* _feedbackRequestChecker = nullptr;
  engine::tween::Sequence _pulse;
  // The buttons the pulse touched, with the size they go back to.
  std::vector<std::pair<engine::Ref<engine::Transform>, engine::Vec3>> _restScales;
  bool _started = false;
};
