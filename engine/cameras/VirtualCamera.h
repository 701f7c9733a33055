#pragma once
// VirtualCamera: one way of filming the scene. Several may exist; a CameraBrain on the real
// camera shows the live one: the highest `priority` among the active and enabled virtual
// cameras, and of equal priorities the one enabled most recently. Enabling, disabling,
// deactivating or destroying a virtual camera, or changing a priority, takes effect at the
// brain's next late update.
//
// Each frame the brain updates the camera it shows (and the one it blends away from):
//   body  with `follow` set: a CameraFraming on this object places the camera at its distance
//         behind the target; without one the camera keeps `followOffset` (world axes) from the
//         target, damped per world axis by `followDamping` seconds. A follow target carrying a
//         TargetGroup stands for its whole group. Without `follow` the object's own position is
//         used, as placed by other code.
//   aim   with `lookAt` set: turns to face it (a TargetGroup's centre), damped by `aimDamping`
//         seconds; without it the object's own rotation is kept.
//   noise a CameraNoise on this object shakes the shown pose.
// The resulting pose (without noise) is written onto this object's transform; a camera that has
// just been enabled or has just gone live starts without damping. A camera the brain does not
// show stays where it was.
//
// Targets are weak: a destroyed target reads as unset. Fields may be changed any time in the frame.

#include "engine/cameras/CameraState.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace Engine {

class VirtualCamera : public Component {
public:
  int priority = 10;
  Ref<GameObject> follow;
  Ref<GameObject> lookAt;
  CameraLens lens;
  glm::vec3 followOffset{0.0f, 5.0f, -10.0f};
  glm::vec3 followDamping{1.0f, 1.0f, 1.0f};
  float aimDamping = 0;

  // The one the brains show: the live camera of the scene as the priorities stand now.
  bool IsLive() const;
  // Grows with every enable across the scene; of equal priorities the largest wins.
  std::uint64_t ActivationStamp() const { return _activationStamp; }

  // The pose and lens to show, noise included, as of the last update.
  const CameraState& State() const { return _state; }
  // The same without noise (what this object's transform holds).
  const CameraState& RawState() const { return _raw; }

  // Moves the camera by one frame of `deltaTime` seconds for a view `aspect` (width / height)
  // wide. Called by the brain in the late update; a second call in the same frame does nothing.
  void UpdateState(float deltaTime, float aspect);
  // The next update places the camera without damping.
  void SnapNextUpdate() { _snap = true; }

  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(FieldVisitor& visitor) override;

private:
  friend class CameraRegistry;

  std::uint64_t _activationStamp = 0;
  std::uint64_t _updatedFrame = 0;
  bool _updated = false;
  bool _snap = true;
  CameraState _raw;
  CameraState _state;
};

} // namespace Engine
