#pragma once
// A baked navigation mesh and the queries on it.
//
// Made by NavMeshBuilder::Build. Move-only (a moved-from mesh may only be assigned or
// destroyed); a NavCrowd made on it shares its data, so the
// crowd stays valid if the NavMesh object itself goes away first. Queries take world points
// (Y up) and look for the mesh within `extents` (half sizes of a search box) around them.
//
// Marked areas (NavMeshBuilder::MarkArea) can be switched off and on at any time: this is how a
// door opens or closes. The change is immediate for every later query and for crowds on this
// mesh (agents re-plan on their next update), and costs microseconds, unlike a rebuild.
// Main thread only.

#include <glm/vec3.hpp>

#include <memory>
#include <optional>
#include <vector>

namespace Engine {

class NavCrowd;

enum class NavPathStatus {
  Complete, // reaches the requested end (snapped onto the mesh)
  Partial,  // the end is not reachable: the path ends at the nearest reachable point
  Invalid,  // start or end is not near the mesh
};

struct NavPath {
  NavPathStatus status = NavPathStatus::Invalid;
  // Straight-path corners from the start to the end, both included (both snapped onto the mesh).
  std::vector<glm::vec3> corners;

  float Length() const;
};

struct NavRaycastHit {
  bool hit = false;         // true when the ray met a mesh border before its end
  glm::vec3 position{0.0f}; // where it stopped: the border point, or the end of the ray
  glm::vec3 normal{0.0f};   // horizontal normal of the border edge; zero without a hit
  float distance = 0.0f;    // horizontal distance from the start to `position`
};

class NavMesh {
public:
  // Area ids that MarkArea may give; 0 is "not walkable", ordinary ground is its own id.
  static constexpr int kMaxArea = 62;
  static constexpr glm::vec3 kDefaultExtents{2.0f, 4.0f, 2.0f};

  NavMesh(NavMesh&&) noexcept;
  NavMesh& operator=(NavMesh&&) noexcept;
  ~NavMesh();

  // The point of the enabled mesh nearest to `point` within `extents`, or none.
  std::optional<glm::vec3> NearestPoint(const glm::vec3& point, const glm::vec3& extents = kDefaultExtents) const;
  // True when `point` is within `tolerance` of the enabled mesh (any direction).
  bool IsOnMesh(const glm::vec3& point, float tolerance = 0.5f) const;

  NavPath FindPath(const glm::vec3& start, const glm::vec3& end, const glm::vec3& extents = kDefaultExtents) const;
  bool IsReachable(const glm::vec3& start, const glm::vec3& end, const glm::vec3& extents = kDefaultExtents) const;

  // Walks from `start` (snapped onto the mesh) towards `end` along the surface and stops at the
  // first border or disabled area. Without a start on the mesh the result has no hit and
  // position = start.
  NavRaycastHit Raycast(const glm::vec3& start, const glm::vec3& end, const glm::vec3& extents = kDefaultExtents) const;

  // Switches every polygon of a marked area off or on. An area the mesh has no polygons of is
  // remembered, so it reads back as set, but changes nothing.
  void SetAreaEnabled(int area, bool enabled);
  bool IsAreaEnabled(int area) const;
  // Number of polygons baked with this area id (0 for an area that was marked away entirely).
  int AreaPolygonCount(int area) const;

  int PolygonCount() const;
  // World-space bounds of the baked input.
  glm::vec3 BoundsMin() const;
  glm::vec3 BoundsMax() const;

  struct Data; // private: Detour objects, shared with crowds

private:
  friend class NavMeshBuilder;
  friend class NavCrowd;
  // For the module's own code and benchmarks that call Detour directly (NavMeshData.h).
  friend const std::shared_ptr<Data>& NavMeshDataOf(const NavMesh& mesh);
  explicit NavMesh(std::shared_ptr<Data> data);

  std::shared_ptr<Data> _data;
};

} // namespace Engine
