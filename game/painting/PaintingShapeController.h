// One paintable part of a character or item: a quad whose mask says where the child may paint.
// It owns the part's colouring and progress textures and its coverage count, finishes by itself
// once mostly coloured and left alone, and saves the painting as a PNG under the app cache.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/paint/CoverageMask.h"
#include "engine/paint/PixelBuffer.h"
#include "engine/render/Texture.h"
#include "engine/tween/Tween.h"
#include "game/painting/IPaintingPopups.h"
#include "game/painting/PaintingRenderTexture.h"
#include "game/painting/PaintingShapeMode.h"

class SceneCameras;

namespace engine {
class BoxCollider;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace GameMechanicsStorage::NewShapeColoring {

class PaintingCameraController;
class PaintingQuad;

class PaintingShapeController : public engine::Component {
 public:
  static constexpr float COLOR_DELTA_32 = 50;
  static constexpr const char* MASK_TEXTURE_PROPERTY_NAME = "_MaskTex";
  static constexpr const char* COLOR_CAMERA_PROPERTY_NAME = "_ColorCamera";
  static constexpr const char* COLOR_DEFAULT_PROPERTY_NAME = "_ColorDefault";
  static constexpr const char* COLOR_TEXTURE_PROPERTY_NAME = "_ColorTex";
  static constexpr const char* FORCE_ALPHA_VALUE_PROPERTY_NAME = "_ForceAlphaValue";
  static constexpr const char* FORCE_CLAMP_VALUE_PROPERTY_NAME = "_ForceClampValue";
  // The part's most used colour, which its unpainted texels take as it finishes.
  static constexpr const char* COLOR_FILL_PROPERTY_NAME = "_ColorFill";
  static constexpr const char* ONLY_COLOR_KEYWORD_NAME = "ONLY_COLOR";
  static constexpr const char* ONLY_TEXTURE_KEYWORD_NAME = "ONLY_TEXTURE";
  static constexpr const char* ALPHA_TO_TEXTURE_KEYWORD_NAME = "ALPHA_TO_TEXTURE";
  static constexpr const char* TEXTURE_TO_ALPHA_KEYWORD_NAME = "TEXTURE_TO_ALPHA";
  static constexpr const char* TEXTURE_TO_TEXTURE_KEYWORD_NAME = "TEXTURE_TO_TEXTURE";
  static constexpr const char* MIXED_KEYWORD_NAME = "MIXED";
  static constexpr const char* kCommandBufferName = "Coloring";
  static constexpr float kFadeTime = 0.25f;
  static constexpr float kOutlineColoringAlpha = 0.5f;
  static constexpr int kColoringSortingOrder = 2;
  static constexpr float kPixelsPerUnit = 100.0f;

  // Keyword of each mode, in the order the material is walked.
  static const std::vector<std::pair<PaintingShapeMode, const char*>> _shaderKeywords;
  static engine::FilterMode RenderTextureFilter(PaintingShapeMode mode);
  static engine::FilterMode ProgressTextureFilter(PaintingShapeMode mode);

  // Scene values.
  PaintingQuad* _paintingMesh = nullptr;
  float _forcedZoom = -1;
  float _brushScale = -1;
  float _scaleCoef = 1;
  float _zOffsetStartColoringForOutlineSprites = 0;
  std::vector<engine::SpriteRenderer*> _outlineSprites;
  // The part's line art in the finished picture: hidden while it is coloured, shown once it is
  // finished or loaded, so a finished character keeps its lines after the outlines fade.
  std::vector<engine::SpriteRenderer*> _lineArtSprites;
  // Images that sit on the part (a face, spots): hidden while it waits its turn, shown with it.
  std::vector<engine::SpriteRenderer*> _detailSprites;
  engine::SpriteRenderer* _backgroundSprite = nullptr;
  engine::BoxCollider* _boxCollider = nullptr;
  engine::Color _notPaintedColor{1, 1, 1, 0.01f};
  engine::Color _textureColor{1, 0, 1, 1};
  engine::Color32 _textureColor32;
  float _winFillingPercent = 0.95f;
  bool _autoCompletion = true;
  float _checkProgressPeriod = 0;
  float _winTimeoutStartPercent = 0.8f;
  float _winTimeout = 2.5f;
  float _completeFxDelay = 0;
  std::string _savePath;
  std::shared_ptr<engine::Texture> _defaultTexture;
  bool _autoLoadAtStart = false;
  std::vector<engine::Transform*> _points;
  PaintingShapeMode _mode = PaintingShapeMode::OnlyColor;
  bool _trickAnimation = false;

  void Inject(engine::di::Container& c) override;
  void Construct(SceneCameras* sceneCameras, IPaintingPopups* popupManager);

  virtual void Init(PaintingCameraController* camera);
  virtual void StartGameplay();
  virtual void ForceFinish();
  // Saves, then raises OnComplete once the picture is on disk (a frame later on a stepped clock).
  virtual void Complete();
  // Hands a copy of the picture to a worker, which encodes it and replaces the file.
  virtual void Save();
  virtual std::shared_ptr<engine::Texture> Load(int width, int height);
  virtual void LoadToTexture();
  void Start() override;  // the first-update step

  void Prepeare();
  void SetSortingOrder(int layer);
  std::optional<engine::tween::Tween> SetAlpha(float value, float time);
  engine::tween::Tween ChangeAlpha(float value, float time);
  void HideBackground();
  void ShowTutorial();
  void ForceCheckProgress();
  void UpdateGameplayProgress();
  void PostRender() { UpdateGameplayProgress(); }
  void CheckComplete();
  void FixSize();

  void SetAutoLoadAtStart(bool value) { _autoLoadAtStart = value; }
  PaintingQuad* PaintingMesh() const { return _paintingMesh; }
  float ForcedZoom() const { return _forcedZoom; }
  float BrushScale() const { return _brushScale; }
  const std::vector<engine::Transform*>& TutorialPoints() const { return _points; }
  bool TrickAnimation() const { return _trickAnimation; }
  float CurrentProgress() const { return _currentProgress; }
  bool IsComplete() const { return _currentProgress >= _winFillingPercent; }
  bool OnlyTextureMode() const;
  bool OnlyColorMode() const { return _mode == PaintingShapeMode::OnlyColor; }

  TextureSize Size() const { return _size; }
  TextureSize SizeScaled() const { return _sizeScaled; }
  const std::shared_ptr<engine::PixelBuffer>& ColoringTexture() const { return _coloringTexture; }
  const engine::PixelBuffer& ProgressTexture() const { return _progressTexture; }
  const engine::CoverageMask& ProgressCheck() const { return _progressCheck; }
  float CheckPixelsCount() const { return _checkPixelsCount; }
  int TotalPixelsCount() const { return _totalPixelsCount; }
  bool IdleTimeoutStarted() const { return _idleTimeoutStarted; }

  engine::Event<> OnPreComplete;
  engine::Event<> OnComplete;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void SetupMaterial();
  void FillGapsWithMostUsedColor(const engine::PixelBuffer& painting);
  void CopyRenderTexture(bool whole);
  // A save handed to the worker is on disk; the last one lets a waiting completion through.
  void SaveWritten();
  void Finish();
  bool InputHeld() const;
  engine::Coroutine IdleTimeout();
  engine::Coroutine PeriodicCheck(float period);
  engine::Coroutine CompleteAfter(float delay);
  void MoveOutlines(float dz);

  TextureSize _size;
  TextureSize _sizeScaled;
  std::shared_ptr<engine::PixelBuffer> _mask;
  std::shared_ptr<engine::PixelBuffer> _coloringTexture;
  engine::PixelBuffer _progressTexture;
  // The render texture `_progressTexture` was last read from; null until it has been read whole.
  const PaintingRenderTexture* _progressSource = nullptr;
  engine::CoverageMask _progressCheck;
  float _checkPixelsCount = 0;
  int _totalPixelsCount = 0;
  int _countedPixels = 0;  // counted as an integer so full coverage is exactly 1
  float _currentProgress = 0;
  PaintingCameraController* _paintingCameraController = nullptr;
  engine::Ref<PaintingCameraController> _cameraRef;
  engine::EventHandle _endInputHandle = 0;
  bool _idleTimeoutStarted = false;  // the handle of the idle timeout is kept for good
  engine::CoroutineId _idleTimeout = 0;
  engine::CoroutineId _periodicCheck = 0;
  bool _finishing = false;
  int _savesInFlight = 0;
  bool _completeWhenSaved = false;
  bool _tutorial = false;
  SceneCameras* _sceneCameras = nullptr;
  IPaintingPopups* _popupManager = nullptr;
};

}  // namespace GameMechanicsStorage::NewShapeColoring
