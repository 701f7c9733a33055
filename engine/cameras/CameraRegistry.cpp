/*
 * Keeps the lists of enabled rig parts, picks the live camera from them and runs the rig's frame.
 * Groups move before brains run, so cameras following a group object see this frame's centre. The
 * lists hold plain pointers and own nothing.
 */
#include "engine/cameras/CameraRegistry.h"

#include "engine/cameras/CameraBrain.h"
#include "engine/cameras/TargetGroup.h"
#include "engine/cameras/VirtualCamera.h"

#include <algorithm>

namespace Engine {

namespace {
template <typename T> void AddOnce(std::vector<T*>& list, T& item) {
  if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}
template <typename T> void RemoveAll(std::vector<T*>& list, T& item) { std::erase(list, &item); }
} // namespace

VirtualCamera* CameraRegistry::Live() const {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* camera : _cameras) {
    // Stamps are unique, so list order never decides. With priority and stamp pairs (10, 3), (10,
    // 5) and (9, 8), the second camera wins.
    if (!best || camera->priority > best->priority ||
        (camera->priority == best->priority && camera->_activationStamp > best->_activationStamp))
      best = camera;
  }
  return best;
}

void CameraRegistry::Add(VirtualCamera& camera) {
  // Removing first means adding a listed camera again moves it to the end with a fresh stamp, so
  // it wins ties.
  RemoveAll(_cameras, camera);
  camera._activationStamp = _nextStamp++;
  _cameras.push_back(&camera);
}

void CameraRegistry::Remove(VirtualCamera& camera) { RemoveAll(_cameras, camera); }
void CameraRegistry::Add(TargetGroup& group) { AddOnce(_groups, group); }
void CameraRegistry::Remove(TargetGroup& group) { RemoveAll(_groups, group); }
void CameraRegistry::Add(CameraBrain& brain) { AddOnce(_brains, brain); }
void CameraRegistry::Remove(CameraBrain& brain) { RemoveAll(_brains, brain); }

void CameraRegistry::UpdateRig() {
  // Copies: a brain's change event may enable or disable parts of the rig.
  const std::vector<TargetGroup*> groups = _groups;
  // The pointer is looked up in the current list before it is used, because an entry of the copy
  // may have left the rig since the loop began.
  for (TargetGroup* group : groups)
    if (std::find(_groups.begin(), _groups.end(), group) != _groups.end()) group->MoveToCentre();
  const std::vector<CameraBrain*> brains = _brains;
  for (CameraBrain* brain : brains)
    if (std::find(_brains.begin(), _brains.end(), brain) != _brains.end()) brain->UpdateBrain();
}

} // namespace Engine
