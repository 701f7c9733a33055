/*
 * Hangs the object under the scene's first camera once, at Start.
 */
#include "cameras/AttachSelfToCameraOnStart.h"

#include "engine/render/Camera.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Scene.h"

namespace Quarn::Cameras {

void AttachSelfToCameraOnStart::VisitFields(Engine::FieldVisitor& v) {
  v.Field("_isZeroLocalPosition", _isZeroLocalPosition);
  v.Field("swift", swift);
}

void AttachSelfToCameraOnStart::Start() {
  Engine::Camera* camera = GetScene().FindFirst<Engine::Camera>();
  if (!camera) return;
  GetTransform().SetParent(&camera->GetTransform(), true);
  // Set after the parenting because a local position is relative to the parent; it replaces the
  // offset that keeping the world position had produced.
  GetTransform().SetLocalPosition(_isZeroLocalPosition ? glm::vec3(0.0f) : swift);
}

} // namespace Quarn::Cameras
