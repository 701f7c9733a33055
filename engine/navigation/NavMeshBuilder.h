#pragma once
// Collects input geometry for a navigation mesh and bakes it.
//
// The input is a triangle soup in world space (Y up) of two kinds: walkable geometry, whose
// faces that are flat enough become ground, and obstacles, which carve the surface wherever
// they stand. Marked regions (a door's opening, a bridge) give the ground inside a box its own
// area id so that its polygons can be switched off and on at run time without a rebuild
// (NavMesh::SetAreaEnabled).
//
// Baking is slow (about 15 ms for a 60 x 60 ground on a desktop): do it at level start, never
// per frame. The builder keeps its input, so it can bake again after more geometry is added.
// The process keeps its last few bakes with their whole input: a build whose settings, triangles
// and marks are the same to the bit as one of them (a level loaded again) loads that bake's mesh
// instead of baking, and yields the same mesh a bake would. Any difference bakes afresh. With a
// bake folder set (SetBakeCacheFolder), each bake is also kept there as a file holding its whole
// input, and a later process with the same input loads the file instead of baking.
// Main thread only.

#include "engine/core/Result.h"
#include "engine/navigation/NavBuildSettings.h"
#include "engine/navigation/NavMesh.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace Engine {

// An oriented box: centre, half sizes along its own axes, and its rotation.
struct NavBox {
  glm::vec3 center{0.0f};
  glm::vec3 halfExtents{0.5f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// Ground inside `box` that gets area `area` (NavMeshBuilder::MarkArea).
struct NavAreaMark {
  NavBox box;
  int area = 0;
};

// Since the process started: bakes run, builds served from the bakes kept in memory, and bakes
// read from bake files.
struct NavBakeCounts {
  long baked = 0;
  long reused = 0;
  long loaded = 0;
};

enum class NavGeometryKind : uint8_t {
  Walkable, // faces no steeper than the agent's slope limit become ground
  Obstacle, // never walkable; carves the ground it overlaps
};

class NavMeshBuilder {
public:
  explicit NavMeshBuilder(NavBuildSettings settings = {}) : _settings(settings) {}

  NavBuildSettings& Settings() { return _settings; }
  const NavBuildSettings& Settings() const { return _settings; }

  // Triangles given as three indices each into `vertices`. Indices are checked by Build.
  void AddTriangles(std::span<const glm::vec3> vertices, std::span<const uint32_t> indices,
                    NavGeometryKind kind = NavGeometryKind::Walkable);
  // A solid box: as ground its top is walkable; as an obstacle it blocks.
  void AddBox(const NavBox& box, NavGeometryKind kind);
  void AddGroundBox(const NavBox& box) { AddBox(box, NavGeometryKind::Walkable); }
  void AddObstacleBox(const NavBox& box) { AddBox(box, NavGeometryKind::Obstacle); }

  // Ground inside `box` gets area `area` (1..NavMesh::kMaxArea). Later marks win where they
  // overlap. Build fails on an area outside that range.
  void MarkArea(const NavBox& box, int area);

  // Drops all geometry and marks; the settings stay.
  void Clear();

  std::size_t TriangleCount() const { return _indices.size() / 3; }

  // Bakes the mesh. Fails with a message that says what to change: no triangles, bad
  // settings, indices out of range, bad area ids, nothing walkable, or too many vertices.
  Result<NavMesh> Build() const;

  // The bake cache of the process (see the top of this file): its counts, a way to empty the bakes
  // kept in memory, and the folder of bake files (empty, the default: no files).
  static NavBakeCounts BakeCounts();
  static void ClearBakeCache();
  static void SetBakeCacheFolder(const std::filesystem::path& folder);

private:
  NavBuildSettings _settings;
  std::vector<glm::vec3> _vertices;
  std::vector<uint32_t> _indices;
  std::vector<NavGeometryKind> _triangleKinds;
  std::vector<NavAreaMark> _marks;
  std::string _inputError; // the first bad AddTriangles call, reported by Build
};

} // namespace Engine
