/*
 * Turns the component's fields and transform into a RenderCamera, and converts points between
 * world and viewport. Each conversion takes a fresh View and the fixed-screen Aspect, so nothing
 * is cached between calls. ViewportToWorldPoint builds on ViewportPointToRay and reverses
 * WorldToViewportPoint.
 */
#include "engine/render/Camera.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

#include <array>

namespace Engine {

Camera* Camera::Main(const Scene& scene) {
  Camera* first = nullptr;
  for (Camera* camera : scene.FindAll<Camera>()) {
    // A tagged camera wins wherever it stands in the list; `first` is only the fallback.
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
  view.depthTexture = depthTexture;
  return view;
}

const std::shared_ptr<RenderTexture>& Camera::TargetTexture() {
  // Dropping the image releases only this camera's share; anyone else holding it keeps it alive.
  if (renderTextureSize.x <= 0 || renderTextureSize.y <= 0)
    _targetTexture.reset();
  else if (!_targetTexture || _targetTexture->Size() != renderTextureSize)
    _targetTexture = std::make_shared<RenderTexture>(renderTextureSize);
  return _targetTexture;
}

float Camera::Aspect() const {
  // A side that is not positive counts as the full screen. A viewport half as wide and full height
  // gives 0.5625 * 0.5 = 0.28125.
  const float height = viewport.w > 0 ? viewport.w : 1.0f;
  const float width = viewport.z > 0 ? viewport.z : 1.0f;
  return kScreenAspect * width / height;
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  const RenderCamera view = View();
  const glm::vec4 clip = view.ProjectionMatrix(Aspect()) * view.ViewMatrix() * glm::vec4(world, 1.0f);
  if (clip.w == 0.0f) return world;
  const glm::vec3 ndc = glm::vec3(clip) / clip.w;
  // The projection's w is the distance along the forward axis.
  return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, clip.w};
}

Ray Camera::ViewportPointToRay(const glm::vec2& point) const {
  const RenderCamera view = View();
  const glm::mat4 inverse = glm::inverse(view.ProjectionMatrix(Aspect()) * view.ViewMatrix());
  const glm::vec2 ndc = point * 2.0f - 1.0f;
  const glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
  const glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
  // Each unprojected point needs dividing by its own w before the two are subtracted; the
  // difference runs from the near plane to the far one.
  const glm::vec3 through = glm::vec3(farPoint) / farPoint.w - glm::vec3(nearPoint) / nearPoint.w;
  return {view.position, glm::normalize(through)};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& point) const {
  const Ray ray = ViewportPointToRay({point.x, point.y});
  // `point.z` is measured along the forward axis, not along the ray, so it is divided by the
  // cosine between them. For a ray 60 degrees off axis the cosine is 0.5, and a depth of 10 means
  // going 20 along the ray.
  const float along = glm::dot(ray.direction, View().Forward());
  return ray.origin + ray.direction * (point.z / along);
}

void Camera::VisitFields(FieldVisitor& visitor) {
  visitor.Field("_fieldOfView", fieldOfView);
  visitor.Field("_nearPlane", nearPlane);
  visitor.Field("_farPlane", farPlane);
  visitor.Field("_clearColor", clearColor);
  visitor.Field("_depth", depth);
  // The mask and the size pass through temporaries of types the visitor handles and are copied
  // back, so values it writes reach the fields.
  LayerMask mask(cullingMask);
  visitor.Field("_cullingMask", mask);
  cullingMask = mask.value;
  std::array<int, 2> size{renderTextureSize.x, renderTextureSize.y};
  visitor.Field("_renderTextureSize", size);
  renderTextureSize = {size[0], size[1]};
  visitor.Field("_depthTexture", depthTexture);
  if (renderTextureSize.x < 0 || renderTextureSize.y < 0 || renderTextureSize.x > 4096 || renderTextureSize.y > 4096)
    visitor.Reject("_renderTextureSize", "a width and height from 0 to 4096");
}

} // namespace Engine
