// Wire shapes lie on the surface of the shape they draw, turned and placed as asked, and reach its
// whole extent (a shape squashed onto one plane or one point fails).

#include "engine/core/DebugLine.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <functional>

using namespace Engine;

namespace {

TEST(WireShapes, EveryPointLiesOnTheSurfaceAndTheShapeIsWhole) {
  const glm::vec3 centre(2, -1, 3);
  const glm::quat turn = glm::angleAxis(glm::radians(40.0f), glm::normalize(glm::vec3(1, 2, 0)));
  const glm::vec4 color(0.2f, 0.4f, 0.6f, 1);
  const glm::vec3 boxSize(2, 1, 4);

  struct Case {
    const char* name;
    std::function<void(std::vector<DebugLine>&)> draw;
    // Distance of a local-space point from the surface.
    std::function<float(glm::vec3)> offSurface;
    glm::vec3 halfExtent; // the farthest the shape reaches along each local axis
  };
  const Case cases[] = {
      {"sphere", [&](auto& out) { WireShapes::Sphere(out, centre, turn, 1.5f, color); },
       [](glm::vec3 p) { return std::abs(glm::length(p) - 1.5f); }, glm::vec3(1.5f)},
      {"box", [&](auto& out) { WireShapes::Box(out, centre, turn, boxSize, color); },
       [&](glm::vec3 p) {
         // Corners only: every coordinate at the half size.
         const glm::vec3 d = glm::abs(glm::abs(p) - boxSize * 0.5f);
         return std::max({d.x, d.y, d.z});
       },
       boxSize * 0.5f},
      {"capsule", [&](auto& out) { WireShapes::Capsule(out, centre, turn, 0.5f, 3, color); },
       [](glm::vec3 p) {
         const glm::vec3 axis(0, std::clamp(p.y, -1.0f, 1.0f), 0);
         return std::abs(glm::length(p - axis) - 0.5f);
       },
       glm::vec3(0.5f, 1.5f, 0.5f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<DebugLine> lines;
    c.draw(lines);
    ASSERT_FALSE(lines.empty());
    glm::vec3 reach(0);
    for (const DebugLine& line : lines) {
      EXPECT_EQ(line.color, color);
      for (const glm::vec3 world : {line.from, line.to}) {
        const glm::vec3 local = glm::inverse(turn) * (world - centre);
        EXPECT_LT(c.offSurface(local), 1e-4f) << local.x << ", " << local.y << ", " << local.z;
        reach = glm::max(reach, glm::abs(local));
      }
    }
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(reach[axis], c.halfExtent[axis], 1e-4f) << "axis " << axis;
  }
}

TEST(WireShapes, ABoxIsItsTwelveEdges) {
  std::vector<DebugLine> lines;
  WireShapes::Box(lines, glm::vec3(0), glm::quat(1, 0, 0, 0), glm::vec3(2), glm::vec4(1));
  ASSERT_EQ(lines.size(), 12u);
  for (const DebugLine& line : lines) EXPECT_FLOAT_EQ(glm::length(line.to - line.from), 2) << "an edge, not a diagonal";
}

} // namespace
