#pragma once
// A camera on its object: position and rotation come from the transform. The render system draws
// the scene once per active camera each frame, render-texture cameras first, then by `depth`.

#include "engine/render/RenderCamera.h"
#include "engine/scene/Component.h"

namespace Engine {

class Camera : public Component {
public:
  float fieldOfView = 60;
  float nearPlane = 0.1f;
  float farPlane = 300;
  glm::vec4 clearColor{0.72f, 0.82f, 0.92f, 1};
  std::uint32_t cullingMask = 0xffffffffu;
  glm::vec4 viewport{0, 0, 1, 1};
  float depth = 0;           // lower draws first among screen cameras
  RenderTargetHandle target; // a Renderer::CreateRenderTexture handle; none: the screen

  // The scene's main camera: the active one on an object tagged "MainCamera", else the first
  // active one; null without cameras. A walk of the scene's cameras, not of its objects.
  static Camera* Main(const Scene& scene);

  // The viewpoint for Renderer::Render, from the transform as it is now.
  RenderCamera View() const;
  void VisitFields(FieldVisitor& visitor) override;
};

} // namespace Engine
