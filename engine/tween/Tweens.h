// Making tweens and controlling them by id or target. Every tween runs in the current world and
// moves once per frame; a tween made by these functions starts on the next frame update.
//
//   tween::Move(tr, {0, 2, 0}, 0.5f).SetEase(Ease::OutBack).OnComplete([] { ... });
//   auto seq = tween::NewSequence();
//   seq.Append(tween::Scale(tr, 1.1f, 0.8f).SetLoops(2, LoopType::Yoyo)).AppendInterval(1);
//   tween::Kill(tr);  // every tween whose target is tr
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {
class Transform;
}

namespace engine::tween {

// How a rotation reaches its Euler angles: by the shortest way on each axis, or literally
// (from 0 to 360 is a full turn).
enum class RotateMode { Fast, FastBeyond360 };

// Values through a getter and a setter. The tween has no target until SetTarget.
Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
Tween To(std::function<int()> get, std::function<void(int)> set, int end, float duration);
Tween To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration);
Tween To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration);
Tween To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
// Only the alpha of a colour; red, green and blue are re-read each step and kept.
Tween Fade(std::function<Color()> get, std::function<void(Color)> set, float alpha, float duration);
// A value of its own, from `from` to `to`, handed to `onValue` each step.
Tween Value(float from, float to, float duration, std::function<void(float)> onValue);
// Calls `callback` once after `delay` seconds (of game time, or real time with `ignoreTimeScale`).
Tween DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale = false);
Sequence NewSequence();

// Transform tweens: the transform is their target and they die with its object.
Tween Move(Transform* t, Vec3 end, float duration);
Tween LocalMove(Transform* t, Vec3 end, float duration);
Tween LocalMoveX(Transform* t, float x, float duration);
Tween Scale(Transform* t, Vec3 end, float duration);
Tween Scale(Transform* t, float uniform, float duration);
Tween ScaleY(Transform* t, float y, float duration);
Tween Rotate(Transform* t, Vec3 euler, float duration, RotateMode mode = RotateMode::Fast);
Tween LocalRotate(Transform* t, Vec3 euler, float duration, RotateMode mode = RotateMode::Fast);
// Along a Catmull-Rom curve from the world position at the start through `waypoints`, at
// constant speed along the curve.
Tween Path(Transform* t, std::vector<Vec3> waypoints, float duration, int resolution = kDefaultPathResolution);

// By target, id, or all: each returns how many running tweens it touched. Tweens inside a
// sequence are reached through their sequence (give the sequence a target or id).
int Kill(const void* target, bool complete = false);
int KillById(const std::string& id, bool complete = false);
int KillById(int id, bool complete = false);
int KillAll(bool complete = false);
int Pause(const void* target);
int PauseById(const std::string& id);
int PauseById(int id);
int Play(const void* target);
int PlayById(const std::string& id);
int PlayById(int id);
int Restart(const void* target);
int RestartById(const std::string& id);
int RestartById(int id);
int Complete(const void* target);
int CompleteById(const std::string& id);
int CompleteById(int id);
bool IsTweening(const void* target);  // any playing tween on it
int ActiveCount();                    // tweens alive in the current world

}  // namespace engine::tween
