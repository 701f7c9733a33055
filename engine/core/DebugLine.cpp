/*
 * Breaks wire shapes into straight segments and appends them to the caller's list, leaving what is
 * already there. Sphere and Capsule turn the local axes by the rotation first and then build on
 * Circle and HalfCircle, which work with two axes in world space. Those axes are expected to be
 * perpendicular and of unit length, otherwise the curve comes out stretched.
 */
#include "engine/core/DebugLine.h"

#include <glm/ext/scalar_constants.hpp>

#include <algorithm>
#include <cmath>

namespace Engine::WireShapes {

namespace {

constexpr int kCircleSegments = 24;

// Half a circle from +axisV through +axisU to -axisV: the cap of a capsule seen from one side.
void HalfCircle(std::vector<DebugLine>& out, glm::vec3 centre, glm::vec3 axisU, glm::vec3 axisV, float radius,
                glm::vec4 color) {
  // Half the segments for half the angle, so caps and full circles both step by 15 degrees.
  constexpr int segments = kCircleSegments / 2;
  glm::vec3 last = centre + axisV * radius;
  for (int i = 1; i <= segments; ++i) {
    const float angle = glm::pi<float>() * static_cast<float>(i) / segments;
    // Halfway, at i = 6, the angle is 90 degrees and the point is centre + axisU * radius, the tip
    // of the cap.
    const glm::vec3 next = centre + (axisU * std::sin(angle) + axisV * std::cos(angle)) * radius;
    out.push_back({last, next, color});
    last = next;
  }
}

} // namespace

void Circle(std::vector<DebugLine>& out, glm::vec3 centre, glm::vec3 axisU, glm::vec3 axisV, float radius,
            glm::vec4 color) {
  glm::vec3 last = centre + axisU * radius;
  for (int i = 1; i <= kCircleSegments; ++i) {
    const float angle = 2 * glm::pi<float>() * static_cast<float>(i) / kCircleSegments;
    const glm::vec3 next = centre + (axisU * std::cos(angle) + axisV * std::sin(angle)) * radius;
    out.push_back({last, next, color});
    last = next;
  }
}

void Sphere(std::vector<DebugLine>& out, glm::vec3 centre, glm::quat rotation, float radius, glm::vec4 color) {
  const glm::vec3 x = rotation * glm::vec3(1, 0, 0), y = rotation * glm::vec3(0, 1, 0),
                  z = rotation * glm::vec3(0, 0, 1);
  Circle(out, centre, x, y, radius, color);
  Circle(out, centre, y, z, radius, color);
  Circle(out, centre, z, x, radius, color);
}

void Box(std::vector<DebugLine>& out, glm::vec3 centre, glm::quat rotation, glm::vec3 size, glm::vec4 color) {
  const glm::vec3 half = size * 0.5f;
  // The bits of i pick the sign on each axis: with size (2, 4, 6), corner 5 has bits x and z set
  // and lies at (1, -2, 3) before rotation.
  const auto corner = [&](int i) {
    const glm::vec3 local((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z);
    return centre + rotation * local;
  };
  // Corners are numbered by their bits (x, y, z); an edge joins two corners one bit apart.
  for (int i = 0; i < 8; ++i)
    for (int bit = 1; bit < 8; bit <<= 1)
      if ((i & bit) == 0) out.push_back({corner(i), corner(i | bit), color});
}

void Capsule(std::vector<DebugLine>& out, glm::vec3 centre, glm::quat rotation, float radius, float height,
             glm::vec4 color) {
  const glm::vec3 x = rotation * glm::vec3(1, 0, 0), y = rotation * glm::vec3(0, 1, 0),
                  z = rotation * glm::vec3(0, 0, 1);
  // Distance from the centre to the middle of each cap. Height 4 and radius 1 give 1; a height
  // below twice the radius gives 0, and the capsule is drawn as a sphere.
  const float reach = std::max(0.0f, height * 0.5f - radius);
  const glm::vec3 top = centre + y * reach, bottom = centre - y * reach;
  Circle(out, top, x, z, radius, color);
  Circle(out, bottom, x, z, radius, color);
  // These sides start and end where the half circles below begin and finish, so the outline
  // closes.
  for (const glm::vec3 side : {x, -x, z, -z}) out.push_back({top + side * radius, bottom + side * radius, color});
  HalfCircle(out, top, y, x, radius, color);
  HalfCircle(out, top, y, z, radius, color);
  // The negated axis makes the lower caps bulge downwards.
  HalfCircle(out, bottom, -y, x, radius, color);
  HalfCircle(out, bottom, -y, z, radius, color);
}

} // namespace Engine::WireShapes
