#pragma once
// A line drawn in development views (the debug overlay), in world space, and the wire forms of the
// shapes that physics outlines and gizmos draw with it. Plain data and helpers: whoever fills a list
// owns it; the renderer draws them unlit and without fog (DrawList::lines hidden behind the scene,
// DrawList::overlayLines over it).

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace Engine {

struct DebugLine {
  glm::vec3 from{0.0f};
  glm::vec3 to{0.0f};
  glm::vec4 color{1.0f};

  static constexpr glm::vec4 Green{0.0f, 1.0f, 0.0f, 1.0f};
  static constexpr glm::vec4 Red{1.0f, 0.0f, 0.0f, 1.0f};
};

// Wire shapes appended to `out`. Rotations turn the shape's local axes; a capsule stands along its
// local Y with `height` the total height, caps included (as physics shapes describe it).
namespace WireShapes {

void Circle(std::vector<DebugLine>& out, glm::vec3 centre, glm::vec3 axisU, glm::vec3 axisV, float radius,
            glm::vec4 color);
// Three great circles, one around each local axis.
void Sphere(std::vector<DebugLine>& out, glm::vec3 centre, glm::quat rotation, float radius, glm::vec4 color);
// The twelve edges of a box of `size` (full edge lengths).
void Box(std::vector<DebugLine>& out, glm::vec3 centre, glm::quat rotation, glm::vec3 size, glm::vec4 color);
void Capsule(std::vector<DebugLine>& out, glm::vec3 centre, glm::quat rotation, float radius, float height,
             glm::vec4 color);

} // namespace WireShapes

} // namespace Engine
