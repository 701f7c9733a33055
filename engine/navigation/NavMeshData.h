#pragma once
// Private to engine/navigation: the Detour objects behind NavMesh, shared with NavCrowd.
// Never include this from outside the module; it pulls in Detour headers.

#include "engine/navigation/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <glm/vec3.hpp>

#include <array>
#include <memory>
#include <vector>

namespace Engine {

// Polygon flags: walkable polygons carry kWalk; a switched-off area's polygons carry only
// kDisabled. Every filter includes kWalk and excludes kDisabled.
inline constexpr unsigned short kNavPolyWalk = 0x01;
inline constexpr unsigned short kNavPolyDisabled = 0x02;
// Area id of ordinary ground, outside the range MarkArea gives.
inline constexpr unsigned char kNavGroundArea = 63;

struct NavMesh::Data {
  Data() = default;
  Data(const Data&) = delete;
  Data& operator=(const Data&) = delete;
  ~Data();

  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtQueryFilter filter;
  // Polygons of each area id, gathered at build time so that a toggle touches only them.
  std::array<std::vector<dtPolyRef>, 64> areaPolys;
  std::array<bool, 64> areaEnabled{};
  glm::vec3 boundsMin{0.0f};
  glm::vec3 boundsMax{0.0f};
  int polygonCount = 0;

  // The nearest enabled polygon to `point` within `extents`, and the point on it (0 if none).
  dtPolyRef Nearest(const glm::vec3& point, const glm::vec3& extents, glm::vec3* nearest) const;
};

inline const std::shared_ptr<NavMesh::Data>& NavMeshDataOf(const NavMesh& mesh) { return mesh._data; }

inline const float* NavFloats(const glm::vec3& v) { return &v.x; }
inline float* NavFloats(glm::vec3& v) { return &v.x; }

} // namespace Engine
