/*
 * Turns the first finger's touches into brush stamps on the current quad's texture.
 * PrepeareForNewColoring picks the quad and its pooled texture; then Update drives StartInput,
 * ProcessInput and EndInput, with _dragingActive telling whether a stroke is running. The brush
 * sprite is enabled only around each stamp's render, because the painting camera also renders
 * every frame. EndInput merely sets _readTexture; the next render's AfterRender updates the
 * progress and posts OnEndInput. Init has to come before a quad is first prepared, since the
 * texture's size is taken from it.
 */
#include "game/painting/PaintingCameraController.h"

#include <cmath>

#include "app/scenes/SceneCameras.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/painting/PaintingQuad.h"
#include "game/painting/PaintingShapeController.h"

namespace GameMechanicsStorage::NewShapeColoring {

namespace {
using engine::Vec3;

// The engine's vector equality: closer than 1e-5.
constexpr float kSameVectorSqrDistance = 9.99999944e-11f;

// The negated comparison makes NaN count as different, so a loop waiting for equality must rule
// out non-finite points first.
bool Differ(Vec3 a, Vec3 b) {
  Vec3 d = a - b;
  return !(d.x * d.x + d.y * d.y + d.z * d.z < kSameVectorSqrDistance);
}

// Returns the target itself once it is within maxDelta, so it never overshoots: from 0 to 10 in
// steps of 4 it gives 4, 8, 10.
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
  Vec3 d = target - current;
  float sqr = d.x * d.x + d.y * d.y + d.z * d.z;
  if (sqr == 0 || (maxDelta >= 0 && sqr <= maxDelta * maxDelta)) return target;
  float dist = std::sqrt(sqr);
  return current + d / dist * maxDelta;
}

// With two decimals 0.125 becomes 0.12 and 0.375 becomes 0.38.
float RoundTo(float v, int decimals) {
  double scale = std::pow(10.0, decimals);
  return static_cast<float>(std::nearbyint(static_cast<double>(v) * scale) / scale);  // halves to even
}

Vec3 Round(Vec3 v, int decimals) { return {RoundTo(v.x, decimals), RoundTo(v.y, decimals), RoundTo(v.z, decimals)}; }

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

int RoundHalfEven(float v) { return static_cast<int>(std::nearbyint(static_cast<double>(v))); }

// Zero counts as positive, so a scale built from this is never 0.
float Sign(float v) { return v < 0 ? -1.0f : 1.0f; }
}  // namespace

void PaintingCameraController::Inject(engine::di::Container& c) {
  Construct(c.TryResolve<SceneCameras>(), c.TryResolve<IPaintingSound>(), c.TryResolve<IPaintingPopups>());
}

void PaintingCameraController::Construct(SceneCameras* sceneCameras, IPaintingSound* soundManager,
                                         IPaintingPopups* popupManager) {
  _sceneCameras = sceneCameras;
  _soundManager = soundManager;
  // Must come before the pointer changes hands, so the old manager's event loses its handler.
  // While disabled nothing is subscribed here; OnEnable does it later.
  UnsubscribePopups();
  _popupManager = popupManager;
  if (IsActiveAndEnabled()) SubscribePopups();
}

void PaintingCameraController::SetPaintingCamera(PaintCamera* camera) {
  UnsubscribeCamera();
  _paintingCamera = camera;
  SubscribeCamera();
}

PaintingRenderTexture* PaintingCameraController::RenderTextureOf(const PaintingQuad* quad) const {
  auto it = _renderTexturesPool.find(quad);
  return it == _renderTexturesPool.end() ? nullptr : it->second.get();
}

void PaintingCameraController::Awake() { SubscribeCamera(); }
void PaintingCameraController::OnEnable() { SubscribePopups(); }
void PaintingCameraController::OnDisable() { UnsubscribePopups(); }
void PaintingCameraController::OnDestroy() {
  UnsubscribeCamera();
  UnsubscribePopups();
}

void PaintingCameraController::SubscribeCamera() {
  // Both Awake and SetPaintingCamera come here; without this check AfterRender would be added
  // twice to the same camera.
  if (!_paintingCamera || renderSource_.get() == _paintingCamera) return;
  renderSource_ = _paintingCamera;
  renderHandle_ = _paintingCamera->OnPostRender.Add([this] { AfterRender(); }, this);
}

void PaintingCameraController::UnsubscribeCamera() {
  // The camera may be gone already when the scene unloads.
  if (PaintCamera* source = renderSource_.get()) source->OnPostRender.Remove(renderHandle_);
  renderSource_ = {};
  renderHandle_ = 0;
}

void PaintingCameraController::SubscribePopups() {
  // popupEvent_ doubles as the subscribed flag and remembers which event the handle belongs to.
  if (!_popupManager || popupEvent_) return;
  popupEvent_ = &_popupManager->PopupShown();
  // An opening popup ends a running stroke just as lifting the finger does.
  popupHandle_ = popupEvent_->Add([this] { EndInput(engine::Input::mousePosition()); }, this);
}

void PaintingCameraController::UnsubscribePopups() {
  if (popupEvent_) popupEvent_->Remove(popupHandle_);
  popupEvent_ = nullptr;
  popupHandle_ = 0;
}

bool PaintingCameraController::CameraActive() const {
  return _paintingCamera && _paintingCamera->gameObject()->activeInHierarchy();
}

engine::Camera* PaintingCameraController::ScreenCamera() const {
  if (!_sceneCameras) return nullptr;
  return _sceneCameras->MainCamera()->ToolkitCamera();
}

float PaintingCameraController::ZoomFactor() const {
  engine::Camera* cam = ScreenCamera();
  return cam ? cam->zoomFactor : 1.0f;
}

void PaintingCameraController::PrepeareForNewColoring(engine::Color backgroundColor, PaintingQuad* quad) {
  _backgroundColor = backgroundColor;
  // Moves the brush away from where the last stroke left it before ClearCamera renders, as that
  // render stamps a visible brush too.
  ResetInner();
  if (!_paintingCamera || !quad) {
    engine::Log::Error("PaintingCameraController: no painting camera or no quad to prepare; nothing will paint");
    return;
  }
  _paintingQuad = quad;
  FitCameraTo(*quad);

  if (PaintingRenderTexture* existing = RenderTextureOf(quad)) {
    _paintingCamera->targetTexture = nullptr;
    _paintingCamera->targetTexture = existing;
    SetState(true);
  } else {
    auto texture = std::make_unique<PaintingRenderTexture>();
    // A coefficient of 0.5 and a width of 1025 give 512.5, which rounds to the even 512.
    int w = RoundHalfEven(_scaleCoef * static_cast<float>(_size.width));
    int h = RoundHalfEven(_scaleCoef * static_cast<float>(_size.height));
    texture->pixels = engine::PixelBuffer(w, h);
    PaintingShapeMode mode = _paintingShapeController ? _paintingShapeController->_mode : PaintingShapeMode::None;
    texture->filter = PaintingShapeController::RenderTextureFilter(mode);
    _paintingCamera->targetTexture = texture.get();
    // The pool owns the texture and the camera keeps a plain pointer; moving the unique_ptr does
    // not move the texture, so that pointer stays good.
    _renderTexturesPool[quad] = std::move(texture);
    SetState(true);
    // Only a new texture is cleared; one from the pool keeps what the child painted on it earlier.
    ClearCamera();
  }
  ResetInner();
  SetBrushState(true);
}

// Makes the view cover exactly the quad, keeping the camera's own z. A quad scaled (-2, 3) gives a
// projection of -2 by 3 and a camera scale of (-1, 1, 1).
void PaintingCameraController::FitCameraTo(const PaintingQuad& quad) {
  const engine::Transform* q = quad.transform();
  Vec3 s = q->lossyScale();
  _paintingCamera->SetOrthographicProjection(s.x, s.y);
  engine::Transform* cam = _paintingCamera->transform();
  Vec3 qp = q->position();
  cam->SetPosition({qp.x, qp.y, cam->position().z});
  cam->SetLocalRotation(q->rotation());
  cam->SetLocalScale({Sign(s.x), Sign(s.y), 1});
}

void PaintingCameraController::SetState(bool active) {
  if (_paintingCamera) _paintingCamera->gameObject()->SetActive(active);
}

void PaintingCameraController::SetBrushState(bool shown) {
  if (_brush) _brush->gameObject()->SetActive(shown);
}

void PaintingCameraController::SetBrushSize(float size) {
  if (_brush) _brush->SetLocalScale({size, size, size});
}

void PaintingCameraController::ClearCamera() {
  if (!_paintingCamera) return;
  _paintingCamera->clearFlags = CameraClearFlags::SolidColor;
  _paintingCamera->backgroundColor = _backgroundColor;
  _paintingCamera->Render();
  // Left at SolidColor, the camera's next frame render would wipe the painting.
  _paintingCamera->clearFlags = CameraClearFlags::Nothing;
}

void PaintingCameraController::ResetInner() {
  if (_brush) _brush->SetLocalPosition(_brushResetPosition);
}

void PaintingCameraController::Reset() {
  bool wasActive = CameraActive();
  if (!wasActive) SetState(true);
  ResetInner();
  if (!wasActive) SetState(false);
}

// Textures already in the pool keep their size; new values count only for quads prepared
// afterwards.
void PaintingCameraController::Init(PaintingShapeController* part, TextureSize size, float scaleCoef) {
  _paintingShapeController = part;
  _size = size;
  _scaleCoef = scaleCoef;
}

void PaintingCameraController::Update() {
  if (!CameraActive()) return;
  // The player is a phone build (Android or iOS) here, and the mouse is finger 0.
  if (engine::Input::touchCount() == 0) return;
  engine::Touch t = engine::Input::GetTouch(0);
  Vec3 p{t.position.x, t.position.y, 0};
  switch (t.phase) {
    case engine::TouchPhase::Began: StartInput(p); break;
    case engine::TouchPhase::Moved:
    case engine::TouchPhase::Stationary: ProcessInput(p); break;
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Canceled: EndInput(p); break;
  }
}

// Each refusal leaves _dragingActive false, which makes ProcessInput and EndInput do nothing for
// the rest of that touch. A press alone stamps nothing; it only places the brush where the stroke
// will start.
void PaintingCameraController::StartInput(Vec3 screenPosition) {
  if (_popupManager && _popupManager->HasOpenPopup()) {
    _dragingActive = false;
    return;
  }
  engine::Camera* screen = ScreenCamera();
  if (!screen) {
    engine::Log::Error("PaintingCameraController: the scene has no main camera to map touches; no stroke");
    _dragingActive = false;
    return;
  }
  Vec3 world = screen->ScreenToWorldPoint({screenPosition.x, screenPosition.y, 0});
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(world, engine::Physics::kForward, hit)) {
    _dragingActive = false;
    return;
  }
  // Only the reported hit counts: if it lacks the figure tag, no stroke starts.
  _dragingActive = hit.gameObject()->CompareTag(FigureTag);
  if (!_dragingActive) return;
  if (_brush) _brush->SetPosition(Round({world.x, world.y, _brush->position().z}, kBrushPositionDecimals));
  if (_brushSprite) _brushSprite->SetEnabled(false);
  if (_soundManager) _soundManager->PlayLoop(kPencilSoundKey);
  OnStartInput.Invoke();
}

void PaintingCameraController::ProcessInput(Vec3 screenPosition) {
  if (!_dragingActive || !_brush) return;
  engine::Camera* screen = ScreenCamera();
  if (!screen) return;
  Vec3 target = screen->ScreenToWorldPoint({screenPosition.x, screenPosition.y, 0});
  // Sharing the brush's z keeps the whole stroke in one plane, so the distance to cover is only x
  // and y.
  target.z = _brush->position().z;
  Vec3 current = _brush->position();
  float zoom = ZoomFactor();
  // A zoom at or below 0 or a point off the map would never reach the target.
  if (!(zoom > 0) || !std::isfinite(zoom) || !Finite(target) || !Finite(current)) {
    engine::Log::Error("PaintingCameraController: zoom " + std::to_string(zoom) +
                       " or a stroke point is unusable; this step stamps nothing");
    return;
  }
  // The character's idle animation keeps moving the part while the child paints: place the view
  // where the part is now, so the stamps land on the texels under the finger.
  if (PaintingQuad* quad = _paintingQuad.get(); quad && _paintingCamera) FitCameraTo(*quad);
  // Zooming in brings the stamps closer together in the world: at zoom 2 they are half as far
  // apart as at zoom 1.
  const float step = BRUSH_HALF_SIZE / zoom;
  std::uniform_real_distribution<float> turn(-kBrushRotationRange, kBrushRotationRange);
  // The target itself is not stamped. With a step of 1 and a target 3.5 away, stamps land at 1, 2
  // and 3, and the brush waits at 3 for the next call to go on from there. A move shorter than a
  // step therefore leaves the brush in place, and slow movement adds up until a stamp is due.
  while (Differ(current, target)) {
    Vec3 next = MoveTowards(current, target, step);
    // The unrounded point is carried on, so rounding the brush's position does not build up along
    // the stroke.
    current = next;
    if (!Differ(next, target)) break;
    _brush->SetPosition(Round(next, kBrushPositionDecimals));
    if (_brushSprite) {
      _brushSprite->SetEnabled(true);
      _brushSprite->transform()->SetLocalRotation(engine::Quat::Euler(0, 0, turn(random_)));
    }
    // Rendered at once, since one call may need many stamps and the frame render would give only
    // one.
    if (_paintingCamera) _paintingCamera->Render();
    // Hidden again so that the frame render does not stamp the same spot twice.
    if (_brushSprite) _brushSprite->SetEnabled(false);
  }
}

void PaintingCameraController::EndInput(Vec3) {
  if (!_dragingActive) return;
  // The progress is left to the next render through AfterRender, not measured here.
  _readTexture = true;
  ResetInner();
  _dragingActive = false;
  if (_soundManager) _soundManager->Stop(kPencilSoundKey);
}

void PaintingCameraController::AfterRender() {
  if (!_readTexture) return;
  if (_paintingShapeController) _paintingShapeController->UpdateGameplayProgress();
  _readTexture = false;
  // The posted call may run after this object is destroyed; the expired token then stops it from
  // touching this.
  std::weak_ptr<void> life = LifeToken();
  engine::MainThreadDispatcher::Instance().Post([this, life] {
    if (!life.expired()) OnEndInput.Invoke();
  });
}

void PaintingCameraController::OnApplicationPause(bool paused) {
  // Acts on the return from a pause, not on entering it, and only while the painting camera is
  // active.
  if (!paused && CameraActive() && _soundManager) _soundManager->Stop(kPencilSoundKey);
}

}  // namespace GameMechanicsStorage::NewShapeColoring
