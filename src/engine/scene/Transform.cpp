/*
 * Works out world poses from local ones by walking up the parent chain, and turns world values
 * back into local ones for the setters. Only the local pose is authoritative; world position and
 * rotation are caches checked against change stamps, so a change of local pose or parent has to go
 * with markChanged(). Parent and child links are kept in step on both sides, and reparenting also
 * refreshes activation when the owner's effective activity changes.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"

namespace engine {

Vector3 Transform::position() const {
  if (!parent_) return localPosition_;
  // Stamps start at 1 or higher while positionAt_ starts at 0, so the first read under a parent
  // always computes.
  if (worldPoseStamp() <= positionAt_) return worldPosition_;
  worldPosition_ = parent_->transformPoint(localPosition_);
  // Any later change in the chain takes a stamp above the current clock. Cached at clock 7, the
  // value holds until a move of this transform or an ancestor is stamped 8 or more.
  positionAt_ = changeClock();
  return worldPosition_;
}

void Transform::setPosition(const Vector3& world) {
  localPosition_ = parent_ ? parent_->inverseTransformPoint(world) : world;
  markChanged();
}

Quaternion Transform::rotation() const {
  if (!parent_) return localRotation_;
  if (worldPoseStamp() <= rotationAt_) return worldRotation_;
  worldRotation_ = (parent_->rotation() * localRotation_).normalized();
  rotationAt_ = changeClock();
  return worldRotation_;
}

void Transform::setRotation(const Quaternion& world) {
  // World rotation is parent * local, so the parent's inverse goes on the left to recover the
  // local part.
  localRotation_ = parent_ ? (parent_->rotation().inverse() * world).normalized() : world.normalized();
  markChanged();
}

// Multiplies axis by axis and ignores rotation between levels, so under rotated parents with
// uneven scale it only approximates the true world scale.
Vector3 Transform::lossyScale() const {
  if (!parent_) return localScale_;
  return Vector3::scale(parent_->lossyScale(), localScale_);
}

Matrix4x4 Transform::localToWorldMatrix() const {
  Matrix4x4 local = Matrix4x4::trs(localPosition_, localRotation_, localScale_);
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Vector3 Transform::transformPoint(const Vector3& local) const {
  // Scale, rotate, translate, then the same up the hierarchy.
  Vector3 p = localPosition_ + localRotation_ * Vector3::scale(localScale_, local);
  return parent_ ? parent_->transformPoint(p) : p;
}

// Undoes transformPoint() in reverse order: the outermost ancestor first, then at each level
// translation, rotation and scale.
Vector3 Transform::inverseTransformPoint(const Vector3& world) const {
  Vector3 p = parent_ ? parent_->inverseTransformPoint(world) : world;
  Vector3 unrotated = localRotation_.inverse() * (p - localPosition_);
  // An axis scaled to zero has lost its coordinate; it reads 0 here rather than infinity or NaN.
  auto safeDiv = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
  return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
          safeDiv(unrotated.z, localScale_.z)};
}

Vector3 Transform::transformVector(const Vector3& local) const {
  Vector3 v = localRotation_ * Vector3::scale(localScale_, local);
  return parent_ ? parent_->transformVector(v) : v;
}

Vector3 Transform::inverseTransformVector(const Vector3& world) const {
  Vector3 v = parent_ ? parent_->inverseTransformVector(world) : world;
  Vector3 unrotated = localRotation_.inverse() * v;
  auto safeDiv = [](float a, float s) { return s != 0.0f ? a / s : 0.0f; };
  return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
          safeDiv(unrotated.z, localScale_.z)};
}

void Transform::translate(const Vector3& delta, Space space) {
  if (space == Space::Self)
    setPosition(position() + transformDirection(delta));
  else
    setPosition(position() + delta);
}

void Transform::rotate(const Vector3& eulerDegrees, Space space) {
  Quaternion q = Quaternion::euler(eulerDegrees);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (space == Space::Self)
    setLocalRotation(localRotation_ * q);
  else
    setRotation(q * rotation());
}

void Transform::rotate(const Vector3& axis, float degrees, Space space) {
  Quaternion q = Quaternion::angleAxis(degrees, axis);
  if (space == Space::Self)
    setLocalRotation(localRotation_ * q);
  else
    setRotation(q * rotation());
}

void Transform::lookAt(const Vector3& worldTarget, const Vector3& worldUp) {
  Vector3 dir = worldTarget - position();
  // Too close to the target there is no usable direction, so the rotation stays as it is.
  if (dir.sqrMagnitude() < 1e-12f) return;
  setRotation(Quaternion::lookRotation(dir, worldUp));
}

void Transform::detachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
  markChanged();
  Component::noteStructureChange();
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // A transform can't hang below itself.
  if (parent && (parent == this || parent->isChildOf(*this))) return;
  // The world pose and activity are read while the old parent is still linked; after detaching
  // they would describe the object without it.
  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  Vector3 worldScale = lossyScale();
  bool wasActive = owner_.activeInHierarchy();
  detachFromParent();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  markChanged();
  Component::noteStructureChange();
  if (worldPositionStays) {
    setPosition(worldPos);
    setRotation(worldRot);
    Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3::one();
    // A zero parent scale can't be divided out, so the world value is kept as the local one.
    // Otherwise a world scale of 6 under a parent scale of 2 becomes a local 3.
    auto safeDiv = [](float v, float s) { return s != 0.0f ? v / s : v; };
    markChanged();
    localScale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                   safeDiv(worldScale.z, parentScale.z)};
  }
  // Compared only once the new link is in place, since moving between an active and an inactive
  // parent can flip the owner's effective activity.
  if (wasActive != owner_.activeInHierarchy()) owner_.refreshActivation();
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

Transform* Transform::find(std::string_view nameOrPath) const {
  std::string_view first = nameOrPath;
  std::string_view rest;
  // Splits off the first name only: "a/b/c" looks for "a" here and passes "b/c" on to that child.
  if (auto slash = nameOrPath.find('/'); slash != std::string_view::npos) {
    first = nameOrPath.substr(0, slash);
    rest = nameOrPath.substr(slash + 1);
  }
  for (Transform* c : children_) {
    if (c->owner_.name() != first || c->owner_.destroyPending()) continue;
    if (rest.empty()) return c;
    // Siblings may share a name, so when the rest of the path fails under one match the search
    // goes on to the next.
    if (Transform* found = c->find(rest)) return found;
  }
  return nullptr;
}

Transform* Transform::findDeep(std::string_view name) const {
  for (Transform* c : children_) {
    if (c->owner_.name() == name && !c->owner_.destroyPending()) return c;
    if (Transform* found = c->findDeep(name)) return found;
  }
  return nullptr;
}

bool Transform::isChildOf(const Transform& other) const {
  for (const Transform* t = parent_; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

std::size_t Transform::siblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<std::size_t>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::setSiblingIndex(std::size_t index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // The index counts positions after this transform was taken out. With A, B, C, moving A to 1
  // gives B, A, C, and an index past the end puts it last.
  index = std::min(index, s.size());
  s.insert(s.begin() + static_cast<long>(index), this);
}

}  // namespace engine
