// The one painting camera of a colouring scene: turns finger strokes on the part being coloured
// into evenly spaced brush stamps in that part's render texture, and after a stroke has the part
// count its coverage and reports the stroke's end a frame later through the main-thread dispatcher.
#pragma once
#include <map>
#include <memory>
#include <random>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Vec3.h"
#include "game/painting/IPaintingPopups.h"
#include "game/painting/IPaintingSound.h"
#include "game/painting/PaintCamera.h"
#include "game/painting/PaintingRenderTexture.h"

class SceneCameras;

namespace engine {
class Camera;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace GameMechanicsStorage::NewShapeColoring {

class PaintingQuad;
class PaintingShapeController;

class PaintingCameraController : public engine::Component {
 public:
  static constexpr const char* FigureTag = "Player";
  static constexpr float BRUSH_HALF_SIZE = 0.08f;
  static constexpr const char* kPencilSoundKey = "s_Coloring.Pencil1";
  // Each stamp turns the brush by up to this many degrees either way.
  static constexpr float kBrushRotationRange = 20.0f;
  static constexpr int kBrushPositionDecimals = 2;
  static constexpr uint32_t kDefaultRandomSeed = 1;

  // Scene values.
  PaintCamera* _paintingCamera = nullptr;
  engine::Transform* _brush = nullptr;
  engine::SpriteRenderer* _brushSprite = nullptr;
  engine::Vec3 _brushResetPosition{5.53f, 1.36f, 0};

  void Inject(engine::di::Container& c) override;
  // What Inject resolves, for scenes and tests built without a container. Any may be null.
  void Construct(SceneCameras* sceneCameras, IPaintingSound* soundManager, IPaintingPopups* popupManager);

  PaintCamera* PaintingCamera() const { return _paintingCamera; }
  void SetPaintingCamera(PaintCamera* camera);
  bool DragingActive() const { return _dragingActive; }
  engine::SpriteRenderer* BrushSprite() const { return _brushSprite; }
  // The render texture of a quad prepared before, or null.
  PaintingRenderTexture* RenderTextureOf(const PaintingQuad* quad) const;

  void PrepeareForNewColoring(engine::Color backgroundColor, PaintingQuad* quad);
  void SetState(bool active);
  void SetBrushState(bool shown);
  void SetBrushSize(float size);
  void ClearCamera();
  void ResetInner();
  void Reset();
  void ForceCheckProgress() { _readTexture = true; }
  void Init(PaintingShapeController* part, TextureSize size, float scaleCoef);

  void StartInput(engine::Vec3 screenPosition);
  void ProcessInput(engine::Vec3 screenPosition);
  void EndInput(engine::Vec3 screenPosition);

  // The brush's turn per stamp comes from this generator; a fixed seed keeps runs reproducible.
  void SeedRandom(uint32_t seed) { random_.seed(seed); }

  engine::Event<> OnStartInput;
  engine::Event<> OnEndInput;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

 private:
  engine::Camera* ScreenCamera() const;
  float ZoomFactor() const;
  // The view and projection that put the quad's unit mesh on the whole target, as it is placed now.
  void FitCameraTo(const PaintingQuad& quad);
  void AfterRender();
  void SubscribePopups();
  void UnsubscribePopups();
  void SubscribeCamera();
  void UnsubscribeCamera();
  bool CameraActive() const;

  std::map<const PaintingQuad*, std::unique_ptr<PaintingRenderTexture>> _renderTexturesPool;
  PaintingShapeController* _paintingShapeController = nullptr;
  // The quad last prepared; the view follows it while a stroke goes on.
  engine::Ref<PaintingQuad> _paintingQuad;
  TextureSize _size;
  float _scaleCoef = 1;
  engine::Color _backgroundColor = engine::Color::White();
  bool _dragingActive = false;
  bool _readTexture = false;

  SceneCameras* _sceneCameras = nullptr;
  IPaintingSound* _soundManager = nullptr;
  IPaintingPopups* _popupManager = nullptr;

  std::mt19937 random_{kDefaultRandomSeed};
  engine::EventHandle popupHandle_ = 0;
  engine::Event<>* popupEvent_ = nullptr;
  engine::EventHandle renderHandle_ = 0;
  engine::Ref<PaintCamera> renderSource_;
};

}  // namespace GameMechanicsStorage::NewShapeColoring
