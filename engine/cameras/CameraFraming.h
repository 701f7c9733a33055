#pragma once
// CameraFraming: the body of a virtual camera that keeps its follow target in frame from a set
// distance. A component on the virtual camera's object; without one, a following virtual camera
// keeps a plain offset from its target instead (VirtualCamera::followOffset).
//
// The camera stands `cameraDistance` behind the tracked point along its own back axis (the point
// is the follow target's position plus `trackedObjectOffset`), keeping whatever rotation the aim
// gives it. Following a TargetGroup, the tracked point is the group's centre and the distance
// grows as far as needed for the group's bounding sphere to fill at most `groupFramingSize` of
// the view's narrower extent (never past `maximumDistance`); it never comes closer than
// `cameraDistance`.
//
// Movement is damped along the camera's own right, up and forward axes (`damping`, seconds to
// close 99 % of a jump; 0 follows at once). A camera that has just gone live snaps to its place.
//
// `cameraDistance` is the zoom that gameplay code drives (read and written any time in the frame;
// the rig reads it in the late update).

#include "engine/cameras/CameraState.h"
#include "engine/scene/Component.h"

namespace Engine {

struct BoundingSphere;

class CameraFraming : public Component {
public:
  float cameraDistance = 10;
  glm::vec3 damping{1.0f, 1.0f, 1.0f};
  glm::vec3 trackedObjectOffset{0.0f};
  float groupFramingSize = 0.8f;
  float maximumDistance = 5000;

  // Distance from the tracked point for a target of this bounding sphere (radius 0 for a single
  // object), seen through `lens` with a view `aspect` (width / height) wide.
  float DistanceFor(const BoundingSphere& target, const CameraLens& lens, float aspect) const;

  void VisitFields(FieldVisitor& visitor) override;
};

} // namespace Engine
