/*
 * Collects triangles, boxes and area marks, then bakes them with Recast and packs the result into
 * a Detour mesh with its query object. Boxes become triangles and share the triangle path; the
 * first bad input is remembered there and reported when the bake starts. The bake runs from voxels
 * through filtering, erosion, marking, regions and outlines to polygons, and the order matters
 * because the steps rewrite or consume the grid of those before. It leaves the collected input
 * untouched, so it can be repeated.
 */
#include "engine/navigation/NavMeshBuilder.h"

#include "engine/navigation/NavMeshData.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

namespace Engine {

namespace {

// Six is also the most vertices Detour accepts in a polygon, so this cannot be raised on its own.
constexpr int kVertsPerPoly = 6;
// Beyond this the voxel grid takes hundreds of megabytes: the cell size is wrong for the level.
constexpr long long kMaxGridCells = 4096LL * 4096LL;

Failure BuildFailure(const std::string& why) { return Failure{"Navigation mesh build failed: " + why}; }

// Keeps Recast's last error so that a failed step can say why.
class BuildContext : public rcContext {
public:
  // The base constructor's flag turns on both logging and timers. Logging must stay on, or doLog
  // is never reached and failures lose their reason.
  BuildContext() : rcContext(true) { enableTimer(false); }
  const std::string& LastError() const { return _lastError; }

protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    // A later error replaces an earlier one. The clamp matters because a negative length would
    // become a huge size in the cast.
    if (category == RC_LOG_ERROR) _lastError.assign(msg, static_cast<std::size_t>(std::max(len, 0)));
  }

private:
  std::string _lastError;
};

// Recast objects must go back through their matching free functions, not `delete`. Holding them
// this way lets Build return at a failed step without leaking the earlier results.
struct RecastDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <typename T> using RecastPtr = std::unique_ptr<T, RecastDeleter>;

std::array<glm::vec3, 8> BoxCorners(const NavBox& box) {
  std::array<glm::vec3, 8> corners;
  for (int i = 0; i < 8; ++i) {
    // The bits of i pick the signs, so i = 5 (binary 101) is +x, -y, +z. The face table in AddBox
    // depends on this numbering.
    const glm::vec3 sign{(i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f};
    corners[static_cast<std::size_t>(i)] = box.center + box.rotation * (sign * box.halfExtents);
  }
  return corners;
}

// Convex hull of the box's corners seen from above (x, z), for marking the area under it.
std::vector<glm::vec3> FootprintHull(const std::array<glm::vec3, 8>& corners) {
  std::vector<glm::vec3> points(corners.begin(), corners.end());
  // The two sweeps below need the points ordered by x, then z.
  std::sort(points.begin(), points.end(),
            [](const glm::vec3& a, const glm::vec3& b) { return a.x < b.x || (a.x == b.x && a.z < b.z); });
  // Twice the signed area of triangle o, a, b in the x-z plane; zero means the points lie on one
  // line or coincide.
  auto cross = [](const glm::vec3& o, const glm::vec3& a, const glm::vec3& b) {
    return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x);
  };
  std::vector<glm::vec3> hull(points.size() * 2);
  std::size_t k = 0;
  // First half of the hull. Popping on zero as well drops duplicates and points along an edge, so
  // an upright box, whose eight corners fall on four places, ends with four points.
  for (const glm::vec3& p : points) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0.0f) --k;
    hull[k++] = p;
  }
  // Second half, walking back from the last but one point, since the last is already in the hull.
  // `lower` protects the first half from being popped.
  for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
    hull[k++] = points[i];
  }
  // The backward sweep ends on the starting point again, so that repeat is cut off. Corners all on
  // one line leave two points, which Build skips.
  hull.resize(k > 1 ? k - 1 : k);
  return hull;
}

// Trims the six decimals of to_string: 0.250000 becomes 0.25, and 45.000000 becomes "45." and then
// 45.
std::string Describe(float value) {
  std::string text = std::to_string(value);
  text.erase(text.find_last_not_of('0') + 1);
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

// Returns the first setting that fails. The conditions state the good case, so a NaN, for which
// such comparisons are false, is rejected too.
std::optional<Failure> CheckSettings(const NavBuildSettings& s) {
  struct Check {
    const char* name;
    float value;
    bool ok;
    const char* expected;
  };
  const Check checks[] = {
      {"cell size", s.cellSize, s.cellSize > 0.0f, "positive"},
      {"cell height", s.cellHeight, s.cellHeight > 0.0f, "positive"},
      {"agent radius", s.agentRadius, s.agentRadius >= 0.0f, "zero or more"},
      {"agent height", s.agentHeight, s.agentHeight > 0.0f, "positive"},
      {"agent max climb", s.agentMaxClimb, s.agentMaxClimb >= 0.0f, "zero or more"},
      {"agent max slope", s.agentMaxSlope, s.agentMaxSlope >= 0.0f && s.agentMaxSlope < 90.0f,
       "between 0 and 90 degrees"},
      {"edge max error", s.edgeMaxError, s.edgeMaxError >= 0.0f, "zero or more"},
      // Recast's unsampled detail path (a distance under one cell) crashes in this build.
      {"detail sample distance", s.detailSampleDistance, s.detailSampleDistance >= 1.0f, "1 cell or more"},
      {"detail sample max error", s.detailSampleMaxError, s.detailSampleMaxError >= 0.0f, "zero or more"},
  };
  for (const Check& check : checks)
    if (!check.ok)
      return BuildFailure(std::string(check.name) + " must be " + check.expected + ", found " + Describe(check.value));
  return std::nullopt;
}

} // namespace

NavMesh::Data::~Data() {
  // The query refers to the mesh, so it goes first.
  dtFreeNavMeshQuery(query);
  dtFreeNavMesh(mesh);
}

void NavMeshBuilder::AddTriangles(std::span<const glm::vec3> vertices, std::span<const uint32_t> indices,
                                  NavGeometryKind kind) {
  // After one bad call, further triangles are ignored until Clear, which keeps the first error as
  // the one reported. Both checks below finish before anything is appended, so a rejected call
  // adds nothing.
  if (!_inputError.empty()) return;
  if (indices.size() % 3 != 0) {
    _inputError = "triangle index count " + std::to_string(indices.size()) + " is not a multiple of 3";
    return;
  }
  for (uint32_t index : indices) {
    if (index >= vertices.size()) {
      _inputError = "triangle index " + std::to_string(index) + " is out of range (" + std::to_string(vertices.size()) +
                    " vertices)";
      return;
    }
  }
  // Indices arrive relative to the caller's own vertices. With 8 vertices already stored, an
  // incoming index 2 is stored as 10.
  const auto base = static_cast<uint32_t>(_vertices.size());
  _vertices.insert(_vertices.end(), vertices.begin(), vertices.end());
  for (uint32_t index : indices) _indices.push_back(base + index);
  // One kind per triangle keeps this list a third as long as _indices; Build takes its triangle
  // count from it.
  _triangleKinds.insert(_triangleKinds.end(), indices.size() / 3, kind);
}

void NavMeshBuilder::AddBox(const NavBox& box, NavGeometryKind kind) {
  const std::array<glm::vec3, 8> corners = BoxCorners(box);
  // Corner i has bit 0 = +x, bit 1 = +y, bit 2 = +z; each face is listed so that its
  // triangles wind counter-clockwise seen from outside, which Recast reads as the face's up.
  static constexpr uint32_t kFaces[6][4] = {
      {0, 4, 6, 2}, // -x
      {1, 3, 7, 5}, // +x
      {0, 1, 5, 4}, // -y
      {2, 6, 7, 3}, // +y
      {0, 2, 3, 1}, // -z
      {4, 5, 7, 6}, // +z
  };
  std::array<uint32_t, 36> indices;
  std::size_t n = 0;
  for (const auto& face : kFaces) {
    // Splits the quad along the diagonal from its first to its third corner: {2, 6, 7, 3} gives 2,
    // 6, 7 and 2, 7, 3. Both keep the face's winding, from which Build computes the normal.
    for (uint32_t i : {face[0], face[1], face[2], face[0], face[2], face[3]}) indices[n++] = i;
  }
  AddTriangles(corners, indices, kind);
}

// The id is not checked here; Build rejects a bad one before baking. List order is kept because
// later marks overwrite earlier ones.
void NavMeshBuilder::MarkArea(const NavBox& box, int area) { _marks.push_back({box, area}); }

void NavMeshBuilder::Clear() {
  _vertices.clear();
  _indices.clear();
  _triangleKinds.clear();
  _marks.clear();
  _inputError.clear();
}

Result<NavMesh> NavMeshBuilder::Build() const {
  if (!_inputError.empty()) return BuildFailure(_inputError);
  if (auto failure = CheckSettings(_settings)) return *failure;
  if (_indices.empty()) return BuildFailure("no input triangles (add ground boxes or triangles before building)");
  // Recast reserves 0 for unwalkable cells and 63 for ordinary walkable ones, so a mark using
  // either could not be told apart from them.
  for (const Mark& mark : _marks) {
    if (mark.area < 1 || mark.area > NavMesh::kMaxArea)
      return BuildFailure("marked area id must be between 1 and " + std::to_string(NavMesh::kMaxArea) + ", found " +
                          std::to_string(mark.area));
  }

  const NavBuildSettings& s = _settings;
  rcConfig config{};
  config.cs = s.cellSize;
  config.ch = s.cellHeight;
  config.walkableSlopeAngle = s.agentMaxSlope;
  // Recast wants these in whole cells, rounded to the cautious side: height and radius up, climb
  // down. With a cell height of 0.3, a height of 2 becomes 7 cells and a climb of 0.5 becomes 1.
  config.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  config.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
  config.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  config.maxEdgeLen = static_cast<int>(s.edgeMaxLength / s.cellSize);
  config.maxSimplificationError = s.edgeMaxError;
  // The settings are side lengths in cells while Recast compares cell counts, so a side of 8 means
  // 64 cells.
  config.minRegionArea = s.regionMinSize * s.regionMinSize;
  config.mergeRegionArea = s.regionMergeSize * s.regionMergeSize;
  config.maxVertsPerPoly = kVertsPerPoly;
  // Unlike the cell counts above, the two detail values are in world units.
  config.detailSampleDist = s.cellSize * s.detailSampleDistance;
  config.detailSampleMaxError = s.cellHeight * s.detailSampleMaxError;

  // Reads the vector as a flat run of floats, three per vertex. It cannot be empty here: there are
  // indices, and AddTriangles accepted them only if they pointed at existing vertices.
  const auto* verts = &_vertices.front().x;
  const int vertexCount = static_cast<int>(_vertices.size());
  const int triangleCount = static_cast<int>(_triangleKinds.size());
  rcCalcBounds(verts, vertexCount, config.bmin, config.bmax);
  rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
  // Checked before the grid is allocated. The product is taken in 64 bits because 70000 x 70000
  // cells would overflow an int.
  if (static_cast<long long>(config.width) * config.height > kMaxGridCells)
    return BuildFailure("the geometry spans " + std::to_string(config.width) + " x " + std::to_string(config.height) +
                        " cells: raise the cell size");

  // Areas per triangle: steep faces and obstacles are not walkable.
  std::vector<unsigned char> areas(static_cast<std::size_t>(triangleCount), RC_NULL_AREA);
  const float walkableY = std::cos(glm::radians(s.agentMaxSlope));
  for (int t = 0; t < triangleCount; ++t) {
    // Obstacle triangles keep the null area but are still rasterized below, and that is how they
    // block the ground.
    if (_triangleKinds[static_cast<std::size_t>(t)] != NavGeometryKind::Walkable) continue;
    const glm::vec3& a = _vertices[_indices[static_cast<std::size_t>(t) * 3]];
    const glm::vec3& b = _vertices[_indices[static_cast<std::size_t>(t) * 3 + 1]];
    const glm::vec3& c = _vertices[_indices[static_cast<std::size_t>(t) * 3 + 2]];
    const glm::vec3 normal = glm::cross(b - a, c - a);
    const float length = glm::length(normal);
    // The y part of the unit normal is the cosine of the slope. With a limit of 45 degrees
    // (0.707), a 30 degree face (0.866) passes and a 60 degree one (0.5) does not; faces pointing
    // down are negative and fail. The length test keeps zero-area triangles from dividing by zero.
    if (length > 0.0f && normal.y / length > walkableY) areas[static_cast<std::size_t>(t)] = RC_WALKABLE_AREA;
  }
  if (std::none_of(areas.begin(), areas.end(), [](unsigned char a) { return a != RC_NULL_AREA; }))
    return BuildFailure("no walkable faces: the input has only obstacles or faces steeper than " +
                        Describe(s.agentMaxSlope) + " degrees");

  BuildContext ctx;
  // Holds the context by reference, so the message carries whatever error was logged last when the
  // step failed.
  auto stepFailure = [&ctx](const char* step) {
    return BuildFailure(std::string(step) + (ctx.LastError().empty() ? std::string() : ": " + ctx.LastError()));
  };

  RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
  if (!solid ||
      !rcCreateHeightfield(&ctx, *solid, config.width, config.height, config.bmin, config.bmax, config.cs, config.ch))
    return stepFailure("could not create the voxel grid");
  const std::vector<int> triangles(_indices.begin(), _indices.end());
  if (!rcRasterizeTriangles(&ctx, verts, vertexCount, triangles.data(), areas.data(), triangleCount, *solid,
                            config.walkableClimb))
    return stepFailure("could not rasterize the input triangles");
  // This filter can make low steps walkable again, so it runs before the two that take walkability
  // away; run later, it could undo the ledge filter.
  rcFilterLowHangingWalkableObstacles(&ctx, config.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, config.walkableHeight, config.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, config.walkableHeight, *solid);

  RecastPtr<rcCompactHeightfield> compact(rcAllocCompactHeightfield());
  if (!compact || !rcBuildCompactHeightfield(&ctx, config.walkableHeight, config.walkableClimb, *solid, *compact))
    return stepFailure("could not build the compact voxel grid");
  // The later steps use just the compact grid, so the full one is released early to lower peak
  // memory.
  solid.reset();
  if (!rcErodeWalkableArea(&ctx, config.walkableRadius, *compact))
    return stepFailure("could not keep the agent radius clear of walls");

  // Marking follows erosion and changes only cells that are still walkable, so a mark cannot bring
  // back carved ground. It must precede the regions, which split where the area id changes; that
  // gives a marked area polygons of its own to switch.
  for (const Mark& mark : _marks) {
    const std::array<glm::vec3, 8> corners = BoxCorners(mark.box);
    const std::vector<glm::vec3> hull = FootprintHull(corners);
    if (hull.size() < 3) continue; // a box flat seen from above covers no ground
    // The mark fills the footprint from the lowest to the highest corner, so a tilted box covers
    // more than its own volume.
    float hmin = corners[0].y, hmax = corners[0].y;
    for (const glm::vec3& c : corners) {
      hmin = std::min(hmin, c.y);
      hmax = std::max(hmax, c.y);
    }
    rcMarkConvexPolyArea(&ctx, &hull.front().x, static_cast<int>(hull.size()), hmin, hmax,
                         static_cast<unsigned char>(mark.area), *compact);
  }

  // rcBuildRegions grows its regions from this distance field, so it cannot run first.
  if (!rcBuildDistanceField(&ctx, *compact)) return stepFailure("could not build distances");
  if (!rcBuildRegions(&ctx, *compact, 0, config.minRegionArea, config.mergeRegionArea))
    return stepFailure("could not split the ground into regions");

  RecastPtr<rcContourSet> contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&ctx, *compact, config.maxSimplificationError, config.maxEdgeLen, *contours))
    return stepFailure("could not trace the region outlines");
  if (contours->nconts == 0)
    return BuildFailure("no walkable surface is left: the ground is smaller than the agent "
                        "(radius " +
                        Describe(s.agentRadius) + ", height " + Describe(s.agentHeight) + ") or covered by obstacles");

  RecastPtr<rcPolyMesh> polys(rcAllocPolyMesh());
  if (!polys || !rcBuildPolyMesh(&ctx, *contours, config.maxVertsPerPoly, *polys))
    return stepFailure("could not build polygons");
  RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
  if (!detail ||
      !rcBuildPolyMeshDetail(&ctx, *polys, *compact, config.detailSampleDist, config.detailSampleMaxError, *detail))
    return stepFailure("could not build the height detail");
  // Detour stores vertex indices in 16 bits and refuses 0xffff or more; testing here gives a
  // message that says what to change.
  if (polys->nverts >= 0xffff)
    return BuildFailure("the mesh has " + std::to_string(polys->nverts) +
                        " vertices, more than 65534: raise the cell size or split the level");

  // The query filter set up below requires kNavPolyWalk, so a polygon left at 0 would never be
  // found.
  for (int i = 0; i < polys->npolys; ++i) polys->flags[i] = polys->areas[i] == RC_NULL_AREA ? 0 : kNavPolyWalk;

  dtNavMeshCreateParams params{};
  // These pointers are borrowed: `polys` and `detail` must stay alive until dtCreateNavMeshData
  // has copied them into its own buffer.
  params.verts = polys->verts;
  params.vertCount = polys->nverts;
  params.polys = polys->polys;
  params.polyAreas = polys->areas;
  params.polyFlags = polys->flags;
  params.polyCount = polys->npolys;
  params.nvp = polys->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  // World units here, not the cell counts of `config`.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  rcVcopy(params.bmin, polys->bmin);
  rcVcopy(params.bmax, polys->bmax);
  params.cs = config.cs;
  params.ch = config.ch;
  params.buildBvTree = true;

  unsigned char* navData = nullptr;
  int navDataSize = 0;
  if (!dtCreateNavMeshData(&params, &navData, &navDataSize)) return BuildFailure("could not pack the navigation data");

  auto data = std::make_shared<NavMesh::Data>();
  data->mesh = dtAllocNavMesh();
  if (!data->mesh || dtStatusFailed(data->mesh->init(navData, navDataSize, DT_TILE_FREE_DATA))) {
    // DT_TILE_FREE_DATA gives the buffer to the mesh only when init succeeds, so after a failure
    // it is still ours to free. Once init has succeeded, the mesh frees it, which is why the query
    // failure below does not.
    dtFree(navData);
    return BuildFailure("could not load the navigation data");
  }
  data->query = dtAllocNavMeshQuery();
  if (!data->query || dtStatusFailed(data->query->init(data->mesh, 2048)))
    return BuildFailure("could not create the path finder");

  data->filter.setIncludeFlags(kNavPolyWalk);
  // Exclusion wins over inclusion: a polygon carrying both flags is skipped, so it can be disabled
  // without losing its walk flag.
  data->filter.setExcludeFlags(kNavPolyDisabled);
  data->areaEnabled.fill(true);
  // The const pointer selects the public getTile overload; the non-const one is private in Detour.
  const dtNavMesh* mesh = data->mesh;
  const dtMeshTile* tile = mesh->getTile(0);
  const dtPolyRef base = mesh->getPolyRefBase(tile);
  for (int i = 0; i < tile->header->polyCount; ++i) {
    const unsigned char area = tile->polys[i].getArea();
    // The tile's base reference has polygon index 0 in its low bits, so or-ing in i gives the full
    // reference. Grouping by area id spares a switch of one area from scanning the whole mesh.
    data->areaPolys[area].push_back(base | static_cast<dtPolyRef>(i));
  }
  data->polygonCount = tile->header->polyCount;
  data->boundsMin = {config.bmin[0], config.bmin[1], config.bmin[2]};
  data->boundsMax = {config.bmax[0], config.bmax[1], config.bmax[2]};
  return NavMesh(std::move(data));
}

} // namespace Engine
