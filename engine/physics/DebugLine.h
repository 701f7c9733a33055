#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Engine {

// A line the renderer draws in development views, in world space.
struct DebugLine {
  glm::vec3 from{0.0f};
  glm::vec3 to{0.0f};
  glm::vec4 colour{1.0f};

  static constexpr glm::vec4 Green{0.0f, 1.0f, 0.0f, 1.0f};
  static constexpr glm::vec4 Red{1.0f, 0.0f, 0.0f, 1.0f};
};

} // namespace Engine
