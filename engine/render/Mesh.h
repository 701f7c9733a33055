#pragma once
// The built-in meshes and their vertex data, built on the CPU (no GL needed).
//
// Unit sizes, all centred on the origin, Y up:
//   Box       1 x 1 x 1
//   Sphere    diameter 1
//   Capsule   diameter 1, height 2 (hemispheres included), along Y
//   Cylinder  diameter 1, height 2, along Y
//   Cone      base diameter 1 at y = -0.5, apex at y = +0.5
//   Plane     1 x 1 in XZ, facing +Y (scale it up for a ground)
//   Quad      1 x 1 in XY, facing -Z (toward a camera that looks along +Z)
// Triangles are wound so that their cross-product normal (b - a) x (c - a) points outward.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace Engine {

enum class MeshKind : std::uint8_t { Box, Sphere, Capsule, Cylinder, Cone, Plane, Quad };
inline constexpr int MeshKindCount = 7;

struct MeshVertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint16_t> indices; // triangles
};

MeshData BuildMesh(MeshKind kind);

} // namespace Engine
