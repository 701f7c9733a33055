#pragma once
// CameraRegistry: the scene's list of the camera rig's parts, a scene service
// (scene.Service<CameraRegistry>()). Virtual cameras, target groups and brains join it when
// enabled and leave it when disabled or destroyed, so every entry is active and enabled.
//
// The pointers it hands out are valid until the next enable, disable or destroy in the scene:
// use them within the call, keep a Ref for longer. Frame-loop thread only.

#include "engine/scene/Scene.h"

#include <cstdint>
#include <vector>

namespace Engine {

class VirtualCamera;
class TargetGroup;
class CameraBrain;

class CameraRegistry final : public SceneService {
public:
  explicit CameraRegistry(Scene&) {}

  // Active and enabled virtual cameras, in the order they were enabled (oldest first).
  const std::vector<VirtualCamera*>& Cameras() const { return _cameras; }
  // The highest priority; of equal priorities the most recently enabled. Null when there is none.
  VirtualCamera* Live() const;

  const std::vector<TargetGroup*>& Groups() const { return _groups; }
  const std::vector<CameraBrain*>& Brains() const { return _brains; }

  // Called by the components themselves from OnEnable / OnDisable.
  void Add(VirtualCamera& camera);
  void Remove(VirtualCamera& camera);
  void Add(TargetGroup& group);
  void Remove(TargetGroup& group);
  void Add(CameraBrain& brain);
  void Remove(CameraBrain& brain);

  // One frame of the rig, in the late update after every component has moved: groups move to
  // their centres, then every brain shows its live camera. Called by the CameraSystem.
  void UpdateRig();

private:
  std::vector<VirtualCamera*> _cameras;
  std::vector<TargetGroup*> _groups;
  std::vector<CameraBrain*> _brains;
  std::uint64_t _nextStamp = 1;
};

} // namespace Engine
