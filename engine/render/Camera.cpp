#include "engine/render/Camera.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace Engine {

Camera* Camera::Main(const Scene& scene) {
  Camera* first = nullptr;
  for (Camera* camera : scene.FindAll<Camera>()) {
    if (camera->GetGameObject().CompareTag("MainCamera")) return camera;
    if (!first) first = camera;
  }
  return first;
}

RenderCamera Camera::View() const {
  RenderCamera view;
  view.position = GetTransform().Position();
  view.rotation = GetTransform().Rotation();
  view.fieldOfView = fieldOfView;
  view.nearPlane = nearPlane;
  view.farPlane = farPlane;
  view.clearColor = clearColor;
  view.cullingMask = cullingMask;
  view.viewport = viewport;
  view.target = target;
  return view;
}

void Camera::VisitFields(FieldVisitor& visitor) {
  visitor.Field("_fieldOfView", fieldOfView);
  visitor.Field("_nearPlane", nearPlane);
  visitor.Field("_farPlane", farPlane);
  visitor.Field("_clearColor", clearColor);
  visitor.Field("_depth", depth);
}

} // namespace Engine
