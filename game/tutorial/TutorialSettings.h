// The values a hint is configured with and the records its show hands to the hand that draws it.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Vec3.h"
#include "engine/tween/Ease.h"

namespace Common::Tutorial {

// A forward declaration is enough, since the record below carries just a pointer.
class DragAndDropPhantom;

// Bit sets: both bits may be set.
enum class DragAndDropTutorialType { None = 0, Hand = 1, Phantom = 2, All = 3 };
// With Trail alone the swipe still moves the hand, but does not fade its picture in, so the line
// is what shows the path.
enum class SwypeTutorialType { None = 0, Hand = 1, Trail = 2, All = 3 };

// True when the two share a bit: All (3) with Phantom (2) gives 2, so true, while Hand (1) with
// Phantom (2) gives 0, so false. Asking for None is false for every set.
inline bool Has(DragAndDropTutorialType set, DragAndDropTutorialType flag) {
  return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}
inline bool Has(SwypeTutorialType set, SwypeTutorialType flag) {
  return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}

class TutorialVoiceSettings {
 public:
  std::vector<std::string> _voices;
  // Seconds from one voice to the next, not a frequency. At 0 or less the voice is played once per
  // show.
  float _voiceRepeatRate = 10;
  std::vector<std::string>& Voices() { return _voices; }
  const std::vector<std::string>& Voices() const { return _voices; }
  float VoiceRepeatRate() const { return _voiceRepeatRate; }
};

// With automatic rotation on, the hint picks the angle from its own height in the world.
class TutorialRotationSettings {
 public:
  bool _autoRotation = true;
  // Read only when automatic rotation is off.
  float _manualRotationZ = 0;
  bool AutoRotation() const { return _autoRotation; }
  float ManualRotationZ() const { return _manualRotationZ; }
};

// Built afresh at every show; the hand only reads them.
class AbstractTutorialObjectSettings {
 public:
  AbstractTutorialObjectSettings(float repeatDelayTime, float visualRotationZ)
      : _repeatDelayTime(repeatDelayTime), _visualRotationZ(visualRotationZ) {}
  float RepeatDelayTime() const { return _repeatDelayTime; }
  float VisualRotationZ() const { return _visualRotationZ; }

 private:
  // Seconds the hand waits after a finished run before it starts the next one.
  float _repeatDelayTime;
  float _visualRotationZ;
};

class TapTutorialObjectSettings : public AbstractTutorialObjectSettings {
 public:
  TapTutorialObjectSettings(float repeatDelayTime, float visualRotationZ, engine::Vec3 position)
      : AbstractTutorialObjectSettings(repeatDelayTime, visualRotationZ), _position(position) {}
  engine::Vec3 Position() const { return _position; }

 private:
  // World position with the hint's offset already added. The tap hand takes x and y from it and
  // keeps its own z.
  engine::Vec3 _position;
};

// Holds its own copy of the points, so the hand can keep the record in its repeat callback after
// the hint's local list is gone.
class SwypeTutorialObjectSettings : public AbstractTutorialObjectSettings {
 public:
  SwypeTutorialObjectSettings(float repeatDelayTime, float visualRotationZ, SwypeTutorialType type,
                              engine::Vec3 startPos, std::vector<engine::Vec3> path, engine::tween::Ease easeType)
      : AbstractTutorialObjectSettings(repeatDelayTime, visualRotationZ),
        _type(type),
        _startPos(startPos),
        _path(std::move(path)),
        _easeType(easeType) {}
  SwypeTutorialType Type() const { return _type; }
  engine::Vec3 StartPos() const { return _startPos; }
  const std::vector<engine::Vec3>& Path() const { return _path; }
  engine::tween::Ease EaseType() const { return _easeType; }

 private:
  SwypeTutorialType _type;
  engine::Vec3 _startPos;
  // The start is not part of the list: the hand is placed on _startPos first and travels through
  // these points from there.
  std::vector<engine::Vec3> _path;
  engine::tween::Ease _easeType;
};

class DragAndDropObjectSettings : public AbstractTutorialObjectSettings {
 public:
  DragAndDropObjectSettings(float repeatDelayTime, float visualRotationZ, engine::Vec3 startPos, engine::Vec3 targetPos,
                            DragAndDropTutorialType type, DragAndDropPhantom* phantom)
      : AbstractTutorialObjectSettings(repeatDelayTime, visualRotationZ),
        _startPos(startPos),
        _targetPos(targetPos),
        _type(type),
        _phantom(phantom) {}
  engine::Vec3 StartPos() const { return _startPos; }
  engine::Vec3 TargetPos() const { return _targetPos; }
  DragAndDropTutorialType Type() const { return _type; }
  DragAndDropPhantom* Phantom() const { return _phantom; }

 private:
  engine::Vec3 _startPos;
  engine::Vec3 _targetPos;
  DragAndDropTutorialType _type;
  // Not owned, and null when the hint has no phantom. Each repeat of the drag reads it again, so
  // the hand must be hidden before the owner lets the phantom go.
  DragAndDropPhantom* _phantom;
};

}  // namespace Common::Tutorial
