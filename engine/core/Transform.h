// Position, rotation and scale of a game object relative to its parent, with the world-space view.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Mat4.h"
#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"

namespace engine {

// Holds a local pose and tree links, and offers the same pose in world space. The three local
// values are what is stored; the world matrix is a cache, filled in const calls and outdated by
// each setter. Euler calls convert through the quaternion, so an angle set as -30 may read back as
// about 330.
class Transform final : public Component {
 public:
  Transform* parent() const { return parent_; }
  // Keeps the world pose when `worldPositionStays` (the engine default), else keeps local values.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  Transform* Find(const std::string& name) const;  // direct child by name, or "a/b/c" path
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  // Relies on SetSiblingIndex clamping an index past the end.
  void SetAsLastSibling() { SetSiblingIndex(static_cast<int>(1u << 30)); }
  Transform* root();

  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p);
  Quat localRotation() const { return localRotation_; }
  void SetLocalRotation(Quat q);
  Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vec3 e) { SetLocalRotation(Quat::Euler(e)); }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s);

  Vec3 position() const;
  void SetPosition(Vec3 p);
  Quat rotation() const;
  void SetRotation(Quat q);
  Vec3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }
  Vec3 lossyScale() const;

  const Mat4& localToWorld() const;
  // Inverted anew on each call; only localToWorld() is cached, so hold the result when converting
  // many points.
  Mat4 worldToLocal() const { return localToWorld().InverseAffine(); }
  Vec3 TransformPoint(Vec3 p) const { return localToWorld().MultiplyPoint(p); }
  Vec3 InverseTransformPoint(Vec3 p) const { return worldToLocal().MultiplyPoint(p); }
  Vec3 TransformVector(Vec3 v) const { return localToWorld().MultiplyVector(v); }

 private:
  friend class GameObject;
  friend class World;
  void MarkDirty();
  void DetachFromParent();

  Transform* parent_ = nullptr;
  // Not owned; the order is the sibling order.
  std::vector<Transform*> children_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  mutable Mat4 world_{};
  // Starts true so that the first localToWorld() builds world_.
  mutable bool dirty_ = true;
};

}  // namespace engine
