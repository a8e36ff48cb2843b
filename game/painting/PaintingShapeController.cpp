/*
 * Takes one part from blank to saved picture. Init builds the buffers and the coverage mask, and
 * StartGameplay hooks the camera; strokes then flow from the camera's render texture into two
 * copies, the colouring texture that the quad shows and the progress texture that is saved. Once
 * enough is covered and input rests, Finish takes in the last strokes and schedules Complete,
 * which saves and raises OnComplete. Awake has to find the mask before Init, since the sizes come
 * from it. LoadToTexture is the other way in and shows a stored picture in its finished look.
 */
#include "game/painting/PaintingShapeController.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "app/files/FileManager.h"
#include "app/scenes/SceneCameras.h"
#include "engine/core/BackgroundJobs.h"
#include "engine/core/CurrentWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "engine/input/Input.h"
#include "engine/paint/MaskComposite.h"
#include "engine/paint/MostUsedColor.h"
#include "engine/paint/ReadBack.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Png.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/painting/PaintCamera.h"
#include "game/painting/PaintingCameraController.h"
#include "game/painting/PaintingQuad.h"
#include "game/painting/PaintingSave.h"
#include "game/painting/SavedPictures.h"

namespace GameMechanicsStorage::NewShapeColoring {

namespace {
using Common::Utils::FileManager;
using engine::Color;
using engine::Color32;
using engine::PixelBuffer;

constexpr const char* kLogTag = "PaintingShapeController";

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int RoundHalfEven(float v) { return static_cast<int>(std::nearbyint(static_cast<double>(v))); }

void SetSpriteAlpha(engine::SpriteRenderer* s, float alpha) {
  if (s) s->color.a = alpha;
}

// Linear fade of a sprite's alpha; a time of 0 or less sets it at once.
void FadeSprite(engine::SpriteRenderer* s, float alpha, float time) {
  if (!s) return;
  if (time <= 0) {
    s->color.a = alpha;
    return;
  }
  engine::tween::Fade([s] { return s->color; }, [s](Color c) { s->color = c; }, alpha, time)
      .SetEase(engine::tween::Ease::Linear)
      .SetTarget(s);
}

void CopyRect(const PixelBuffer& from, PixelBuffer& to, engine::IntRect rect) {
  // Clipped to both buffers, so each row copy stays inside them. The rectangle lies at the same
  // place in source and target.
  rect = engine::IntRect::Intersect(rect, engine::IntRect::Intersect(from.bounds(), to.bounds()));
  for (int y = rect.y; y < rect.yMax(); ++y)
    std::memcpy(to.row(y) + static_cast<size_t>(rect.x) * engine::kBytesPerPixel,
                from.row(y) + static_cast<size_t>(rect.x) * engine::kBytesPerPixel,
                static_cast<size_t>(rect.width) * engine::kBytesPerPixel);
}
}  // namespace

const std::vector<std::pair<PaintingShapeMode, const char*>> PaintingShapeController::_shaderKeywords = {
    {PaintingShapeMode::TextureToTexture, TEXTURE_TO_TEXTURE_KEYWORD_NAME},
    {PaintingShapeMode::TextureToAlpha, TEXTURE_TO_ALPHA_KEYWORD_NAME},
    {PaintingShapeMode::AlphaToTexture, ALPHA_TO_TEXTURE_KEYWORD_NAME},
    {PaintingShapeMode::OnlyTexture, ONLY_TEXTURE_KEYWORD_NAME},
    {PaintingShapeMode::OnlyColor, ONLY_COLOR_KEYWORD_NAME},
    {PaintingShapeMode::ColorAndTexture, MIXED_KEYWORD_NAME},
};

engine::FilterMode PaintingShapeController::RenderTextureFilter(PaintingShapeMode mode) {
  switch (mode) {
    case PaintingShapeMode::OnlyColor:
    case PaintingShapeMode::OnlyTexture:
    case PaintingShapeMode::AlphaToTexture:
    case PaintingShapeMode::TextureToAlpha: return engine::FilterMode::Trilinear;
    default: return engine::FilterMode::Point;
  }
}

engine::FilterMode PaintingShapeController::ProgressTextureFilter(PaintingShapeMode mode) {
  // Not the same split as RenderTextureFilter: TextureToTexture is Point there but Trilinear here.
  return mode == PaintingShapeMode::ColorAndTexture ? engine::FilterMode::Point : engine::FilterMode::Trilinear;
}

bool PaintingShapeController::OnlyTextureMode() const {
  return _mode == PaintingShapeMode::OnlyTexture || _mode == PaintingShapeMode::AlphaToTexture ||
         _mode == PaintingShapeMode::TextureToAlpha;
}

void PaintingShapeController::Inject(engine::di::Container& c) {
  // The popup service may come back null; InputHeld then goes by touches and the mouse alone.
  Construct(c.TryResolve<SceneCameras>(), c.TryResolve<IPaintingPopups>());
}

void PaintingShapeController::Construct(SceneCameras* sceneCameras, IPaintingPopups* popupManager) {
  _sceneCameras = sceneCameras;
  _popupManager = popupManager;
}

void PaintingShapeController::Awake() {
  if (!_paintingMesh) _paintingMesh = gameObject()->GetComponentInChildren<PaintingQuad>(true);
  if (!_boxCollider) _boxCollider = gameObject()->GetComponent<engine::BoxCollider>();
  SetSpriteAlpha(_backgroundSprite, 1);
  // Stays off until StartGameplay, so a part that waits its turn has no active collider.
  if (_boxCollider) _boxCollider->SetEnabled(false);
  _mask = _paintingMesh ? _paintingMesh->material.GetTexture(MASK_TEXTURE_PROPERTY_NAME) : nullptr;
  if (!_mask || _mask->empty()) {
    engine::Log::Error(std::string(kLogTag) + ": part '" + gameObject()->name() +
                       "' has no quad or no \"_MaskTex\"; it can't be coloured");
    // An empty mask becomes a null one here, so the later steps need to test only the pointer.
    _mask.reset();
    return;
  }
  _size = {_mask->width(), _mask->height()};
  // A mask 101 texels wide with a coefficient of 0.5 gives 50.5, which rounds to 50.
  _sizeScaled = {RoundHalfEven(static_cast<float>(_size.width) * _scaleCoef),
                 RoundHalfEven(static_cast<float>(_size.height) * _scaleCoef)};
}

void PaintingShapeController::Start() {
  if (_autoLoadAtStart) {
    for (auto* s : _outlineSprites) SetSpriteAlpha(s, 0);
    for (auto* s : _lineArtSprites) SetSpriteAlpha(s, 1);
    LoadToTexture();
  } else {
    for (auto* s : _outlineSprites) SetSpriteAlpha(s, kOutlineColoringAlpha);
    for (auto* s : _lineArtSprites) SetSpriteAlpha(s, 0);
  }
}

void PaintingShapeController::Init(PaintingCameraController* camera) {
  // Binding again drops the earlier subscription first; otherwise one stroke's end could call
  // CheckComplete twice.
  if (_paintingCameraController && _endInputHandle) _paintingCameraController->OnEndInput.Remove(_endInputHandle);
  _paintingCameraController = camera;
  _cameraRef = camera;
  _endInputHandle = 0;
  if (camera) _endInputHandle = camera->OnEndInput.Add([this] { CheckComplete(); }, this);
  _textureColor32 = Color32::From(_textureColor);
  if (camera) camera->Init(this, _size, _scaleCoef);
  // A part without a mask is still bound to the camera but gets no buffers, and so
  // CopyRenderTexture and UpdateGameplayProgress return early for it.
  if (!_mask) return;

  _coloringTexture = std::make_shared<PixelBuffer>(_sizeScaled.width, _sizeScaled.height);
  _coloringTexture->Fill(Color32::From(_notPaintedColor));
  _progressTexture = PixelBuffer(_sizeScaled.width, _sizeScaled.height, engine::PixelFormat::ARGB32);
  // The new progress buffer is blank, so the next check must read the whole target and not just
  // its changed area.
  _progressSource = nullptr;
  SetupMaterial();

  if (_progressCheck.empty()) {
    // Sampled at the textures' own size, so a scaled part never reads past its mask.
    _progressCheck = engine::CoverageMask::Build(*_mask, _sizeScaled.width, _sizeScaled.height);
    _totalPixelsCount = _sizeScaled.width * _sizeScaled.height;
    // Only texels that the mask lets the child paint form the divisor. In a 100x100 part with
    // 4,000 paintable texels the total is 10,000, yet 3,200 counted ones already make a progress
    // of 0.8.
    _checkPixelsCount = static_cast<float>(_progressCheck.paintable());
  }
}

void PaintingShapeController::SetupMaterial() {
  if (!_paintingMesh) return;
  PaintingMaterial& m = _paintingMesh->material;
  m.SetColor(COLOR_CAMERA_PROPERTY_NAME, _notPaintedColor);
  m.SetColor(COLOR_DEFAULT_PROPERTY_NAME, _notPaintedColor);
  m.SetColor(COLOR_TEXTURE_PROPERTY_NAME, _textureColor);
  // Every keyword in the table is set one way or the other, so one left enabled on the material by
  // another mode can't stay on beside the current one.
  for (const auto& [mode, keyword] : _shaderKeywords) {
    if (mode == _mode) {
      m.EnableKeyword(keyword);
      engine::Log::Info(std::string(kLogTag) + ": part '" + gameObject()->name() + "' paints with shader keyword " +
                        keyword);
    } else {
      m.DisableKeyword(keyword);
    }
  }
  // The quad draws from this buffer from now on. CopyRenderTexture writes into the same buffer, so
  // it only has to mark the changed area dirty.
  m.SetMainTexture(_coloringTexture);
  if (_coloringTexture) _paintingMesh->MarkTextureDirty(_coloringTexture->bounds());
}

void PaintingShapeController::StartGameplay() {
  if (!_paintingCameraController || !_paintingMesh) {
    engine::Log::Error(std::string(kLogTag) + ": '" + gameObject()->name() +
                       "' started before Init bound a painting camera; nothing will paint");
    return;
  }
  _paintingCameraController->PrepeareForNewColoring(_notPaintedColor, _paintingMesh);
  _paintingMesh->sortingOrder = kColoringSortingOrder;
  // The shift is relative, and SetSortingOrder takes it back: with an offset of 0.5, an outline at
  // z 1 goes to 1.5 here and returns to 1 there. Calling one of them twice without the other lets
  // the outlines drift.
  MoveOutlines(_zOffsetStartColoringForOutlineSprites);

  if (PaintCamera* cam = _paintingCameraController->PaintingCamera()) {
    // Cleared first, so the camera doesn't go on running a command that another part added. The
    // new command may outlive this part as well, hence the life token that it checks before
    // touching this.
    cam->RemoveAllCommandBuffers();
    std::weak_ptr<void> life = LifeToken();
    cam->AddCommandBuffer(kCommandBufferName, [this, life] {
      if (!life.expired()) CopyRenderTexture(false);
    });
  }
  // A whole copy makes the quad match the render texture from the start; the camera's command then
  // carries over only what changed.
  CopyRenderTexture(true);

  if (_boxCollider) _boxCollider->SetEnabled(true);
  FadeSprite(_backgroundSprite, 1, kFadeTime);
  for (auto* s : _outlineSprites) FadeSprite(s, kOutlineColoringAlpha, kFadeTime);
  for (auto* s : _detailSprites) FadeSprite(s, 1, kFadeTime);
  if (_checkProgressPeriod > 0) _periodicCheck = StartCoroutine(PeriodicCheck(_checkProgressPeriod));
}

void PaintingShapeController::CopyRenderTexture(bool whole) {
  if (!_paintingCameraController || !_coloringTexture) return;
  PaintingRenderTexture* rt = _paintingCameraController->RenderTextureOf(_paintingMesh);
  if (!rt || !rt->pixels.SameSize(*_coloringTexture)) return;
  engine::IntRect rect = whole ? rt->pixels.bounds() : rt->dirty;
  // Cleared for a whole copy too, since that covers the pending area. The size check comes before
  // this line, so a mismatched texture keeps its dirty area.
  rt->dirty = {};
  if (rect.empty()) return;
  CopyRect(rt->pixels, *_coloringTexture, rect);
  _paintingMesh->MarkTextureDirty(rect);
}

void PaintingShapeController::UpdateGameplayProgress() {
  if (!_paintingCameraController || _progressCheck.empty()) return;
  PaintCamera* cam = _paintingCameraController->PaintingCamera();
  if (!cam || !cam->targetTexture) return;
  PaintingRenderTexture& target = *cam->targetTexture;
  // Only what changed since the last check is read and counted: the flags already hold the rest.
  // A progress buffer that has not yet seen this target (new, or the camera's target changed) is
  // read whole, so the saved picture never holds texels that were never read.
  engine::IntRect rect = target.TakeProgressDirty();
  if (_progressSource != &target || !_progressTexture.SameSize(target.pixels)) rect = target.pixels.bounds();
  if (rect.empty()) return;
  if (!engine::ReadBack(target.pixels, _progressTexture, rect)) return;
  _progressSource = &target;
  int counted = _progressCheck.CountPaintedIn(target.pixels, rect, engine::PaintedTestFor(_mode),
                                              Color32::From(_notPaintedColor), static_cast<int>(COLOR_DELTA_32));
  // A running sum: it holds only as long as a texel is reported once, or overlapping strokes would
  // push the progress past 1.
  _countedPixels += counted;
  // A mask with no paintable texel leaves the progress at 0 and avoids a division by zero.
  if (_checkPixelsCount > 0) _currentProgress = static_cast<float>(_countedPixels) / _checkPixelsCount;
}

void PaintingShapeController::CheckComplete() {
  // The comparison is strict: with the default of 0.8 and 4,000 paintable texels, 3,200 counted do
  // not start the timeout and 3,201 do. The flag is never cleared, so a part starts its idle
  // timeout at most once, and it does so at the end of a stroke, when the camera raises
  // OnEndInput.
  if (_currentProgress > _winTimeoutStartPercent && _autoCompletion && !_idleTimeoutStarted) {
    _idleTimeoutStarted = true;
    _idleTimeout = StartCoroutine(IdleTimeout());
  }
}

// Touches in their ended or cancelled phase don't count as held. An open popup does, so the part
// can't finish behind it.
bool PaintingShapeController::InputHeld() const {
  for (const engine::Touch& t : engine::Input::touches())
    if (t.phase == engine::TouchPhase::Began || t.phase == engine::TouchPhase::Moved ||
        t.phase == engine::TouchPhase::Stationary)
      return true;
  if (engine::Input::GetMouseButton(0)) return true;
  return _popupManager && _popupManager->HasOpenPopup();
}

engine::Coroutine PaintingShapeController::IdleTimeout() {
  // Raised before the wait, while the child can still go on painting; it announces that the part
  // is nearly done, not that it has finished.
  OnPreComplete.Invoke();
  float idle = 0;
  while (idle < _winTimeout) {
    co_await engine::WaitForEndOfFrame{};
    idle += engine::CurrentWorld::clock().deltaTime();
    // Reset after the frame's time is added, so a frame with input ends at exactly 0. With a
    // timeout of 2.5 seconds, a touch after 2.4 seconds of rest means waiting the full 2.5 again.
    if (InputHeld()) idle = 0;
  }
  // With the threshold at 0, IsComplete is true whatever the progress. The drag that may still be
  // going on is then waited out, so that its stroke is not cut off.
  _winFillingPercent = 0;
  _autoCompletion = false;
  while (_paintingCameraController && _paintingCameraController->DragingActive()) co_await engine::NextFrame{};
  // Must stay the last step: Finish stops this very coroutine through its stored id.
  Finish();
}

engine::Coroutine PaintingShapeController::PeriodicCheck(float period) {
  // Has no end of its own; Finish stops it through the stored id.
  while (true) {
    co_await engine::WaitForSeconds{period};
    ForceCheckProgress();
  }
}

engine::Coroutine PaintingShapeController::CompleteAfter(float delay) {
  co_await engine::WaitForSeconds{delay};
  Complete();
}

void PaintingShapeController::ForceFinish() { Finish(); }

void PaintingShapeController::Finish() {
  // ForceFinish and the idle timeout can both lead here, and the flag is never cleared, so only
  // the first call does the work. A second one would start another CompleteAfter, and with it
  // another save and another OnComplete.
  if (_finishing) return;
  _finishing = true;
  if (_periodicCheck) StopCoroutine(_periodicCheck);
  _periodicCheck = 0;
  if (_boxCollider) _boxCollider->SetEnabled(false);
  // A stroke that ended this frame may not have been read back before the camera goes off; the
  // saved picture must hold it.
  UpdateGameplayProgress();
  if (_paintingCameraController) {
    _paintingCameraController->SetState(false);
    if (_endInputHandle) _paintingCameraController->OnEndInput.Remove(_endInputHandle);
    // Zero tells Init and OnDestroy that there is no subscription left to remove.
    _endInputHandle = 0;
  }
  if (_idleTimeout) StopCoroutine(_idleTimeout);
  for (auto* s : _outlineSprites) FadeSprite(s, 0, kFadeTime);
  for (auto* s : _lineArtSprites) FadeSprite(s, 1, kFadeTime);
  // The quad shows every stroke before the gaps take their colour from it: what the render
  // texture changed since its last copy, so the first finish frame isn't a whole composite.
  CopyRenderTexture(false);
  if (_coloringTexture) FillGapsWithMostUsedColor(*_coloringTexture);
  if (_paintingMesh) {
    // The tween captures the quad and not this, so its steps touch no member of the part.
    PaintingQuad* quad = _paintingMesh;
    if (_completeFxDelay > 0) {
      engine::tween::Value(0, 1, _completeFxDelay, [quad](float v) {
        quad->material.SetFloat(FORCE_CLAMP_VALUE_PROPERTY_NAME, v);
      }).SetTarget(quad);
    } else {
      quad->material.SetFloat(FORCE_CLAMP_VALUE_PROPERTY_NAME, 1);
    }
  }
  // Waits as long as the clamp ramp lasts, so the finished look is in place when the part saves
  // and reports completion.
  StartCoroutine(CompleteAfter(_completeFxDelay));
}

// The colour goes to the material and the painting's texels stay untouched. The saved picture
// therefore doesn't contain the fill, which is why LoadToTexture works it out again.
void PaintingShapeController::FillGapsWithMostUsedColor(const PixelBuffer& painting) {
  if (!_paintingMesh || !_mask) return;
  // Painting and mask are compared texel by texel and need equal sizes. At a scale of 0.5, a
  // 200x200 mask is brought down to the painting's 100x100.
  const PixelBuffer mask =
      painting.SameSize(*_mask) ? *_mask : engine::ResampleNearest(*_mask, painting.width(), painting.height());
  // Nothing painted: the part has no colour of its own, so its gaps stay as they are.
  if (auto colour = engine::MostUsedColor(painting, mask, Color32::From(_notPaintedColor)))
    _paintingMesh->material.SetColor(COLOR_FILL_PROPERTY_NAME, colour->ToColor());
}

void PaintingShapeController::Complete() {
  // Has to come before the buffers are emptied, because it copies the progress texture. If it
  // starts no job and no earlier save is pending, OnComplete is raised within this call.
  Save();
  // The read-back buffers only serve the progress count and the save; a finished part keeps what it shows.
  _progressTexture = PixelBuffer();
  // The empty mask also makes any later UpdateGameplayProgress return at once, so the emptied
  // progress buffer isn't filled again.
  _progressCheck = engine::CoverageMask();
  // What listens (the interaction scene) reads the saved picture, so the part completes once it is written.
  if (_savesInFlight > 0) _completeWhenSaved = true;
  else OnComplete.Invoke();
}

void PaintingShapeController::Save() {
  // A part without a path is simply not saved and still completes; the cases below that also write
  // nothing log an error.
  if (_savePath.empty()) return;
  if (_progressTexture.empty()) {
    engine::Log::Error(std::string(kLogTag) + ": '" + gameObject()->name() + "' has no picture to save at " +
                       _savePath);
    return;
  }
  const std::string full = FileManager::GetFileFullPath(_savePath);
  if (full.empty()) {
    engine::Log::Error(std::string(kLogTag) + ": '" + gameObject()->name() + "' cannot be saved at " + _savePath +
                       "; nothing written");
    return;
  }
  // The job owns its copy and its path: the file is written even if the part is gone by then.
  auto save = std::make_shared<const PaintingSave>(PaintingSave{_progressTexture, full, gameObject()->name()});
  // Raised before the job is handed over, so the save is already counted however soon the worker
  // reports back.
  ++_savesInFlight;
  std::weak_ptr<void> life = LifeToken();
  engine::BackgroundJobs::Current().Run([save, life, this] {
    save->Write();
    // The result goes back through the main thread, where the counter and OnComplete are used
    // without a lock. The life token is tested there, just before the call, as the part may have
    // been destroyed during the write. A failed write is reported in the same way, so completion
    // doesn't hang on it.
    engine::MainThreadDispatcher::Instance().Post([life, this] {
      if (!life.expired()) SaveWritten();
    });
  });
}

void PaintingShapeController::SaveWritten() {
  if (_savesInFlight > 0) --_savesInFlight;
  // With two saves under way the first report leaves the count at 1 and returns; the second brings
  // it to 0 and lets the completion through.
  if (_savesInFlight > 0 || !_completeWhenSaved) return;
  // Cleared before the event, so a listener that saves again doesn't cause a second OnComplete
  // when that save is written.
  _completeWhenSaved = false;
  OnComplete.Invoke();
}

// Tries the picture decoded ahead, then the file itself. A missing, unreadable or wrongly sized
// file gives the default texture, which may be null; LoadToTexture then changes nothing.
std::shared_ptr<engine::Texture> PaintingShapeController::Load(int width, int height) {
  if (_savePath.empty() || !FileManager::IsFileExists(_savePath)) return _defaultTexture;
  if (auto ahead = SavedPictures::Take(_savePath, width, height)) return ahead;
  std::vector<uint8_t> bytes = FileManager::LoadBytes(_savePath);
  int w = 0, h = 0;
  if (!engine::Png::ReadSize(bytes.data(), bytes.size(), w, h)) {
    engine::Log::Error(std::string(kLogTag) + ": " + _savePath + " is not a PNG; showing the default");
    return _defaultTexture;
  }
  // Checked before decoding: a small file can claim a huge picture, and any other size is not this part's.
  if (w != width || h != height) {
    engine::Log::Error(std::string(kLogTag) + ": " + _savePath + " is " + std::to_string(w) + "x" + std::to_string(h) +
                       " px, expected " + std::to_string(width) + "x" + std::to_string(height) +
                       "; showing the default");
    return _defaultTexture;
  }
  auto texture = engine::Texture::Create(std::max(width, 1), std::max(height, 1));
  if (!engine::Png::DecodeInto(*texture, bytes.data(), bytes.size())) {
    engine::Log::Error(std::string(kLogTag) + ": " + _savePath + " does not decode; showing the default");
    return _defaultTexture;
  }
  return texture;
}

void PaintingShapeController::LoadToTexture() {
  if (!_mask) return;
  std::shared_ptr<engine::Texture> loaded = Load(_sizeScaled.width, _sizeScaled.height);
  if (!loaded) return;
  PixelBuffer picture =
      PixelBuffer::FromRGBA(loaded->width(), loaded->height(), reinterpret_cast<const uint8_t*>(loaded->pixels()),
                            static_cast<size_t>(loaded->width()) * sizeof(Color32));
  if (picture.empty()) return;
  // Load accepts a file only at the scaled size, so it is the default texture that may need
  // resampling. Nearest sampling takes over existing colours and mixes no new ones.
  if (picture.width() != _sizeScaled.width || picture.height() != _sizeScaled.height)
    picture = engine::ResampleNearest(picture, _sizeScaled.width, _sizeScaled.height);
  _coloringTexture = std::make_shared<PixelBuffer>(std::move(picture));
  _progressTexture = PixelBuffer(_sizeScaled.width, _sizeScaled.height, engine::PixelFormat::ARGB32);
  _progressSource = nullptr;
  // Has to follow the replacement of _coloringTexture, since it hands that buffer to the quad.
  SetupMaterial();
  // The saved picture is what the child painted; it shows with the finished look.
  FillGapsWithMostUsedColor(*_coloringTexture);
  if (_paintingMesh) _paintingMesh->material.SetFloat(FORCE_CLAMP_VALUE_PROPERTY_NAME, 1);
  SetSpriteAlpha(_backgroundSprite, 1);
}

void PaintingShapeController::Prepeare() {
  // The counterpart of the fades in StartGameplay, which bring the same three groups of sprites
  // back when the part's turn comes.
  FadeSprite(_backgroundSprite, 0, kFadeTime);
  for (auto* s : _outlineSprites) FadeSprite(s, 0, kFadeTime);
  for (auto* s : _detailSprites) FadeSprite(s, 0, kFadeTime);
}

void PaintingShapeController::MoveOutlines(float dz) {
  for (auto* s : _outlineSprites) {
    if (!s) continue;
    engine::Transform* t = s->transform();
    engine::Vec3 p = t->position();
    t->SetPosition({p.x, p.y, p.z + dz});
  }
}

void PaintingShapeController::SetSortingOrder(int layer) {
  if (_paintingMesh) _paintingMesh->sortingOrder = layer;
  MoveOutlines(-_zOffsetStartColoringForOutlineSprites);
}

std::optional<engine::tween::Tween> PaintingShapeController::SetAlpha(float value, float time) {
  // The limit is the smallest positive float, so in effect a time of zero or less sets the value
  // at once and returns no tween; any longer time gives one that the caller can chain on.
  if (time <= std::numeric_limits<float>::denorm_min()) {
    if (_paintingMesh) _paintingMesh->material.SetFloat(FORCE_ALPHA_VALUE_PROPERTY_NAME, value);
    return std::nullopt;
  }
  return ChangeAlpha(value, time);
}

engine::tween::Tween PaintingShapeController::ChangeAlpha(float value, float time) {
  if (!_paintingMesh) return {};
  PaintingQuad* quad = _paintingMesh;
  // The 1 is the fallback start value for a material on which the property has not been set, so
  // such a quad fades from opaque.
  return engine::tween::To([quad] { return quad->material.GetFloat(FORCE_ALPHA_VALUE_PROPERTY_NAME, 1.0f); },
                           [quad](float v) { quad->material.SetFloat(FORCE_ALPHA_VALUE_PROPERTY_NAME, v); }, value,
                           time)
      .SetTarget(quad);
}

void PaintingShapeController::HideBackground() { FadeSprite(_backgroundSprite, 0, kFadeTime); }

void PaintingShapeController::ShowTutorial() {
  // Keeps CheckComplete from starting the idle timeout, which leaves the finish to ForceFinish.
  // Update meanwhile switches the collider off once the part is filled. A timeout that is already
  // running is not stopped by this.
  _autoCompletion = false;
  _tutorial = true;
}

void PaintingShapeController::Update() {
  if (_tutorial && IsComplete() && _boxCollider) _boxCollider->SetEnabled(false);
}

void PaintingShapeController::ForceCheckProgress() {
  if (_paintingCameraController) _paintingCameraController->ForceCheckProgress();
}

void PaintingShapeController::FixSize() {
  if (!_mask || !_paintingMesh) return;
  engine::Transform* parent = _paintingMesh->transform()->parent();
  engine::SpriteRenderer* sprite = parent ? parent->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
  if (!sprite || !sprite->sprite) {
    engine::Log::Warning(std::string(kLogTag) + ": FixSize needs a sprite on the quad's parent");
    return;
  }
  const float w = static_cast<float>(_mask->width()), h = static_cast<float>(_mask->height());
  engine::Rect r = sprite->sprite->rect();
  const float px = sprite->sprite->pivot().x * r.width, py = sprite->sprite->pivot().y * r.height;
  // Lines the quad up with the parent sprite's lower left corner. For a 200x100 mask the scale is
  // 2 by 1; on a sprite of the same size, a pivot at the corner puts the quad at (1, 0.5) and a
  // centred pivot puts it at (0, 0).
  _paintingMesh->transform()->SetLocalPosition(
      {w / kPixelsPerUnit * 0.5f - px / kPixelsPerUnit, h / kPixelsPerUnit * 0.5f - py / kPixelsPerUnit, 0});
  _paintingMesh->transform()->SetLocalScale({w / kPixelsPerUnit, h / kPixelsPerUnit, 1});
}

void PaintingShapeController::OnDestroy() {
  // The handle is 0 if Finish has already unsubscribed, so nothing is removed twice.
  if (PaintingCameraController* camera = _cameraRef.get(); camera && _endInputHandle)
    camera->OnEndInput.Remove(_endInputHandle);
  _endInputHandle = 0;
}

}  // namespace GameMechanicsStorage::NewShapeColoring
