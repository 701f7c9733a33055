/*
 * Computes a virtual camera's pose for one frame: first the body follows its target, then the aim
 * turns from the new position, and last the noise is laid over a copy. The damped steps start from
 * the object's transform, which therefore carries the motion from frame to frame. Enabling
 * requests a snap and joins the registry, whose choice of live camera `IsLive` reads.
 */
#include "engine/cameras/VirtualCamera.h"

#include "engine/cameras/CameraFraming.h"
#include "engine/cameras/CameraNoise.h"
#include "engine/cameras/CameraRegistry.h"
#include "engine/cameras/TargetGroup.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"

namespace Engine {

namespace {

// The point a target stands for, and the room it needs: a group's sphere or the object itself.
BoundingSphere TargetBounds(GameObject& target) {
  // A group without usable members falls back to the object's own position, as a plain target
  // would.
  if (auto* group = target.GetComponent<TargetGroup>(); group && !group->IsEmpty()) return group->Bounds();
  return {target.GetTransform().Position(), 0.0f};
}

glm::vec3 DampPerAxis(const glm::vec3& gap, const glm::vec3& dampTimes, float deltaTime) {
  return {gap.x * DampFactor(dampTimes.x, deltaTime), gap.y * DampFactor(dampTimes.y, deltaTime),
          gap.z * DampFactor(dampTimes.z, deltaTime)};
}

} // namespace

bool VirtualCamera::IsLive() const {
  const auto* registry = GetScene().FindService<CameraRegistry>();
  return registry && registry->Live() == this;
}

void VirtualCamera::UpdateState(float deltaTime, float aspect) {
  const std::uint64_t frame = Time::FrameCount();
  // The first call in a frame fixes the result, so a later call's `deltaTime` and `aspect` are
  // ignored and damping and noise advance only once.
  if (_updated && _updatedFrame == frame) return;
  _updated = true;
  _updatedFrame = frame;

  Transform& transform = GetTransform();
  glm::vec3 position = transform.Position();
  glm::quat rotation = transform.Rotation();
  // The request is used up here, even without targets, and the local copy lets body and aim both
  // snap in the same update.
  const bool snap = _snap;
  _snap = false;

  if (GameObject* target = follow.Get()) {
    const BoundingSphere bounds = TargetBounds(*target);
    auto* framing = GetComponent<CameraFraming>();
    if (framing && framing->IsEnabled()) {
      const glm::vec3 point = bounds.centre + framing->trackedObjectOffset;
      // Uses the rotation from before this frame's aim, so when the aim turns the camera, the body
      // catches up on the next update.
      const glm::vec3 desired = point - (rotation * glm::vec3(0, 0, 1)) * framing->DistanceFor(bounds, lens, aspect);
      if (snap) {
        position = desired;
      } else {
        // Damped in the camera's own axes, so "forward" damping slows only the dolly.
        const glm::vec3 localGap = glm::inverse(rotation) * (desired - position);
        // The damped gap is turned back into world axes before it is added.
        position += rotation * DampPerAxis(localGap, framing->damping, deltaTime);
      }
    } else {
      const glm::vec3 desired = bounds.centre + followOffset;
      position = snap ? desired : position + DampPerAxis(desired - position, followDamping, deltaTime);
    }
  }

  if (GameObject* target = lookAt.Get()) {
    const glm::vec3 direction = TargetBounds(*target).centre - position;
    // With the camera practically on its target there is no direction to face, so the rotation is
    // kept.
    if (glm::dot(direction, direction) > 1e-10f) {
      const glm::quat desired = LookRotation(direction);
      rotation = snap ? desired : glm::normalize(glm::slerp(rotation, desired, DampFactor(aimDamping, deltaTime)));
    }
  }

  // Written before the noise is added: the next update starts from this transform, and a shaken
  // pose would feed the shake back into the damping.
  transform.SetPositionAndRotation(position, rotation);
  _raw = {position, rotation, lens};
  _state = _raw;
  if (auto* noise = GetComponent<CameraNoise>(); noise && noise->IsEnabled()) {
    noise->Advance(deltaTime);
    const NoiseOffset offset = noise->Current();
    // The offset runs along the unshaken axes, so the rotational shake does not bend the
    // positional one.
    _state.position = position + rotation * offset.position;
    _state.rotation = glm::normalize(rotation * offset.rotation);
  }
}

void VirtualCamera::OnEnable() {
  _snap = true;
  // Lets a camera that was already updated this frame, then disabled and enabled again, update
  // once more and take its snap.
  _updated = false;
  GetScene().Service<CameraRegistry>().Add(*this);
}

void VirtualCamera::OnDisable() {
  if (auto* registry = GetScene().FindService<CameraRegistry>()) registry->Remove(*this);
}

void VirtualCamera::VisitFields(FieldVisitor& visitor) {
  visitor.Field("_priority", priority);
  visitor.Field("_follow", follow);
  visitor.Field("_lookAt", lookAt);
  visitor.Field("_lens", lens);
  visitor.Field("_followOffset", followOffset);
  visitor.Field("_followDamping", followDamping);
  visitor.Field("_aimDamping", aimDamping);
}

} // namespace Engine
