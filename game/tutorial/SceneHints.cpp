/*
 * Runs the hand hints of the colouring and character-interaction scenes. For colouring,
 * ColoringTutorial turns the current part's points into a closed path and sizes the hand, and
 * ColoringSwypeTutor walks such a path and starts itself again after each round; both read the
 * camera's zoom through ZoomOf. For interaction, a tap hand pulses in place, and the drag hint
 * hands its tutor a faded copy of the character, built on first use. The swipe and tap hands keep
 * their running animation in _tween and kill it before starting another.
 */
#include "game/tutorial/SceneHints.h"

#include "app/scenes/SceneCameras.h"
#include "app/session/SessionService.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/tween/CatmullRomPath.h"
#include "game/coloring/ColoringSceneController.h"
#include "game/painting/PaintingQuad.h"
#include "game/painting/PaintingShapeController.h"
#include "game/tutorial/ITutorialObject.h"
#include "game/tutorial/TutorialController.h"

namespace Common::Tutorial {
namespace {
// Any missing link in the chain counts as zoom 1. The camera's own factor is passed on unchecked,
// so callers that divide by it must deal with 0 or less themselves.
float ZoomOf(SceneCameras* cameras) {
  if (!cameras) return 1;
  BaseSceneCamera* main = cameras->MainCamera();
  engine::Camera* camera = main ? main->ToolkitCamera() : nullptr;
  return camera ? camera->zoomFactor : 1.0f;
}
}  // namespace

void ColoringTutorial::Inject(engine::di::Container& c) {
  SwypeTutorialObject::Inject(c);
  Construct(c.TryResolve<SessionService>(), c.TryResolve<SceneCameras>());
}

void ColoringTutorial::Construct(SessionService* session, SceneCameras* cameras) {
  _sessionService = session;
  _sceneCameras = cameras;
}

// The list is rebuilt from empty: Character gets both lines, Item only the second, and any other
// mode, or no session, leaves the hint silent.
void ColoringTutorial::Start() {
  std::vector<std::string>& voices = _voiceSettings.Voices();
  voices.clear();
  const DrawMode mode = _sessionService ? _sessionService->Data().DrawMode : DrawMode::None;
  if (mode == DrawMode::Character) voices = {kVoice1, kVoice2};
  else if (mode == DrawMode::Item) voices = {kVoice2};
}

float ColoringTutorial::Zoom() const { return ZoomOf(_sceneCameras); }

// The zoom must be above 0 because ShowTutorial divides by it.
bool ColoringTutorial::IsAvailable() const {
  if (!SwypeTutorialObject::IsAvailable()) return false;
  auto* scene = dynamic_cast<ColoringSceneController*>(TutorialObject());
  if (!scene) return true;  // not ours to trace: the show does nothing
  const auto* part = scene->CurrentPainting();
  return part && !part->TutorialPoints().empty() && Zoom() > 0;
}

// Repeats the checks of IsAvailable, so a call without asking first does nothing when there is no
// part to trace. The path and the hand's scale are set before the base show starts.
void ColoringTutorial::ShowTutorial() {
  auto* scene = dynamic_cast<ColoringSceneController*>(TutorialObject());
  if (!scene) return;
  const auto* part = scene->CurrentPainting();
  const float zoom = Zoom();
  if (!part || part->TutorialPoints().empty() || zoom <= 0) return;
  // A copy closed on its first point: the part's own list is never touched.
  _path = part->TutorialPoints();
  // Points A, B, C become A, B, C, A, so the hand ends where it began.
  _path.push_back(_path.front());
  TutorialController* controller = Controller();
  if (SwypeTutor* hand = controller ? controller->GetSwypeTutor() : nullptr)
    hand->transform()->SetLocalScale({1 / zoom, 1 / zoom, 1 / zoom});
  SwypeTutorialObject::ShowTutorial();
}

void ColoringSwypeTutor::Inject(engine::di::Container& c) { _sceneCameras = c.TryResolve<SceneCameras>(); }

// Replaces 0 or less with 1, which keeps the division in TravelTime valid.
float ColoringSwypeTutor::Zoom() const {
  const float zoom = ZoomOf(_sceneCameras);
  return zoom > 0 ? zoom : 1.0f;
}

// Dividing the speed by the zoom keeps the pace on screen even. A path 31 units long takes 31 /
// 15.5 = 2 seconds at zoom 1 and 4 seconds at zoom 2.
float ColoringSwypeTutor::TravelTime(const std::vector<engine::Vec3>& path) const {
  if (path.size() < 2) return 0;
  return engine::tween::CatmullRomPath(path).Length() / (kSpeed / Zoom());
}

// Plays one round: fade in, walk, fade out, wait. Without the Hand type the fades are left out but
// the object still moves; a single point gives the pauses and no walk.
void ColoringSwypeTutor::Show(SwypeTutorialObjectSettings settings) {
  SwypeTutor::Show(settings);
  _tween.Kill();
  const std::vector<engine::Vec3>& path = settings.Path();
  if (path.empty()) return;
  transform()->SetPosition(path.front());
  const bool hand = Has(settings.Type(), SwypeTutorialType::Hand);
  auto seq = engine::tween::NewSequence();
  seq.SetTarget(this);
  if (hand) seq.Append(SetVisualAlpha(1, kFadeTime)).AppendInterval(kPauseTime);
  const float travel = TravelTime(path);
  if (path.size() >= 2) {
    // The object already stands on the first point, so the tween gets only the ones after it.
    std::vector<engine::Vec3> ahead(path.begin() + 1, path.end());
    seq.Append(engine::tween::Path(transform(), std::move(ahead), travel).SetEase(settings.EaseType()));
  }
  seq.AppendInterval(kPauseTime);
  if (hand) seq.Append(SetVisualAlpha(0, kFadeTime)).AppendInterval(kPauseTime);
  seq.AppendInterval(settings.RepeatDelayTime());
  // The settings are captured by value because the parameter is gone by then. Going through Show
  // again also reads the zoom afresh, so the next round fits a camera that has changed.
  seq.AppendCallback([this, settings] { Show(settings); });
  _tween = seq;
}

void NewTapTutor::Show(TapTutorialObjectSettings settings) {
  TapTutor::Show(settings);
  _tween.Kill();
  transform()->SetLocalScale({1, 1, 1});
  const engine::Vec3 own = transform()->position();
  // Only x and y follow the target; the hand keeps its own depth.
  transform()->SetPosition({settings.Position().x, settings.Position().y, own.z});
  _tween = SetVisualAlpha(1, kFadeTime);
  if (_visualRoot) {
    // A show over a running pulse starts a full one, not one from wherever the last stood.
    engine::tween::Kill(_visualRoot);
    _visualRoot->SetLocalScale({1, 1, 1});
    engine::tween::Scale(_visualRoot, TapTutor::kPressScale, kPulseTime)
        .SetLoops(engine::tween::kInfiniteLoops, engine::tween::LoopType::Yoyo);
  }
}

void NewTapTutor::Hide() {
  if (_visualRoot) engine::tween::Kill(_visualRoot);
  _tween.Kill();
  engine::Transform* root = _visualRoot;
  // The scale is put back once the fade is over, so the hand doesn't jump in size while still
  // visible. A Show before that resets the scale itself.
  _tween = SetVisualAlpha(0, kFadeTime).OnComplete([root] {
    if (root) root->SetLocalScale({1, 1, 1});
  });
}

CharacterInteractionDragAndDropTutorialPhantom::CharacterInteractionDragAndDropTutorialPhantom(
    engine::GameObject* instance)
    : DragAndDropPhantom(instance) {
  if (!instance) return;
  using GameMechanicsStorage::NewShapeColoring::PaintingQuad;
  // Quads disabled at this moment are left out for good, so later fades don't touch them.
  for (PaintingQuad* quad : instance->GetComponentsInChildren<PaintingQuad>())
    if (quad->enabled()) _paintingShapes.emplace_back(quad);
}

void CharacterInteractionDragAndDropTutorialPhantom::SetAlpha(float alpha, float time) {
  DragAndDropPhantom::SetAlpha(alpha, time);
  using GameMechanicsStorage::NewShapeColoring::PaintingQuad;
  for (const auto& ref : _paintingShapes) {
    // The reference comes back null once the quad is gone, and the rest still fade.
    PaintingQuad* quad = ref.get();
    if (!quad) continue;
    engine::tween::To([quad] { return quad->material.GetFloat(kForceAlphaProperty, 1.0f); },
                      [quad](float v) { quad->material.SetFloat(kForceAlphaProperty, v); }, alpha, time)
        .SetEase(engine::tween::Ease::Linear)
        .SetTarget(quad);
  }
}

// Built once and kept, so each show drags the same copy. The caller gets a borrowed pointer, or
// null when no prefab is set.
DragAndDropPhantom* CharacterInteractionDragAndDropTutorial::GetPhantom() {
  if (_phantom) return _phantom.get();
  if (!_phantomPrefab.IsSet()) return nullptr;
  _phantom = std::make_shared<CharacterInteractionDragAndDropTutorialPhantom>(_phantomPrefab.Build(nullptr));
  return _phantom.get();
}

void CharacterInteractionDragAndDropTutorial::ShowTutorial() {
  TutorialController* controller = Controller();
  ITutorialObject* target = TutorialObject();
  DragAndDropTutor* hand = controller ? controller->GetDragAndDropTutor() : nullptr;
  engine::Transform* at = target ? target->TutorialTarget() : nullptr;
  if (!hand || !at) return;
  // Set only after the hand and the target are known to exist, so a show that gave up is not taken
  // for a visible hand.
  _handShown = true;
  hand->Show(DragAndDropObjectSettings(_repeatDelayTime, VisualRotationZ(), transform()->position(), at->position(),
                                       _type, GetPhantom()));
}

}  // namespace Common::Tutorial
