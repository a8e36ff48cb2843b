/*
 * Plays the game unattended through simulated touches and typing. Once a frame Tick releases a
 * pending tap, notes voices and scene changes, and, after input has been enabled for a settling
 * time, lets PlayScene choose the handler for the current scene. The handlers share one finger:
 * Tap, Drag and Stroke press it and Lift releases it, with fingerDown_ as its state. EnterScene
 * resets the per-scene progress, while the flags that span scenes decide when the run is complete.
 * Finish ends it with a log of scenes and voices.
 */
#include "game/autoplay/AutoPlayer.h"

#include <algorithm>
#include <cmath>

#include "app/input/InputBlockManager.h"
#include "app/scenes/LevelChanger.h"
#include "app/scenes/LevelId.h"
#include "app/scenes/SceneCameras.h"
#include "app/sound/SoundManager.h"
#include "app/sound/VoiceManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/di/Context.h"
#include "engine/input/TouchScreenKeyboard.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/coloring/ColoringHubItemButton.h"
#include "game/coloring/ColoringSceneController.h"
#include "game/coloring/ColoringSelectColorRadioGroup.h"
#include "game/content/ContentCatalog.h"
#include "game/interaction/CharacterInteractionCharacter.h"
#include "game/interaction/CharacterInteractionDragAndDrop.h"
#include "game/interaction/CharacterInteractionScene.h"
#include "game/interaction/CharacterInteractionSceneController.h"
#include "game/interaction/CharacterInteractionSceneLauchAnimationButton.h"
#include "game/interaction/CharacterInteractionTarget.h"
#include "game/logo/ButtonAccept.h"
#include "game/logo/LogoController.h"
#include "game/logo/WindowVerifyAge.h"
#include "game/logo/WindowsTermsOfUse.h"
#include "game/menu/MainMenuPlayButton.h"
#include "game/menu/SelectCharacterColoringButton.h"
#include "game/painting/PaintingQuad.h"
#include "game/painting/PaintingShapeController.h"
#include "ui/buttons/LevelChangerButton.h"
#include "ui/textinput/AbstactTextInputListener.h"

namespace game {
namespace {
constexpr const char* kLogTag = "autoplay: ";

// Null while there is no app container, so callers have to test the result.
template <typename T>
T* AppService() {
  engine::di::Container* app = engine::di::ContextRunner::AppContainer();
  return app ? app->TryResolve<T>() : nullptr;
}

bool Active(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
}  // namespace

AutoPlayer::AutoPlayer(Callbacks callbacks) : cb_(std::move(callbacks)) {}

// The hook's closure holds `this`, so it must be gone before the object is. The attached world
// therefore has to outlive this player.
AutoPlayer::~AutoPlayer() {
  if (world_ && hook_) world_->RemoveFrameHook(hook_);
}

void AutoPlayer::Attach(engine::World& world) {
  world_ = &world;
  hook_ = world.AddFrameHook(
      engine::FramePhase::EarlyUpdate, [this] { Tick(world_->clock().time()); }, kHookOrder);
}

void AutoPlayer::Tick(double now) {
  if (finished_ || !world_) return;
  // A tap is released one tick after its press, so the game sees the two in separate frames. This
  // comes before the checks below because the tap itself may have started a load or blocked input.
  if (tapLiftDue_) {
    tapLiftDue_ = false;
    Lift();
  }
  ListenForVoices();
  // Compared by serial and not by name, so loading the same scene again also counts as entering
  // it.
  if (world_->activeSceneSerial() != sceneSerial_ && !world_->activeSceneName().empty()) {
    sceneSerial_ = world_->activeSceneSerial();
    EnterScene(world_->activeSceneName(), now);
  }
  // Counted from entering the scene, loading and waiting included. It is also what ends the run
  // when a handler keeps returning without progress.
  if (now - sceneStart_ > kSceneTimeout) return Finish("scene '" + scene_ + "' did not lead on; stopping");

  LevelChanger* levels = AppService<LevelChanger>();
  const bool ready = InputBlockManager::IsInputEnabled() && !(levels && levels->IsLoadingStarted);
  if (!ready) {
    // -1 marks input as not ready; each interruption makes the settling time start from zero.
    readySince_ = -1;
    // A finger held over a load screen or a blocked scene would only get in the way.
    if (fingerDown_ && !tapLiftDue_) Lift();
    return;
  }
  if (readySince_ < 0) readySince_ = now;
  if (now - readySince_ < kSettleTime) return;
  // Reported once per scene, after it has settled and before the first action in it.
  if (!shown_) {
    shown_ = true;
    if (cb_.onSceneShown) cb_.onSceneShown(scene_);
  }
  PlayScene(now);
}

// Clears the progress that belongs to one scene. dropsDone_, playTapped_, playedInteraction_ and
// partsStarted_ are left alone, as they count over the whole run.
void AutoPlayer::EnterScene(const std::string& name, double now) {
  if (fingerDown_) Lift();
  dragging_ = false;
  dragArrived_ = false;
  scene_ = name;
  scenes_.push_back(name);
  engine::Log::Info(std::string(kLogTag) + "scene '" + name + "'");
  sceneStart_ = now;
  readySince_ = -1;
  shown_ = false;
  tapped_ = false;
  strokePart_ = nullptr;
  partReadySince_ = -1;
  row_ = 0;
  logoStepAt_ = -1;
}

void AutoPlayer::PlayScene(double now) {
  if (scene_ == LevelName(LevelId::Coloring)) {
    // Colouring comes up twice in a run: before the interaction it is played, after it the run is
    // complete.
    if (playedInteraction_) return Finish("the next character's colouring is up; done");
    return PlayColoring(now);
  }
  if (scene_ == LevelName(LevelId::Logo)) return PlayLogo(now);
  if (scene_ == LevelName(LevelId::CharacterInteraction)) return PlayInteraction(now);
  // Colouring, logo and interaction run in several steps and are dispatched above; the scenes from
  // here on get a single tap.
  if (tapped_) return;
  if (scene_ == LevelName(LevelId::MainMenu)) {
    auto* play = world_->FindObjectOfType<MainMenu::MainMenuPlayButton>();
    if (!Active(play)) return Finish("no Play button in the menu; stopping");
    engine::Log::Info(std::string(kLogTag) + "tap '" + play->gameObject()->name() + "'");
    Tap(play->transform()->position(), engine::Camera::Main());
    tapped_ = true;
    return;
  }
  // Every other scene leads on through a button; in the character choice, the chosen character's.
  tapped_ = TapFirstButton(content::NameOf(kCharacter));
  if (!tapped_) Finish("nothing to press in scene '" + scene_ + "'; stopping");
}

// Prefers the active button whose object has the given name and otherwise takes the first active
// one. Returns false when there is none.
bool AutoPlayer::TapFirstButton(const std::string& preferredName) {
  std::vector<LevelChangerButton*> buttons = world_->FindObjectsOfType<LevelChangerButton>();
  std::erase_if(buttons, [](LevelChangerButton* b) { return !Active(b); });
  if (buttons.empty()) return false;
  auto preferred = std::find_if(buttons.begin(), buttons.end(),
                                [&](LevelChangerButton* b) { return b->gameObject()->name() == preferredName; });
  LevelChangerButton* button = preferred != buttons.end() ? *preferred : buttons.front();
  engine::Log::Info(std::string(kLogTag) + "tap '" + button->gameObject()->name() + "'");
  Tap(button->transform()->position(), engine::Camera::Main());
  return true;
}

void AutoPlayer::PlayLogo(double now) {
  auto* logo = world_->FindObjectOfType<Logo::DefaultScreens::LogoController>();
  if (!logo) return Finish("the Logo scene has no window list; stopping");
  // The logo animation needs nothing; the windows after it wait for an answer.
  Logo::AbstractLogoWindow* window = logo->CurrentWindow();
  // Steps are spaced by kLogoStepTime so that a window can react to the last one; -1 means no step
  // was taken yet.
  if (!window || (logoStepAt_ >= 0 && now - logoStepAt_ < kLogoStepTime)) return;
  if (auto* age = dynamic_cast<Logo::DefaultScreens::WindowVerifyAge*>(window)) {
    Common::Ui::AbstactTextInputListener* field = age->_textListener;
    // The age window takes two steps: an empty field is typed into, and a later tick finds the
    // text there and taps the accept button.
    if (field && field->Text().empty()) {
      // Typed on the open keyboard, so the age comes through the text input service and the field.
      if (!engine::TouchScreenKeyboard::visible()) return;
      engine::Log::Info(std::string(kLogTag) + "age window: type '" + kParentAge + "'");
      engine::Input::TypeText(kParentAge);
      logoStepAt_ = now;
      return;
    }
    if (TapButton("age window", age->_buttonAcceptAge)) logoStepAt_ = now;
    return;
  }
  if (dynamic_cast<Logo::DefaultScreens::WindowsTermsOfUse*>(window)) {
    // Several accept buttons may exist at once, so the one belonging to the current window is
    // picked.
    for (auto* accept : world_->FindObjectsOfType<Logo::ButtonAccept>())
      if (accept->_logoWindow == window && TapButton("terms window", accept)) {
        logoStepAt_ = now;
        return;
      }
  }
}

// False means the button cannot be pressed yet: it is missing, inactive or has a disabled
// collider. The caller then leaves logoStepAt_ as it is and tries again on the next tick.
bool AutoPlayer::TapButton(const char* window, engine::Component* button) {
  if (!Active(button)) return false;
  auto* collider = button->gameObject()->GetComponent<engine::Collider>();
  if (collider && !collider->enabled()) return false;
  auto* cameras = world_->FindObjectOfType<SceneCameras>();
  // The window buttons are aimed at through the UI camera, with the main camera as the fallback.
  engine::Camera* camera = cameras && cameras->UiCamera() ? cameras->UiCamera()->Camera() : engine::Camera::Main();
  engine::Log::Info(std::string(kLogTag) + window + ": tap '" + button->gameObject()->name() + "'");
  Tap(button->transform()->position(), camera);
  return true;
}

// Has two stages: while the hub is visible it taps the chosen item once, and after that it strokes
// whichever part is current. A change of part lifts the finger and starts again at row 0.
void AutoPlayer::PlayColoring(double now) {
  auto* scene = world_->FindObjectOfType<ColoringSceneController>();
  if (!scene) return;

  engine::Transform* hub = scene->Hub();
  if (hub && hub->gameObject()->activeInHierarchy()) {
    // The hub takes taps once its miss button is up, at the end of its slide-in.
    if (tapped_ || !scene->_hubWrongTapButton || !scene->_hubWrongTapButton->activeSelf()) return;
    auto items = hub->gameObject()->GetComponentsInChildren<ColoringHubItemButton>();
    auto chosen =
        std::find_if(items.begin(), items.end(), [](ColoringHubItemButton* b) { return b->_itemId == kItem; });
    if (chosen == items.end()) return Finish("the hub has no item buttons; stopping");
    engine::Log::Info(std::string(kLogTag) + "tap hub item '" + content::NameOf(kItem) + "'");
    Tap((*chosen)->transform()->position(), engine::Camera::Main());
    tapped_ = true;
    return;
  }

  using GameMechanicsStorage::NewShapeColoring::PaintingShapeController;
  PaintingShapeController* part = scene->CurrentPainting();
  if (part != strokePart_) {
    if (fingerDown_) Lift();
    strokePart_ = part;
    partReadySince_ = -1;
    row_ = 0;
  }
  // A part takes strokes from its start until it is coloured enough to finish once left alone.
  const bool started = part && (!part->_boxCollider || part->_boxCollider->enabled());
  // Once the idle timeout runs, the finger has to stay off so that the part can finish. Clearing
  // partReadySince_ means a colour is picked anew if strokes become possible again.
  if (!started || part->IdleTimeoutStarted() || !part->PaintingMesh()) {
    partReadySince_ = -1;
    if (fingerDown_) Lift();
    return;
  }
  if (partReadySince_ < 0) {
    partReadySince_ = now;
    // Tapped at the start of the camera wait; the finger is up again by the next tick.
    PickColour(*scene);
  }
  // The camera is still flying to the part.
  if (now - partReadySince_ < kCameraSettleTime) return;
  const engine::Bounds box = part->PaintingMesh()->bounds();
  float brush = part->BrushScale();
  // Written as a negation so that NaN falls back to the default brush as well as zero and negative
  // sizes.
  if (!(brush > 0))
    brush = scene->IsCharacterMode() ? ColoringSceneController::BRUSH_SIZE_CHARACTER_DEFAULT
                                     : ColoringSceneController::BRUSH_SIZE_ITEM_DEFAULT;
  // Taken off both ends of the box, so the strokes keep a margin from the part's edges.
  const engine::Vec3 inset = box.size() * kPartInset;
  Stroke(now, box.min() + inset, box.max() - inset, brush);
}

// Works through three stages, a call at a time: drag the character onto each target, tap the
// animation button, then tap the next character's button. An animating, tweening or unavailable
// character postpones the next action.
void AutoPlayer::PlayInteraction(double now) {
  // Comes first because a drag under way must keep moving even if the character reports itself
  // busy or unavailable.
  if (dragging_) return Drag(now);
  auto* controller = world_->FindObjectOfType<CharacterInteractionSceneController>();
  CharacterInteractionScene* scene = controller ? controller->CurrentScene() : nullptr;
  CharacterInteractionCharacter* character = controller ? controller->Character() : nullptr;
  if (!scene || !character) return;
  auto* drag = character->gameObject()->GetComponent<CharacterInteractionDragAndDrop>();
  if (!drag) return Finish("the interaction character cannot be dragged; stopping");
  if (tapped_ || character->IsAnimating() || !drag->IsAvailable() || engine::tween::IsTweening(character->transform()))
    return;

  // First onto every hot-spot, one after another, each drop playing its animation.
  std::vector<CharacterInteractionTarget*> targets =
      scene->gameObject()->GetComponentsInChildren<CharacterInteractionTarget>();
  if (dropsDone_ < targets.size()) {
    // Counted when the drag begins, so a target is tried once whether or not the drop takes
    // effect. The index relies on the targets keeping their order between calls.
    CharacterInteractionTarget* target = targets[dropsDone_++];
    engine::Log::Info(std::string(kLogTag) + "drag onto '" + target->gameObject()->name() + "'");
    dragFrom_ = character->transform()->position();
    dragTo_ = target->transform()->position();
    dragStart_ = now;
    dragging_ = true;
    return Drag(now);
  }
  if (!playTapped_) {
    CharacterInteractionSceneLauchAnimationButton* play = scene->_animationButton;
    if (!play || !play->Collider() || !play->Collider()->enabled()) return;
    engine::Log::Info(std::string(kLogTag) + "tap '" + play->gameObject()->name() + "'");
    Tap(play->transform()->position(), engine::Camera::Main());
    playTapped_ = true;
    return;
  }
  // Then the next character's button, once it has slid in.
  SelectCharacterColoringButton* next = scene->NextCharacterButton();
  if (!next) return Finish("the interaction scene has no next-character button; stopping");
  if (!scene->NextCharacterButtonShowed() || engine::tween::IsTweening(next->transform()) || !next->Collider() ||
      !next->Collider()->enabled())
    return;
  engine::Log::Info(std::string(kLogTag) + "tap '" + next->gameObject()->name() + "' (" +
                    content::NameOf(next->_character) + ")");
  Tap(next->transform()->position(), engine::Camera::Main());
  tapped_ = true;
  // Makes PlayScene finish the run when the colouring scene appears again.
  playedInteraction_ = true;
}

// Moves the finger in a straight line in world space and projects each point anew, so a moving
// camera does not spoil the aim. The phases take separate ticks: press, moves, then release.
void AutoPlayer::Drag(double now) {
  engine::Camera* camera = engine::Camera::Main();
  if (!camera) return Finish("no main camera to aim the drag with; stopping");
  // Capped at 1, so a long frame cannot overshoot the target. The first call has now equal to
  // dragStart_, which puts the press on the starting point.
  const double f = std::min(1.0, (now - dragStart_) / kDragTime);
  const engine::Vec3 at = dragFrom_ + (dragTo_ - dragFrom_) * static_cast<float>(f);
  const engine::Vec3 screen = camera->WorldToScreenPoint(at);
  fingerAt_ = {screen.x, screen.y};
  if (!fingerDown_) {
    engine::Input::PointerDown(kFinger, fingerAt_);
    fingerDown_ = true;
    return;
  }
  // Let go a frame after arriving, so the character has followed the finger all the way.
  if (dragArrived_) {
    Lift();
    dragging_ = false;
    dragArrived_ = false;
    return;
  }
  engine::Input::PointerMove(kFinger, fingerAt_);
  dragArrived_ = f >= 1.0;
}

// Sweeps the finger in a zigzag over the box, one row per kSweepTime, and lifts it after
// kRowsPerStroke rows. The position follows from the elapsed time, and row_ remembers where the
// next stroke begins.
void AutoPlayer::Stroke(double now, engine::Vec3 min, engine::Vec3 max, float brush) {
  engine::Camera* camera = engine::Camera::Main();
  if (!camera) return Finish("no main camera to aim the strokes with; stopping");
  // The lower limit keeps a tiny brush from causing a division by zero or a huge number of rows.
  const float spacing = std::max(brush * kRowShareOfBrush, 1e-3f);
  // The extra row covers the far edge: a height of 2 with spacing 0.5 gives 4 + 1 = 5 rows, at 0,
  // 0.5, 1, 1.5 and 2.
  const int rows = std::max(2, static_cast<int>(std::ceil((max.y - min.y) / spacing)) + 1);
  // Row r's height; every second pass over the part lies between the rows of the one before.
  auto rowY = [&](int r) {
    const int pass = r / rows;
    // With those 5 rows, r = 7 is row 2 of pass 1 and lies at 2.5 * 0.5 = 1.25, between 1 and 1.5.
    // Row 9 would reach 2.25 and is held at the top edge, 2.
    const float y = min.y + (static_cast<float>(r % rows) + (pass % 2 ? 0.5f : 0.0f)) * spacing;
    return std::min(y, max.y);
  };
  // Restarts the clock while the finger is up, so a stroke begins at the start of its row.
  if (!fingerDown_) strokeStart_ = now;
  const double sweeps = (now - strokeStart_) / kSweepTime;
  if (sweeps >= kRowsPerStroke) {
    // Lifting lets the part count what the stroke covered.
    Lift();
    row_ += kRowsPerStroke;
    return;
  }
  // The whole part of sweeps selects the row and the fraction the place along it. From row_ 0,
  // 1.25 sweeps means row 1, going left, at three quarters of the width and a quarter of the way
  // up to row 2.
  const int k = static_cast<int>(sweeps);
  const float f = static_cast<float>(sweeps - k);
  const int r = row_ + k;
  const bool rightwards = r % 2 == 0;
  const float x = rightwards ? min.x + (max.x - min.x) * f : max.x - (max.x - min.x) * f;
  // Height blends into the next row during the sweep, so the finger reaches the turning point
  // without a jump.
  const float y = rowY(r) + (rowY(r + 1) - rowY(r)) * f;
  const engine::Vec3 screen = camera->WorldToScreenPoint({x, y, 0});
  fingerAt_ = {screen.x, screen.y};
  if (!fingerDown_) {
    engine::Input::PointerDown(kFinger, fingerAt_);
    fingerDown_ = true;
  } else {
    engine::Input::PointerMove(kFinger, fingerAt_);
  }
}

// Gives successive parts successive colours: with 3 buttons, four parts get buttons 0, 1, 2 and 0.
// If the palette or the cameras are missing, nothing is tapped and the current colour stays.
void AutoPlayer::PickColour(ColoringSceneController& scene) {
  ColoringSelectColorRadioGroup* palette = scene._colorsGroup;
  auto* cameras = world_->FindObjectOfType<SceneCameras>();
  if (!palette || palette->_buttons.empty() || !cameras) return;
  // The counter advances before the button is checked, so an inactive button uses up its turn.
  ColoringSelectColorButton* button = palette->_buttons[partsStarted_++ % palette->_buttons.size()].get();
  if (!Active(button)) return;
  engine::Log::Info(std::string(kLogTag) + "tap colour '" + button->gameObject()->name() + "'");
  Tap(button->transform()->position(), cameras->UiCamera()->Camera());
}

// Presses at the projected point and leaves the release to the next Tick. A finger already down is
// lifted first, so the press begins a new touch.
void AutoPlayer::Tap(engine::Vec3 world, engine::Camera* camera) {
  if (!camera) return Finish("no main camera to aim the tap with; stopping");
  if (fingerDown_) Lift();
  const engine::Vec3 screen = camera->WorldToScreenPoint(world);
  fingerAt_ = {screen.x, screen.y};
  engine::Input::PointerDown(kFinger, fingerAt_);
  fingerDown_ = true;
  tapLiftDue_ = true;
}

// Releases at the last position the finger was given and does nothing when it is already up, so
// callers may repeat it.
void AutoPlayer::Lift() {
  if (!fingerDown_) return;
  engine::Input::PointerUp(kFinger, fingerAt_);
  fingerDown_ = false;
}

// Polls the current key and records changes. A key that stays the same counts once; heard again
// after a tick of silence it is recorded again, because the empty key is remembered too. Tick
// calls this before its readiness test, so voices during loading are included.
void AutoPlayer::ListenForVoices() {
  auto* voices = AppService<Common::Sounds::VoiceManager>();
  const std::string key = voices ? voices->CurrentVoiceKey() : std::string();
  if (key == lastVoice_) return;
  lastVoice_ = key;
  if (key.empty()) return;
  voices_.push_back(key);
  // The clip's path says which language was heard.
  auto* sounds = AppService<SoundManager>();
  const std::string clip = sounds ? sounds->CachedClipPath(key) : std::string();
  engine::Log::Info(std::string(kLogTag) + "voice '" + key + "'" + (clip.empty() ? "" : " (" + clip + ")"));
}

// Later calls are ignored, so the first reason is the one logged. The finger is lifted here
// because Tick does nothing once finished_ is set.
void AutoPlayer::Finish(const std::string& why) {
  if (finished_) return;
  if (fingerDown_) Lift();
  finished_ = true;
  std::string sequence;
  for (const std::string& s : scenes_) sequence += (sequence.empty() ? "" : " > ") + s;
  engine::Log::Info(std::string(kLogTag) + why);
  engine::Log::Info(std::string(kLogTag) + "scenes: " + sequence);
  std::string heard;
  for (const std::string& v : voices_) heard += (heard.empty() ? "" : ", ") + v;
  engine::Log::Info(std::string(kLogTag) + "voices: " + heard);
  // Called last, when the summary is already in the log.
  if (cb_.onFinished) cb_.onFinished();
}

}  // namespace game
