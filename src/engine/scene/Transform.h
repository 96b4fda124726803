#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class SceneObject;

enum class Space { World, Self };

// Position, rotation and scale of a scene object, relative to its parent.
class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& sceneObject() const { return owner_; }

  // Local pose, relative to the parent.
  const Vector3& localPosition() const { return localPosition_; }
  void setLocalPosition(const Vector3& p) {
    localPosition_ = p;
    markChanged();
  }
  const Quaternion& localRotation() const { return localRotation_; }
  void setLocalRotation(const Quaternion& q) {
    localRotation_ = q.normalized();
    markChanged();
  }
  const Vector3& localScale() const { return localScale_; }
  void setLocalScale(const Vector3& s) {
    localScale_ = s;
    markChanged();
  }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void setLocalEulerAngles(const Vector3& degrees) { setLocalRotation(Quaternion::euler(degrees)); }

  // World pose.
  Vector3 position() const;
  void setPosition(const Vector3& world);
  Quaternion rotation() const;
  void setRotation(const Quaternion& world);
  // Each axis reads in 0..360 degrees.
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void setEulerAngles(const Vector3& degrees) { setRotation(Quaternion::euler(degrees)); }
  Vector3 lossyScale() const;
  void setPositionAndRotation(const Vector3& p, const Quaternion& q) {
    setPosition(p);
    setRotation(q);
  }

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }

  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
  Vector3 transformPoint(const Vector3& local) const;
  Vector3 inverseTransformPoint(const Vector3& world) const;
  // Directions ignore scale; vectors don't.
  Vector3 transformDirection(const Vector3& local) const { return rotation() * local; }
  Vector3 inverseTransformDirection(const Vector3& world) const { return rotation().inverse() * world; }
  Vector3 transformVector(const Vector3& local) const;
  Vector3 inverseTransformVector(const Vector3& world) const;

  void translate(const Vector3& delta, Space space = Space::Self);
  void rotate(const Vector3& eulerDegrees, Space space = Space::Self);
  void rotate(const Vector3& axis, float degrees, Space space = Space::Self);
  void lookAt(const Vector3& worldTarget, const Vector3& worldUp = Vector3::up());

  // Change tracking, so a reader of the world pose can skip the maths when
  // nothing moved: every change of this transform's local pose or parent takes
  // a fresh stamp from one clock that only counts up. The world pose is as it
  // was at changeClock() time T while worldPoseStamp() <= T.
  static std::uint64_t changeClock() { return changeClock_.load(std::memory_order_relaxed); }
  // This transform's own part of worldPoseStamp(): its last local change.
  std::uint64_t localPoseStamp() const { return changeStamp_; }
  std::uint64_t worldPoseStamp() const {
    std::uint64_t newest = changeStamp_;
    for (const Transform* t = parent_; t; t = t->parent_) newest = std::max(newest, t->changeStamp_);
    return newest;
  }

  // Hierarchy.
  Transform* parent() const { return parent_; }
  // Keeps the world pose by default, like picking an object up and putting it
  // under another; pass false to keep the local values instead.
  void setParent(Transform* parent, bool worldPositionStays = true);
  Transform& root();
  std::size_t childCount() const { return children_.size(); }
  Transform* child(std::size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
  const std::vector<Transform*>& children() const { return children_; }
  // A direct child by name, or a path of names separated by '/'.
  Transform* find(std::string_view nameOrPath) const;
  // The first descendant with that name, depth first.
  Transform* findDeep(std::string_view name) const;
  bool isChildOf(const Transform& other) const;
  std::size_t siblingIndex() const;
  void setSiblingIndex(std::size_t index);

 private:
  friend class SceneObject;
  friend class Scene;
  void detachFromParent();
  void markChanged() { changeStamp_ = changeClock_.fetch_add(1, std::memory_order_relaxed) + 1; }

  // Shared by every scene and engine in the process (tests run several side by side).
  inline static std::atomic<std::uint64_t> changeClock_{0};

  SceneObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_{1.0f, 1.0f, 1.0f};
  std::uint64_t changeStamp_ = changeClock_.fetch_add(1, std::memory_order_relaxed) + 1;
  // The world position and rotation last worked out through the parents, and
  // changeClock() when they were: good while worldPoseStamp() is no later.
  // Vehicles ask for their parts' poses many times between moves.
  mutable Vector3 worldPosition_;
  mutable Quaternion worldRotation_;
  mutable std::uint64_t positionAt_ = 0;
  mutable std::uint64_t rotationAt_ = 0;
};

}  // namespace engine
