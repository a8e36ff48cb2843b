// Plays the app the way a small child would, for headless runs (a parent answers the start-up
// windows first: a made-up adult age typed on the keyboard, the terms accepted): taps the big buttons, picks a
// character, strokes back and forth over the part being coloured until it finishes, picks an item
// from the hub, plays with the coloured character in the interaction scene (drags it onto the
// hot-spots, taps the play button, waits for the next character's button and presses it), and
// stops once the next character's colouring is up. Records the scenes it went through and the
// voices it heard.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/session/CharacterID.h"
#include "app/session/ItemId.h"
#include "engine/core/Component.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/input/Input.h"

class CharacterInteractionSceneController;
class ColoringSceneController;

namespace engine {
class Camera;
class World;
}  // namespace engine

namespace game {

class AutoPlayer {
 public:
  // Before Input in EarlyUpdate, so what it injects is read in the same frame.
  static constexpr int kHookOrder = engine::Input::kHookOrder - 1;
  static constexpr int kFinger = 0;
  // The fewest parts, one of them a trick: a short run that still walks every branch of the flow.
  static constexpr CharacterID kCharacter = CharacterID::Tumik;
  static constexpr ItemId kItem = ItemId::Item1;
  // A scene is looked at this long after its load screen went before anything is touched.
  static constexpr double kSettleTime = 0.5;
  // A drag onto a hot-spot takes this long from press to release.
  static constexpr double kDragTime = 0.6;
  // The made-up adult age typed into the start-up age window.
  static constexpr const char* kParentAge = "35";
  // Between two steps of the start-up windows, so each answer shows before the next.
  static constexpr double kLogoStepTime = 0.4;
  // A scene that outlasts this without leading on ends the run (logged).
  static constexpr double kSceneTimeout = 90.0;
  // Stroking: one sweep across a part takes this long; rows overlap by a share of the brush; the
  // finger lifts after a few rows so the part counts its coverage.
  static constexpr double kSweepTime = 0.15;
  static constexpr float kRowShareOfBrush = 0.7f;
  static constexpr int kRowsPerStroke = 4;
  static constexpr float kPartInset = 0.08f;  // share of the part's box kept clear at each side
  static constexpr double kCameraSettleTime = 0.5;

  struct Callbacks {
    std::function<void(const std::string& scene)> onSceneShown;  // a scene settled (screenshot time)
    std::function<void()> onFinished;                            // the run is over
  };

  explicit AutoPlayer(Callbacks callbacks);
  ~AutoPlayer();
  AutoPlayer(const AutoPlayer&) = delete;
  AutoPlayer& operator=(const AutoPlayer&) = delete;

  void Attach(engine::World& world);
  // One frame at game time `now`.
  void Tick(double now);

  bool finished() const { return finished_; }
  const std::vector<std::string>& scenes() const { return scenes_; }
  const std::vector<std::string>& voices() const { return voices_; }

 private:
  void EnterScene(const std::string& name, double now);
  void PlayScene(double now);
  void PlayColoring(double now);
  void PlayInteraction(double now);
  void Drag(double now);
  void PlayLogo(double now);
  // Taps the button when it is up and takes touches; false when it does not.
  bool TapButton(const char* window, engine::Component* button);
  void Stroke(double now, engine::Vec3 min, engine::Vec3 max, float brush);
  bool TapFirstButton(const std::string& preferredName);
  void Tap(engine::Vec3 world, engine::Camera* camera);
  void PickColour(ColoringSceneController& scene);
  void Lift();
  void ListenForVoices();
  void Finish(const std::string& why);

  Callbacks cb_;
  engine::World* world_ = nullptr;
  int hook_ = 0;
  bool finished_ = false;

  std::vector<std::string> scenes_;
  std::vector<std::string> voices_;
  std::string lastVoice_;

  int sceneSerial_ = -1;
  std::string scene_;
  double sceneStart_ = 0;
  double readySince_ = -1;  // when input was last let through in this scene, -1 while blocked
  bool shown_ = false;
  bool tapped_ = false;

  // The finger: down for a tap (lifted next frame) or a stroke.
  bool fingerDown_ = false;
  bool tapLiftDue_ = false;
  engine::Vec2 fingerAt_{};

  // The part being stroked and where on it the finger is.
  const void* strokePart_ = nullptr;
  double partReadySince_ = -1;
  double strokeStart_ = 0;
  int row_ = 0;
  size_t partsStarted_ = 0;  // each part gets the next colour of the palette

  // The interaction scene: the hot-spots dragged onto so far, and the drag under way.
  bool playedInteraction_ = false;
  size_t dropsDone_ = 0;
  bool dragging_ = false;
  bool dragArrived_ = false;
  double dragStart_ = 0;
  engine::Vec3 dragFrom_{}, dragTo_{};
  bool playTapped_ = false;
  double logoStepAt_ = -1;  // when the last start-up window step was taken
};

}  // namespace game
