#pragma once
// What a camera sees and where its image goes: the viewpoint of one Renderer::Render call.
//
// Coordinates: Y up, forward +Z, right +X (left-handed; a positive yaw turns +Z toward +X).
// The camera looks along rotation * +Z with rotation * +Y as up.

#include "engine/render/Material.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>

namespace Engine {

// An offscreen colour and depth target owned by a Renderer. Zero means "the screen".
struct RenderTargetHandle {
  std::uint32_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(RenderTargetHandle, RenderTargetHandle) = default;
};

struct RenderCamera {
  glm::vec3 position{0, 0, 0};
  glm::quat rotation{1, 0, 0, 0};
  float fieldOfView = 60; // vertical, degrees
  float nearPlane = 0.1f;
  float farPlane = 300;
  bool clear = true; // clear colour and depth of the viewport before drawing
  glm::vec4 clearColor{0.55f, 0.75f, 0.95f, 1};
  glm::vec4 viewport{0, 0, 1, 1};          // x, y, width, height as fractions of the target, origin bottom left
  std::uint32_t cullingMask = 0xffffffffu; // an item on layer L is drawn when bit L is set
  RenderTargetHandle target;               // none: the screen
  // Also render the depth of the opaque surfaces into a texture (a pass of its own before the
  // colour pass) that later passes sample: particles with a soft distance fade where they meet them.
  bool depthTexture = false;

  glm::vec3 Forward() const { return rotation * glm::vec3(0, 0, 1); }
  glm::vec3 Up() const { return rotation * glm::vec3(0, 1, 0); }
  glm::vec3 Right() const { return rotation * glm::vec3(1, 0, 0); }
  glm::mat4 ViewMatrix() const;
  // Perspective for a viewport of the given aspect (width / height), GL clip depth -1..1.
  glm::mat4 ProjectionMatrix(float aspect) const;
  // A rotation that looks from `from` toward `to` with world Y up.
  static glm::quat LookRotation(glm::vec3 from, glm::vec3 to);
};

} // namespace Engine
