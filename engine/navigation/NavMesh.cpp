/*
 * Answers path, ray and nearest-point queries on a Detour mesh and switches numbered areas on and
 * off. Positions are first snapped to a polygon through Data::Nearest, where a ref of 0 means
 * nothing was found, and the Detour query starts from there. Switching an area rewrites the flags
 * of its polygons, which Detour's query filters go by, so no mesh is rebuilt. The data is shared,
 * so a NavCrowd made on the mesh sees the same flags.
 */
#include "engine/navigation/NavMesh.h"

#include "engine/navigation/NavMeshData.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <cassert>
#include <cfloat>

namespace Engine {

namespace {
constexpr int kMaxPathPolys = 256;

float HorizontalDistance(const glm::vec3& a, const glm::vec3& b) {
  return glm::length(glm::vec2(b.x - a.x, b.z - a.z));
}
} // namespace

// Detour also reports success when no polygon lies in the search box, so callers must test the ref
// for 0. `nearest` may be null and is written only when a polygon was found.
dtPolyRef NavMesh::Data::Nearest(const glm::vec3& point, const glm::vec3& extents, glm::vec3* nearest) const {
  dtPolyRef ref = 0;
  glm::vec3 found = point;
  if (dtStatusFailed(query->findNearestPoly(NavFloats(point), NavFloats(extents), &filter, &ref, NavFloats(found))))
    return 0;
  if (ref != 0 && nearest) *nearest = found;
  return ref;
}

float NavPath::Length() const {
  float length = 0.0f;
  for (std::size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
  return length;
}

NavMesh::NavMesh(std::shared_ptr<Data> data) : _data(std::move(data)) {}
// A moved-from mesh holds no data; it may only be destroyed or assigned to.
NavMesh::NavMesh(NavMesh&&) noexcept = default;
NavMesh& NavMesh::operator=(NavMesh&&) noexcept = default;
NavMesh::~NavMesh() = default;

std::optional<glm::vec3> NavMesh::NearestPoint(const glm::vec3& point, const glm::vec3& extents) const {
  glm::vec3 nearest;
  if (_data->Nearest(point, extents, &nearest) == 0) return std::nullopt;
  return nearest;
}

bool NavMesh::IsOnMesh(const glm::vec3& point, float tolerance) const {
  glm::vec3 nearest;
  if (_data->Nearest(point, glm::vec3(tolerance), &nearest) == 0) return false;
  // The search box reaches further at its corners than `tolerance`: with 0.5, a corner is 0.87
  // away. The distance check cuts it down to a sphere.
  return glm::distance(point, nearest) <= tolerance;
}

NavPath NavMesh::FindPath(const glm::vec3& start, const glm::vec3& end, const glm::vec3& extents) const {
  NavPath result;
  glm::vec3 from, to;
  const dtPolyRef startRef = _data->Nearest(start, extents, &from);
  const dtPolyRef endRef = _data->Nearest(end, extents, &to);
  if (startRef == 0 || endRef == 0) return result;

  dtPolyRef polys[kMaxPathPolys];
  int polyCount = 0;
  const dtStatus status = _data->query->findPath(startRef, endRef, NavFloats(from), NavFloats(to), &_data->filter,
                                                 polys, &polyCount, kMaxPathPolys);
  if (dtStatusFailed(status) || polyCount == 0) return result;
  // Comparing the last polygon as well catches a path cut off when the buffer of 256 polygons is
  // full.
  const bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || polys[polyCount - 1] != endRef;
  if (partial) {
    // Aim the corners at the reachable point nearest the wanted end.
    glm::vec3 closest = to;
    // The straight path must end on the last polygon of the corridor, and the wanted end lies
    // outside it.
    _data->query->closestPointOnPoly(polys[polyCount - 1], NavFloats(to), NavFloats(closest), nullptr);
    to = closest;
  }

  glm::vec3 corners[kMaxPathPolys];
  int cornerCount = 0;
  if (dtStatusFailed(_data->query->findStraightPath(NavFloats(from), NavFloats(to), polys, polyCount, &corners[0].x,
                                                    nullptr, nullptr, &cornerCount, kMaxPathPolys)))
    return result;
  result.corners.assign(corners, corners + cornerCount);
  result.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
  return result;
}

bool NavMesh::IsReachable(const glm::vec3& start, const glm::vec3& end, const glm::vec3& extents) const {
  return FindPath(start, end, extents).status == NavPathStatus::Complete;
}

NavRaycastHit NavMesh::Raycast(const glm::vec3& start, const glm::vec3& end, const glm::vec3& extents) const {
  NavRaycastHit result;
  // When no mesh is near the start or the cast fails, the result keeps this unsnapped start.
  result.position = start;
  glm::vec3 from;
  const dtPolyRef startRef = _data->Nearest(start, extents, &from);
  if (startRef == 0) return result;

  dtPolyRef visited[kMaxPathPolys];
  dtRaycastHit hit{};
  hit.path = visited;
  hit.maxPath = kMaxPathPolys;
  if (dtStatusFailed(_data->query->raycast(startRef, NavFloats(from), NavFloats(end), &_data->filter, 0, &hit)))
    return result;

  // Detour sets t to FLT_MAX when the ray reaches its end without meeting a border. Otherwise t is
  // a fraction of the ray: from x = 0 to x = 10, a t of 0.25 puts the hit at x = 2.5.
  result.hit = hit.t != FLT_MAX;
  glm::vec3 position = result.hit ? from + (end - from) * hit.t : end;
  if (hit.pathCount > 0) {
    float height = position.y;
    // The cast ignores height, so y is read from the last polygon crossed. If that fails, the y on
    // the line from start to end stays.
    if (dtStatusSucceed(_data->query->getPolyHeight(visited[hit.pathCount - 1], NavFloats(position), &height)))
      position.y = height;
  }
  result.position = position;
  if (result.hit) result.normal = {hit.hitNormal[0], hit.hitNormal[1], hit.hitNormal[2]};
  // Measured from the snapped start and without height: an offset of (3, 5, 4) counts as 5.
  result.distance = HorizontalDistance(from, position);
  return result;
}

void NavMesh::SetAreaEnabled(int area, bool enabled) {
  assert(area >= 1 && area <= kMaxArea && "NavMesh::SetAreaEnabled: area ids run from 1 to 62");
  const auto index = static_cast<std::size_t>(area);
  // Remembered apart from the polygon flags, so IsAreaEnabled answers even for an area without
  // polygons.
  _data->areaEnabled[index] = enabled;
  const unsigned short flags = enabled ? kNavPolyWalk : kNavPolyDisabled;
  // Replaces all flags of the polygon, so it carries either the walk flag or the disabled flag,
  // not both.
  for (dtPolyRef ref : _data->areaPolys[index]) _data->mesh->setPolyFlags(ref, flags);
}

bool NavMesh::IsAreaEnabled(int area) const {
  assert(area >= 1 && area <= kMaxArea && "NavMesh::IsAreaEnabled: area ids run from 1 to 62");
  return _data->areaEnabled[static_cast<std::size_t>(area)];
}

int NavMesh::AreaPolygonCount(int area) const {
  assert(area >= 1 && area <= kMaxArea && "NavMesh::AreaPolygonCount: area ids run from 1 to 62");
  return static_cast<int>(_data->areaPolys[static_cast<std::size_t>(area)].size());
}

int NavMesh::PolygonCount() const { return _data->polygonCount; }
glm::vec3 NavMesh::BoundsMin() const { return _data->boundsMin; }
glm::vec3 NavMesh::BoundsMax() const { return _data->boundsMax; }

} // namespace Engine
