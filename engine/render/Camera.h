#pragma once
// A camera on its object: position and rotation come from the transform. The render system draws
// the scene once per active camera each frame, render-texture cameras first, then by `depth`.

#include "engine/render/RenderCamera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <memory>

namespace Engine {

// A half line: from `origin` along `direction` (unit length).
struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0, 0, 1};
};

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
  // Scene files ask for an offscreen image by size instead ("_renderTextureSize": [256, 256]): the
  // camera then draws into TargetTexture(), which raw UI images can show. [0, 0]: no such image.
  glm::ivec2 renderTextureSize{0, 0};
  bool depthTexture = false; // also render a depth texture (RenderCamera::depthTexture)

  // The image of renderTextureSize, made on first call and shared with whoever shows it; null
  // when renderTextureSize is not positive. A later change of size makes a new image.
  const std::shared_ptr<RenderTexture>& TargetTexture();
  // Draws somewhere other than the screen (a target or a render texture of its own).
  bool Offscreen() const { return target || (renderTextureSize.x > 0 && renderTextureSize.y > 0); }

  // The scene's main camera: the active one on an object tagged "MainCamera", else the first
  // active one; null without cameras. A walk of the scene's cameras, not of its objects.
  static Camera* Main(const Scene& scene);

  // The viewpoint for Renderer::Render, from the transform as it is now.
  RenderCamera View() const;

  // Viewport coordinates: x and y from 0 (left, bottom) to 1 (right, top) of this camera's
  // viewport, z the distance along the camera's forward axis (negative: behind it). Points
  // outside 0..1 lie off screen. The screen is taken as the game's portrait 540 x 960 (the
  // shape the game is designed for; the window keeps it), so the answers do not depend on a
  // window and hold headless. They use the transform as it is now.
  static constexpr float kScreenAspect = 540.0f / 960.0f;
  // The aspect (width / height) of this camera's viewport on that screen.
  float Aspect() const;
  // The viewport point of a world point (z: its distance in front of the camera). A point in the
  // camera's own plane has no viewport point: the world point comes back unchanged.
  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  // The world point at viewport (x, y) and distance z along the forward axis. A negative z gives
  // the point behind the camera on the line through (x, y), so the direction from it to the
  // camera is the camera's own ray through (x, y).
  glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
  // The ray from the camera's position through viewport point (x, y); x and y may lie outside
  // 0..1 (a ray just off screen).
  Ray ViewportPointToRay(const glm::vec2& viewport) const;
  void VisitFields(FieldVisitor& visitor) override;

private:
  std::shared_ptr<RenderTexture> _targetTexture;
};

} // namespace Engine
