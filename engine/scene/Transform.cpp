/*
 * Keeps each object's place in the hierarchy as a local position, rotation and scale, and derives
 * world values from the parent chain. Local setters mark the cached matrix dirty down the subtree,
 * and LocalToWorld rebuilds it on the next read. World setters convert into the parent's space and
 * end in the local setters, so invalidation has one path. Reparenting and sibling moves also tell
 * the Scene, which holds the order of the roots.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cassert>
#include <cmath>

namespace Engine {

namespace {

// Maps any angle into [0, 360). std::fmod keeps the sign of its input, so -90 stays -90 and the
// added turn makes it 270. A tiny negative input can round to exactly 360 after the addition; the
// last check turns that into 0.
float NormaliseDegrees(float degrees) {
  float result = std::fmod(degrees, 360.0f);
  if (result < 0) result += 360.0f;
  // Values a hair under 360 read as 0, as designers expect.
  if (result >= 360.0f - 1e-4f) result = 0.0f;
  return result;
}

} // namespace

// The product applies right to left: a vector is rolled about Z, then pitched about X, then yawed
// about Y. QuatToEuler assumes this same order, so the two must change together.
glm::quat Transform::EulerToQuat(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  const glm::quat yaw = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat pitch = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat roll = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return yaw * pitch * roll;
}

glm::vec3 Transform::QuatToEuler(const glm::quat& rotation) {
  // For R = Ry * Rx * Rz: m12 = -sin(x), m02 = sin(y)cos(x), m22 = cos(y)cos(x),
  // m10 = cos(x)sin(z), m11 = cos(x)cos(z) (row, column). glm matrices are indexed [column][row].
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  const float m12 = m[2][1];
  float x, y, z;
  if (std::abs(m12) < 0.99999f) {
    x = std::asin(-m12);
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: roll and yaw turn about the same axis; put it all in yaw.
    x = m12 < 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    // Here only the combined turn can be recovered. Euler angles (90, 30, 10) come back as (90,
    // 20, 0), which is the same rotation.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  const glm::vec3 degrees = glm::degrees(glm::vec3(x, y, z));
  return {NormaliseDegrees(degrees.x), NormaliseDegrees(degrees.y), NormaliseDegrees(degrees.z)};
}

glm::vec3 Transform::LocalEulerAngles() const { return QuatToEuler(_localRotation); }

void Transform::SetLocalPosition(const glm::vec3& position) {
  _localPosition = position;
  MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
  // Renormalising stops rounding errors from building up when rotations are multiplied onto each
  // other frame after frame.
  _localRotation = glm::normalize(rotation);
  MarkDirty();
}

void Transform::SetLocalScale(const glm::vec3& scale) {
  _localScale = scale;
  MarkDirty();
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }

const glm::mat4& Transform::LocalToWorld() const {
  if (_dirty) {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                      glm::scale(glm::mat4(1.0f), _localScale);
    // The recursion cleans every dirty ancestor first, so a clean transform never sits below a
    // dirty one. MarkDirty's early return depends on that.
    _localToWorld = _parent ? _parent->LocalToWorld() * local : local;
    _dirty = false;
  }
  return _localToWorld;
}

glm::vec3 Transform::Position() const {
  if (!_parent) return _localPosition;
  return glm::vec3(LocalToWorld()[3]);
}

// Multiplies the local rotations up the chain instead of reading the matrix, so scale cannot
// distort the result. It is not cached: each call costs one step per ancestor.
glm::quat Transform::Rotation() const {
  glm::quat result = _localRotation;
  for (const Transform* t = _parent; t; t = t->_parent) result = t->_localRotation * result;
  return result;
}

glm::vec3 Transform::EulerAngles() const { return QuatToEuler(Rotation()); }

glm::vec3 Transform::LossyScale() const {
  glm::vec3 result = _localScale;
  for (const Transform* t = _parent; t; t = t->_parent) result *= t->_localScale;
  return result;
}

void Transform::SetPosition(const glm::vec3& position) {
  if (_parent) {
    SetLocalPosition(glm::vec3(glm::inverse(_parent->LocalToWorld()) * glm::vec4(position, 1.0f)));
  } else {
    SetLocalPosition(position);
  }
}

void Transform::SetRotation(const glm::quat& rotation) {
  if (_parent) {
    // World rotation is parent * local, so the parent's inverse goes on the left to solve for
    // local.
    SetLocalRotation(glm::inverse(_parent->Rotation()) * rotation);
  } else {
    SetLocalRotation(rotation);
  }
}

void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }

void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

void Transform::SetForward(const glm::vec3& forward) {
  // The squared length is compared, so directions shorter than about 1e-6 leave the rotation
  // unchanged.
  if (glm::dot(forward, forward) < 1e-12f) return;
  LookAt(Position() + forward);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& point) const {
  return glm::vec3(LocalToWorld() * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& point) const {
  return glm::vec3(glm::inverse(LocalToWorld()) * glm::vec4(point, 1.0f));
}

// Uses rotation alone, so the length of the direction is kept, whereas TransformVector also
// applies scale.
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& direction) const {
  return glm::inverse(Rotation()) * direction;
}

glm::vec3 Transform::TransformVector(const glm::vec3& vector) const {
  // A w of 0 drops the matrix's translation and keeps its rotation and scale.
  return glm::vec3(LocalToWorld() * glm::vec4(vector, 0.0f));
}

void Transform::Translate(const glm::vec3& offset, Space space) {
  // A Self offset is turned to the object's axes but not scaled, so its length is in world units.
  SetPosition(Position() + (space == Space::Self ? Rotation() * offset : offset));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space space) {
  const glm::quat turn = EulerToQuat(eulerDegrees);
  if (space == Space::Self) {
    // Multiplying on the right turns about the object's own axes; the world case multiplies on the
    // left.
    SetLocalRotation(_localRotation * turn);
  } else {
    SetRotation(turn * Rotation());
  }
}

// Orbits the position about a world-space axis through the point and turns the object by the same
// angle. Around the origin, 90 degrees about +Y takes (1, 0, 0) to (0, 0, -1). The axis needs a
// non-zero length, as it is normalised.
void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
  const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  SetPosition(point + turn * (Position() - point));
  SetRotation(turn * Rotation());
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& up) {
  const glm::vec3 direction = target - Position();
  if (glm::dot(direction, direction) < 1e-12f) return;
  const glm::vec3 forward = glm::normalize(direction);
  glm::vec3 right = glm::cross(up, forward);
  // Looking along up makes the cross product vanish, so world Z stands in for it. With forward (0,
  // 1, 0), right becomes (-1, 0, 0) and trueUp (0, 0, 1).
  if (glm::dot(right, right) < 1e-12f) right = glm::cross(glm::vec3(0, 0, 1), forward);
  right = glm::normalize(right);
  const glm::vec3 trueUp = glm::cross(forward, right);
  SetRotation(glm::quat_cast(glm::mat3(right, trueUp, forward)));
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->_parent) t = t->_parent;
  return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->_parent)
    if (t == &ancestor) return true;
  return false;
}

void Transform::DetachFromParent() {
  if (!_parent) return;
  auto& siblings = _parent->_children;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  _parent = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == _parent) return;
  // A cycle would make every walk up the parents endless.
  assert((!parent || !parent->IsChildOf(*this)) &&
         "Transform::SetParent: a transform cannot become its own descendant");
  assert((!parent || &parent->GetGameObject().GetScene() == &GetGameObject().GetScene()) &&
         "Transform::SetParent: parent and child must be in the same scene");
  // World values and the active state must be read before relinking, since afterwards they would
  // come through the new parent.
  const glm::vec3 position = Position();
  const glm::quat rotation = Rotation();
  const glm::vec3 scale = LossyScale();
  const bool wasActive = GetGameObject().ActiveInHierarchy();

  DetachFromParent();
  _parent = parent;
  if (parent) parent->_children.push_back(this);
  GetGameObject().GetScene().OnParentChanged(GetGameObject(), parent == nullptr);

  if (worldPositionStays) {
    SetPosition(position);
    SetRotation(rotation);
    const glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1.0f);
    // Divides by the parent's size and then restores its sign: a world scale of 2 under a parent
    // scale of -4 gives -0.5. The lower bound avoids dividing by zero.
    SetLocalScale(scale / glm::max(glm::abs(parentScale), glm::vec3(1e-9f)) * glm::sign(parentScale));
  }
  // Needed when the world pose is not kept: no setter has run then, yet the new parent changes the
  // matrix.
  MarkDirty();
  GetGameObject().OnHierarchyActiveMaybeChanged(wasActive);
}

std::size_t Transform::SiblingIndex() const {
  if (!_parent) return GetGameObject().GetScene().RootIndexOf(*this);
  auto& siblings = _parent->_children;
  return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(std::size_t index) {
  if (!_parent) {
    GetGameObject().GetScene().SetRootIndex(*this, index);
    return;
  }
  GetGameObject().GetScene().NoteStructureChanged();
  auto& siblings = _parent->_children;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  // The index counts places in the list without this transform. In A, B, C, moving A to 1 gives B,
  // A, C; anything past the end puts it last.
  index = std::min(index, siblings.size());
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), this);
}

// Matches direct children by name, one path segment per level. If several siblings share a name,
// each is tried in order until the rest of the path is found below one.
Transform* Transform::Find(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (Transform* child : _children) {
    if (child->GetGameObject().Name() == head) {
      if (slash == std::string_view::npos) return child;
      if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
  }
  return nullptr;
}

void Transform::MarkDirty() {
  // A clean child matrix is only ever computed from a clean parent, so below a dirty
  // transform everything is dirty already.
  if (_dirty) return;
  _dirty = true;
  for (Transform* child : _children) child->MarkDirty();
}

} // namespace Engine
