/*
 * Collects triangles, boxes and area marks in world space and bakes them into a Detour navigation
 * mesh. Build checks the input, then looks for a finished bake in memory, then in the bake folder,
 * and runs the Recast steps when both miss. Those steps run in a fixed order, each consuming the
 * result of the one before, and end in a packed tile of plain bytes. The cache keeps that tile,
 * and each mesh is loaded from its own copy. One mutex guards the cache and the folder setting for
 * the whole of a build.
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
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace Engine {

namespace {

// Recast may merge triangles into convex polygons of up to this many corners; fewer, larger
// polygons make path searches shorter.
constexpr int kVertsPerPoly = 6;
// Beyond this the voxel grid takes hundreds of megabytes: the cell size is wrong for the level.
constexpr long long kMaxGridCells = 4096LL * 4096LL;

Failure BuildFailure(const std::string& why) { return Failure{"Navigation mesh build failed: " + why}; }

// Keeps Recast's last error so that a failed step can say why.
class BuildContext : public rcContext {
public:
  // Logging stays on because LastError is filled from it; the timers are off because nothing here
  // reads them.
  BuildContext() : rcContext(true) { enableTimer(false); }
  const std::string& LastError() const { return _lastError; }

protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    // Warnings and progress messages are dropped, and a later error replaces an earlier one. A
    // negative length counts as an empty message.
    if (category == RC_LOG_ERROR) _lastError.assign(msg, static_cast<std::size_t>(std::max(len, 0)));
  }

private:
  std::string _lastError;
};

// Recast objects must go back through their own free functions, not delete. With one overload per
// type, a single deleter serves all the pointers, and an early return on a failed step releases
// whatever was built so far.
struct RecastDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <typename T> using RecastPtr = std::unique_ptr<T, RecastDeleter>;

// The bits of the index choose the signs: corner 5 is binary 101, so it lies at +x, -y, +z of the
// box before rotation. AddBox's face table depends on this numbering.
std::array<glm::vec3, 8> BoxCorners(const NavBox& box) {
  std::array<glm::vec3, 8> corners;
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 sign{(i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f};
    corners[static_cast<std::size_t>(i)] = box.center + box.rotation * (sign * box.halfExtents);
  }
  return corners;
}

// Convex hull of the box's corners seen from above (x, z), for marking the area under it.
std::vector<glm::vec3> FootprintHull(const std::array<glm::vec3, 8>& corners) {
  // Sorting by x, then z, lets the hull be built in two sweeps: left to right for one side, right
  // to left for the other.
  std::vector<glm::vec3> points(corners.begin(), corners.end());
  std::sort(points.begin(), points.end(),
            [](const glm::vec3& a, const glm::vec3& b) { return a.x < b.x || (a.x == b.x && a.z < b.z); });
  // Positive when o, a, b turn from +x towards +z. The sweeps pop a point while this is zero or
  // less, which also removes duplicates and points on a straight edge. An axis-aligned box has 8
  // corners but 4 distinct (x, z) points, so its hull has 4.
  auto cross = [](const glm::vec3& o, const glm::vec3& a, const glm::vec3& b) {
    return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x);
  };
  std::vector<glm::vec3> hull(points.size() * 2);
  std::size_t k = 0;
  for (const glm::vec3& p : points) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0.0f) --k;
    hull[k++] = p;
  }
  // The second sweep starts at the last point but one, since the last already ends the first side.
  // `lower` stops it from popping points of that finished side.
  for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
    hull[k++] = points[i];
  }
  // The second sweep ends on the starting point again, so that repeat is cut off. A box with no
  // width seen from above leaves two points, which MarkAreas skips.
  hull.resize(k > 1 ? k - 1 : k);
  return hull;
}

// Trims a number for error messages: 0.400000 becomes 0.4, and 45.000000 first becomes "45." and
// then 45.
std::string Describe(float value) {
  std::string text = std::to_string(value);
  text.erase(text.find_last_not_of('0') + 1);
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

// Reports the first setting out of range, in table order. The conditions state what is allowed
// rather than what is not, so a NaN fails its comparison and is reported too.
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

// What Build reads of the builder, for the steps below.
struct BakeInput {
  const NavBuildSettings& settings;
  std::span<const glm::vec3> vertices;
  std::span<const uint32_t> indices;
  std::span<const NavGeometryKind> triangleKinds;
  std::span<const NavAreaMark> marks;
};

Failure StepFailure(const BuildContext& ctx, const char* step) {
  return BuildFailure(std::string(step) + (ctx.LastError().empty() ? std::string() : ": " + ctx.LastError()));
}

// The steps below rely on this having passed. AddTriangles has checked each index against its
// vertices, so having indices also means having vertices, and MakeConfig may take
// vertices.front().
std::optional<Failure> CheckInput(const BakeInput& input) {
  if (auto failure = CheckSettings(input.settings)) return failure;
  if (input.indices.empty()) return BuildFailure("no input triangles (add ground boxes or triangles before building)");
  for (const NavAreaMark& mark : input.marks) {
    if (mark.area < 1 || mark.area > NavMesh::kMaxArea)
      return BuildFailure("marked area id must be between 1 and " + std::to_string(NavMesh::kMaxArea) + ", found " +
                          std::to_string(mark.area));
  }
  return std::nullopt;
}

// Recast's configuration from the settings, with the voxel grid over the input's bounds.
Result<rcConfig> MakeConfig(const BakeInput& input) {
  const NavBuildSettings& s = input.settings;
  rcConfig config{};
  config.cs = s.cellSize;
  config.ch = s.cellHeight;
  config.walkableSlopeAngle = s.agentMaxSlope;
  // Rounding favours the agent's clearance: height and radius round up, climb rounds down. With
  // the defaults, 2.0 / 0.1 gives 20 cells of height, 0.4 / 0.1 gives 4 of climb and 0.4 / 0.2
  // gives 2 of radius.
  config.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  config.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
  config.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  config.maxEdgeLen = static_cast<int>(s.edgeMaxLength / s.cellSize);
  config.maxSimplificationError = s.edgeMaxError;
  // The settings give the side of a square and Recast wants its area in cells: sides 8 and 20
  // become 64 and 400.
  config.minRegionArea = s.regionMinSize * s.regionMinSize;
  config.mergeRegionArea = s.regionMergeSize * s.regionMergeSize;
  config.maxVertsPerPoly = kVertsPerPoly;
  config.detailSampleDist = s.cellSize * s.detailSampleDistance;
  config.detailSampleMaxError = s.cellHeight * s.detailSampleMaxError;
  // The bounds cover obstacles as well as ground, so a far-off obstacle enlarges the grid. Passing
  // the address of the first x works because a glm::vec3 is three floats with no gap.
  rcCalcBounds(&input.vertices.front().x, static_cast<int>(input.vertices.size()), config.bmin, config.bmax);
  rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
  // Multiplied as long long, since the product of two int sizes could overflow. At the default
  // cell size of 0.2 the limit is a square of about 819 units a side.
  if (static_cast<long long>(config.width) * config.height > kMaxGridCells)
    return BuildFailure("the geometry spans " + std::to_string(config.width) + " x " + std::to_string(config.height) +
                        " cells: raise the cell size");
  return config;
}

// Areas per triangle: steep faces and obstacles are not walkable.
Result<std::vector<unsigned char>> ClassifyTriangles(const BakeInput& input) {
  const std::size_t triangleCount = input.triangleKinds.size();
  // Everything starts as not walkable, so obstacles need no work here. They are still rasterized
  // later, and so take up space that the ground loses.
  std::vector<unsigned char> areas(triangleCount, RC_NULL_AREA);
  const float walkableY = std::cos(glm::radians(input.settings.agentMaxSlope));
  for (std::size_t t = 0; t < triangleCount; ++t) {
    if (input.triangleKinds[t] != NavGeometryKind::Walkable) continue;
    const glm::vec3& a = input.vertices[input.indices[t * 3]];
    const glm::vec3& b = input.vertices[input.indices[t * 3 + 1]];
    const glm::vec3& c = input.vertices[input.indices[t * 3 + 2]];
    // The cross product points up for a face wound counter-clockwise seen from above. Its y
    // divided by its length is the cosine of the slope: 1 for a flat floor, -1 for an underside,
    // against about 0.71 for the default 45 degrees. A triangle without area has length 0 and
    // stays not walkable, which also avoids dividing by zero.
    const glm::vec3 normal = glm::cross(b - a, c - a);
    const float length = glm::length(normal);
    if (length > 0.0f && normal.y / length > walkableY) areas[t] = RC_WALKABLE_AREA;
  }
  if (std::none_of(areas.begin(), areas.end(), [](unsigned char a) { return a != RC_NULL_AREA; }))
    return BuildFailure("no walkable faces: the input has only obstacles or faces steeper than " +
                        Describe(input.settings.agentMaxSlope) + " degrees");
  return areas;
}

// The triangles as voxel spans, with the spans an agent cannot stand on filtered out.
Result<RecastPtr<rcHeightfield>> Rasterize(BuildContext& ctx, const rcConfig& config, const BakeInput& input,
                                           const std::vector<unsigned char>& areas) {
  RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
  if (!solid ||
      !rcCreateHeightfield(&ctx, *solid, config.width, config.height, config.bmin, config.bmax, config.cs, config.ch))
    return StepFailure(ctx, "could not create the voxel grid");
  // Recast takes signed indices, so the unsigned ones are copied into an int array for the call.
  const std::vector<int> triangles(input.indices.begin(), input.indices.end());
  if (!rcRasterizeTriangles(&ctx, &input.vertices.front().x, static_cast<int>(input.vertices.size()), triangles.data(),
                            areas.data(), static_cast<int>(input.triangleKinds.size()), *solid, config.walkableClimb))
    return StepFailure(ctx, "could not rasterize the input triangles");
  // This filter runs first because it can make spans walkable again: something no higher than the
  // climb above walkable ground becomes a step. The next two only take spans away, at ledges that
  // drop further than the climb and where the headroom is below the agent's height. In another
  // order, a span removed at a ledge could come back.
  rcFilterLowHangingWalkableObstacles(&ctx, config.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, config.walkableHeight, config.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, config.walkableHeight, *solid);
  return solid;
}

// The open spans as a compact grid, eroded by the agent's radius; the voxel grid goes with this call.
Result<RecastPtr<rcCompactHeightfield>> BuildWalkableGround(BuildContext& ctx, const rcConfig& config,
                                                            RecastPtr<rcHeightfield> solid) {
  RecastPtr<rcCompactHeightfield> compact(rcAllocCompactHeightfield());
  if (!compact || !rcBuildCompactHeightfield(&ctx, config.walkableHeight, config.walkableClimb, *solid, *compact))
    return StepFailure(ctx, "could not build the compact voxel grid");
  // Nothing later reads the voxel grid, so it is freed before the remaining steps allocate their
  // own memory.
  solid.reset();
  // Moves the border of the ground inwards by the agent's radius, so that the agent can be treated
  // as a point on the finished mesh.
  if (!rcErodeWalkableArea(&ctx, config.walkableRadius, *compact))
    return StepFailure(ctx, "could not keep the agent radius clear of walls");
  return compact;
}

// Gives the ground inside each box its area id. Ground that is already not walkable stays so,
// which means a mark cannot open a way through a wall. Where boxes overlap, the later mark wins.
void MarkAreas(BuildContext& ctx, std::span<const NavAreaMark> marks, rcCompactHeightfield& compact) {
  for (const NavAreaMark& mark : marks) {
    const std::array<glm::vec3, 8> corners = BoxCorners(mark.box);
    const std::vector<glm::vec3> hull = FootprintHull(corners);
    if (hull.size() < 3) continue; // a box flat seen from above covers no ground
    // Recast marks an upright prism, so a tilted box covers its whole footprint over its whole
    // height range, somewhat more than the box itself.
    float hmin = corners[0].y, hmax = corners[0].y;
    for (const glm::vec3& c : corners) {
      hmin = std::min(hmin, c.y);
      hmax = std::max(hmax, c.y);
    }
    rcMarkConvexPolyArea(&ctx, &hull.front().x, static_cast<int>(hull.size()), hmin, hmax,
                         static_cast<unsigned char>(mark.area), compact);
  }
}

// Splits the ground into regions by distance from the border, which is why the distance field
// comes first. Regions do not cross area ids, so the marks must be in place by now; that is what
// later lets an area be switched without touching the ground beside it.
std::optional<Failure> BuildRegions(BuildContext& ctx, const rcConfig& config, rcCompactHeightfield& compact) {
  if (!rcBuildDistanceField(&ctx, compact)) return StepFailure(ctx, "could not build distances");
  // The 0 is the border size: the level is baked as a single tile, so no margin is needed for
  // neighbouring tiles.
  if (!rcBuildRegions(&ctx, compact, 0, config.minRegionArea, config.mergeRegionArea))
    return StepFailure(ctx, "could not split the ground into regions");
  return std::nullopt;
}

Result<RecastPtr<rcContourSet>> TraceContours(BuildContext& ctx, const rcConfig& config, const NavBuildSettings& s,
                                              rcCompactHeightfield& compact) {
  RecastPtr<rcContourSet> contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&ctx, compact, config.maxSimplificationError, config.maxEdgeLen, *contours))
    return StepFailure(ctx, "could not trace the region outlines");
  // Recast counts an empty result as success. It is caught here, where the likely cause can still
  // be named, rather than failing later when the tile is packed.
  if (contours->nconts == 0)
    return BuildFailure("no walkable surface is left: the ground is smaller than the agent "
                        "(radius " +
                        Describe(s.agentRadius) + ", height " + Describe(s.agentHeight) + ") or covered by obstacles");
  return contours;
}

Result<RecastPtr<rcPolyMesh>> BuildPolyMesh(BuildContext& ctx, const rcConfig& config, rcContourSet& contours) {
  RecastPtr<rcPolyMesh> polys(rcAllocPolyMesh());
  if (!polys || !rcBuildPolyMesh(&ctx, contours, config.maxVertsPerPoly, *polys))
    return StepFailure(ctx, "could not build polygons");
  return polys;
}

// Samples heights from the compact grid, so that grid has to stay alive until this step is done.
Result<RecastPtr<rcPolyMeshDetail>> BuildDetailMesh(BuildContext& ctx, const rcConfig& config, const rcPolyMesh& polys,
                                                    const rcCompactHeightfield& compact) {
  RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
  if (!detail ||
      !rcBuildPolyMeshDetail(&ctx, polys, compact, config.detailSampleDist, config.detailSampleMaxError, *detail))
    return StepFailure(ctx, "could not build the height detail");
  return detail;
}

// The packed Detour tile of a bake and the bounds of its input: what a bake produces, and what
// the bake cache keeps.
struct PackedBake {
  std::vector<unsigned char> tile;
  glm::vec3 boundsMin{0.0f};
  glm::vec3 boundsMax{0.0f};
};

// Packs the polygons for Detour.
Result<PackedBake> PackDetourTile(const NavBuildSettings& s, const rcConfig& config, rcPolyMesh& polys,
                                  const rcPolyMeshDetail& detail) {
  // Path queries go by flags, not area ids. A polygon left at 0 lacks the walk flag that
  // LoadDetourMesh's filter asks for, so no query would use it.
  for (int i = 0; i < polys.npolys; ++i) polys.flags[i] = polys.areas[i] == RC_NULL_AREA ? 0 : kNavPolyWalk;

  dtNavMeshCreateParams params{};
  params.verts = polys.verts;
  params.vertCount = polys.nverts;
  params.polys = polys.polys;
  params.polyAreas = polys.areas;
  params.polyFlags = polys.flags;
  params.polyCount = polys.npolys;
  params.nvp = polys.nvp;
  params.detailMeshes = detail.meshes;
  params.detailVerts = detail.verts;
  params.detailVertsCount = detail.nverts;
  params.detailTris = detail.tris;
  params.detailTriCount = detail.ntris;
  // Detour wants the agent's sizes in world units, so these come from the settings and not from
  // the cell counts in `config`.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  rcVcopy(params.bmin, polys.bmin);
  rcVcopy(params.bmax, polys.bmax);
  params.cs = config.cs;
  params.ch = config.ch;
  params.buildBvTree = true;

  unsigned char* navData = nullptr;
  int navDataSize = 0;
  if (!dtCreateNavMeshData(&params, &navData, &navDataSize)) return BuildFailure("could not pack the navigation data");
  PackedBake packed;
  // The tile is copied into a vector and Detour's buffer is freed at once, so a PackedBake can be
  // moved and stored without Detour's allocator.
  packed.tile.assign(navData, navData + navDataSize);
  dtFree(navData);
  packed.boundsMin = {config.bmin[0], config.bmin[1], config.bmin[2]};
  packed.boundsMax = {config.bmax[0], config.bmax[1], config.bmax[2]};
  return packed;
}

// Loads a packed tile as the mesh with its path finder, and lists the polygons per area. The mesh
// gets its own copy of the tile: Detour writes polygon flags into it when an area is switched.
Result<std::shared_ptr<NavMesh::Data>> LoadDetourMesh(const PackedBake& packed) {
  const int size = static_cast<int>(packed.tile.size());
  auto* navData = static_cast<unsigned char*>(dtAlloc(packed.tile.size(), DT_ALLOC_PERM));
  if (!navData) return BuildFailure("could not load the navigation data");
  std::copy(packed.tile.begin(), packed.tile.end(), navData);

  auto data = std::make_shared<NavMesh::Data>();
  data->mesh = dtAllocNavMesh();
  // With DT_TILE_FREE_DATA the mesh owns the buffer once init succeeds. If it fails the buffer is
  // still ours and is freed here; the failure below must not free it, because the mesh will.
  if (!data->mesh || dtStatusFailed(data->mesh->init(navData, size, DT_TILE_FREE_DATA))) {
    dtFree(navData);
    return BuildFailure("could not load the navigation data");
  }
  data->query = dtAllocNavMeshQuery();
  // 2048 is the size of the search's node pool. It limits how much of the mesh one path search can
  // visit before it has to settle for a partial path.
  if (!data->query || dtStatusFailed(data->query->init(data->mesh, 2048)))
    return BuildFailure("could not create the path finder");

  // A polygon is usable while it has the walk flag and lacks the disabled flag, so switching an
  // area only has to change flags.
  data->filter.setIncludeFlags(kNavPolyWalk);
  data->filter.setExcludeFlags(kNavPolyDisabled);
  data->areaEnabled.fill(true);
  const dtNavMesh* mesh = data->mesh;
  const dtMeshTile* tile = mesh->getTile(0);
  // The mesh has one tile, and a polygon's reference is the tile's base reference with the
  // polygon's index in the low bits. Listing them per area saves searching the whole mesh at each
  // switch.
  const dtPolyRef base = mesh->getPolyRefBase(tile);
  for (int i = 0; i < tile->header->polyCount; ++i) {
    const unsigned char area = tile->polys[i].getArea();
    data->areaPolys[area].push_back(base | static_cast<dtPolyRef>(i));
  }
  data->polygonCount = tile->header->polyCount;
  data->boundsMin = packed.boundsMin;
  data->boundsMax = packed.boundsMax;
  return data;
}

// Voxelises, simplifies and packs: the slow part of a bake, on input that CheckInput passed.
Result<PackedBake> Bake(const BakeInput& input) {
  auto config = MakeConfig(input);
  if (!config) return Failure{config.Error()};
  auto areas = ClassifyTriangles(input);
  if (!areas) return Failure{areas.Error()};

  BuildContext ctx;
  auto solid = Rasterize(ctx, *config, input, *areas);
  if (!solid) return Failure{solid.Error()};
  auto compact = BuildWalkableGround(ctx, *config, std::move(*solid));
  if (!compact) return Failure{compact.Error()};
  // Comes after erosion and before the regions: the regions read the area ids to decide where to
  // split.
  MarkAreas(ctx, input.marks, **compact);
  if (auto failure = BuildRegions(ctx, *config, **compact)) return *failure;
  auto contours = TraceContours(ctx, *config, input.settings, **compact);
  if (!contours) return Failure{contours.Error()};
  auto polys = BuildPolyMesh(ctx, *config, **contours);
  if (!polys) return Failure{polys.Error()};
  auto detail = BuildDetailMesh(ctx, *config, **polys, **compact);
  if (!detail) return Failure{detail.Error()};
  // Detour indexes vertices with 16 bits and refuses 65535 or more. Testing it here gives a
  // message that says what to change.
  if ((*polys)->nverts >= 0xffff)
    return BuildFailure("the mesh has " + std::to_string((*polys)->nverts) +
                        " vertices, more than 65534: raise the cell size or split the level");
  return PackDetourTile(input.settings, *config, **polys, **detail);
}

// The bakes of this process, most recent first, each with the whole input it was baked from.
// A bake is a pure function of its input, so an entry serves a later bake only when settings,
// triangles, kinds and marks are the same to the bit: a scene reloaded with the same level
// geometry loads its mesh again in microseconds, and any change bakes afresh.
class BakeCache {
public:
  static constexpr std::size_t kCapacity = 8;

  // Returns null on a miss. The pointer aims into the entry list, so it holds only until the next
  // Find, Add or Clear; Build keeps the mutex locked while it uses it.
  const PackedBake* Find(const BakeInput& input) {
    for (std::size_t i = 0; i < _entries.size(); ++i) {
      if (!_entries[i].Matches(input)) continue;
      // Moves the hit to the front and shifts those before it back by one: with A, B, C stored, a
      // hit on C leaves C, A, B. The last entry is therefore the one unused for longest.
      if (i != 0) std::rotate(_entries.begin(), _entries.begin() + static_cast<std::ptrdiff_t>(i),
                              _entries.begin() + static_cast<std::ptrdiff_t>(i) + 1);
      ++_hits;
      return &_entries.front().bake;
    }
    return nullptr;
  }

  // Copies the whole input, since the spans in BakeInput point into a builder that may change or
  // go away. When 8 bakes are stored, the last one is dropped first.
  const PackedBake& Add(const BakeInput& input, PackedBake bake) {
    if (_entries.size() == kCapacity) _entries.pop_back();
    Entry entry;
    entry.settings = input.settings;
    entry.vertices.assign(input.vertices.begin(), input.vertices.end());
    entry.indices.assign(input.indices.begin(), input.indices.end());
    entry.triangleKinds.assign(input.triangleKinds.begin(), input.triangleKinds.end());
    entry.marks.assign(input.marks.begin(), input.marks.end());
    entry.bake = std::move(bake);
    _entries.insert(_entries.begin(), std::move(entry));
    return _entries.front().bake;
  }

  void Clear() { _entries.clear(); }
  void CountBake() { ++_bakes; }
  void CountLoad() { ++_loads; }
  NavBakeCounts Counts() const { return {_bakes, _hits, _loads}; }

private:
  struct Entry {
    NavBuildSettings settings;
    std::vector<glm::vec3> vertices;
    std::vector<uint32_t> indices;
    std::vector<NavGeometryKind> triangleKinds;
    std::vector<NavAreaMark> marks;
    PackedBake bake;

    bool Matches(const BakeInput& input) const {
      return SameBits(std::span<const NavBuildSettings>(&settings, 1),
                      std::span<const NavBuildSettings>(&input.settings, 1)) &&
             SameBits<glm::vec3>(vertices, input.vertices) && SameBits<uint32_t>(indices, input.indices) &&
             SameBits<NavGeometryKind>(triangleKinds, input.triangleKinds) &&
             SameBits<NavAreaMark>(marks, input.marks);
    }
  };

  // Bitwise, so that -0 and 0 (or two NaNs) never pass for each other. The types hold only
  // 4-byte fields (checked below), so there are no padding bytes to differ.
  template <typename T> static bool SameBits(std::span<const T> a, std::span<const T> b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size_bytes()) == 0);
  }

  std::vector<Entry> _entries;
  long _bakes = 0;
  long _hits = 0;
  long _loads = 0;
};

// Ten floats and two ints. A new 4-byte field changes the 12 here and is then compared and stored
// with the rest.
static_assert(sizeof(NavBuildSettings) == 12 * 4, "NavBuildSettings: the bake cache compares it bitwise; keep "
                                                  "it to 4-byte fields with no padding");
// Centre and half extents take 3 floats each, the rotation 4 and the area id 1, which makes 11.
static_assert(sizeof(NavAreaMark) == 11 * 4, "NavAreaMark: the bake cache compares it bitwise");
static_assert(sizeof(glm::vec3) == 12, "glm::vec3: the bake cache compares it bitwise");


// Bake files: one per input, in the folder SetBakeCacheFolder names. A file holds the whole
// input it was baked from, then the bake; it serves a build only when that input matches the
// build's to the byte, so a file left from other geometry or settings is never used. Its name
// is a hash of the input; `kBakeFileVersion` is part of the input, raised whenever the bake
// steps above or the file's layout change, so files of an older bake are never read either.
// A file that cannot be read, is cut short or holds other input is baked over; one that cannot be
// written leaves the build as it was (the files are only ever a shortcut).
constexpr std::uint32_t kBakeFileVersion = 1;
constexpr char kBakeFileMagic[8] = {'C', 'F', 'N', 'A', 'V', 'B', 'K', '\n'};

// The element count goes first, so that values moving from one part to the next cannot give the
// same record. Numbers are written in the machine's own byte order.
template <typename T> void AppendBytes(std::string& out, std::span<const T> values) {
  const std::uint64_t size = values.size();
  out.append(reinterpret_cast<const char*>(&size), sizeof size);
  if (!values.empty()) out.append(reinterpret_cast<const char*>(values.data()), values.size_bytes());
}

// The input as the file stores it: magic, version, and each part with its length.
std::string InputRecord(const BakeInput& input) {
  std::string record(kBakeFileMagic, sizeof kBakeFileMagic);
  // Detour's own version is included too, because the stored tile is in Detour's format and
  // another version may not load it.
  const std::uint32_t version[] = {kBakeFileVersion, static_cast<std::uint32_t>(DT_NAVMESH_VERSION)};
  record.append(reinterpret_cast<const char*>(version), sizeof version);
  AppendBytes(record, std::span<const NavBuildSettings>(&input.settings, 1));
  AppendBytes(record, input.vertices);
  AppendBytes(record, input.indices);
  AppendBytes(record, input.triangleKinds);
  AppendBytes(record, input.marks);
  return record;
}

// The hash merely picks the file. Two inputs with the same hash share one name, and ReadBakeFile
// then tells them apart by comparing the full record.
std::filesystem::path BakeFilePath(const std::filesystem::path& folder, const std::string& record) {
  std::uint64_t hash = 1469598103934665603ull; // FNV-1a
  for (const char c : record) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.navbake", static_cast<unsigned long long>(hash));
  return folder / name;
}

std::optional<PackedBake> ReadBakeFile(const std::filesystem::path& path, const std::string& record) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  const std::string content{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  // After the record come 24 bytes of bounds, 8 bytes of tile size, and the tile up to the end of
  // the file.
  constexpr std::size_t kBounds = 6 * sizeof(float);
  std::uint64_t tileSize = 0;
  if (content.size() < record.size() + kBounds + sizeof tileSize ||
      content.compare(0, record.size(), record) != 0)
    return std::nullopt;
  const char* at = content.data() + record.size();
  PackedBake bake;
  // Copied byte by byte because the record's length gives no alignment for floats.
  std::memcpy(&bake.boundsMin, at, sizeof(glm::vec3));
  std::memcpy(&bake.boundsMax, at + sizeof(glm::vec3), sizeof(glm::vec3));
  std::memcpy(&tileSize, at + kBounds, sizeof tileSize);
  at += kBounds + sizeof tileSize;
  // The size must match the rest of the file exactly, so a truncated file and one with extra bytes
  // are both refused. The subtraction cannot wrap, since the length was checked above.
  if (tileSize == 0 || content.size() - record.size() - kBounds - sizeof tileSize != tileSize) return std::nullopt;
  bake.tile.assign(at, at + tileSize);
  return bake;
}

// Written beside its place and renamed into it, so that a reader never sees half a file.
void WriteBakeFile(const std::filesystem::path& path, const std::string& record, const PackedBake& bake) {
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  if (error) return;
  std::filesystem::path temporary = path;
  // The random number keeps two processes that bake the same input from writing to one temporary
  // file.
  temporary += "." + std::to_string(std::random_device{}()) + ".part";
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    if (!file) return;
    const std::uint64_t tileSize = bake.tile.size();
    file.write(record.data(), static_cast<std::streamsize>(record.size()));
    file.write(reinterpret_cast<const char*>(&bake.boundsMin), sizeof(glm::vec3));
    file.write(reinterpret_cast<const char*>(&bake.boundsMax), sizeof(glm::vec3));
    file.write(reinterpret_cast<const char*>(&tileSize), sizeof tileSize);
    file.write(reinterpret_cast<const char*>(bake.tile.data()), static_cast<std::streamsize>(bake.tile.size()));
    // Flushing here brings out a write error such as a full disk before the rename. On success the
    // stream closes at the end of this block, because some platforms will not rename an open file.
    if (!file.flush()) {
      file.close();
      std::filesystem::remove(temporary, error);
      return;
    }
  }
  std::filesystem::rename(temporary, path, error);
  if (error) std::filesystem::remove(temporary, error);
}

// Empty means no bake files are read or written. Guarded by the mutex below.
std::filesystem::path bakeCacheFolder;

std::mutex bakeCacheMutex;
// Created on first use. Callers hold bakeCacheMutex, as the cache does no locking itself.
BakeCache& TheBakeCache() {
  static BakeCache cache;
  return cache;
}

} // namespace

NavMesh::Data::~Data() {
  // The query keeps a pointer to the mesh, so it is freed first.
  dtFreeNavMeshQuery(query);
  dtFreeNavMesh(mesh);
}

void NavMeshBuilder::AddTriangles(std::span<const glm::vec3> vertices, std::span<const uint32_t> indices,
                                  NavGeometryKind kind) {
  // The first error is kept and later calls are ignored until Clear; Build reports it. The checks
  // come before anything is appended, so a bad call leaves no partial geometry behind.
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
  // Indices count from the start of the caller's own vertices and are shifted to their place in
  // the shared array. For a second box after a first one with 8 corners, index 3 becomes 11.
  const auto base = static_cast<uint32_t>(_vertices.size());
  _vertices.insert(_vertices.end(), vertices.begin(), vertices.end());
  for (uint32_t index : indices) _indices.push_back(base + index);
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
    // Splits the quad a, b, c, d into a, b, c and a, c, d, which keeps its winding. Six faces of
    // two triangles fill the 36 indices.
    for (uint32_t i : {face[0], face[1], face[2], face[0], face[2], face[3]}) indices[n++] = i;
  }
  AddTriangles(corners, indices, kind);
}

// The id is not checked here; CheckInput does that when Build runs.
void NavMeshBuilder::MarkArea(const NavBox& box, int area) { _marks.push_back({box, area}); }

// Drops the geometry, the marks and any input error, but keeps the settings for the next bake.
void NavMeshBuilder::Clear() {
  _vertices.clear();
  _indices.clear();
  _triangleKinds.clear();
  _marks.clear();
  _inputError.clear();
}

Result<NavMesh> NavMeshBuilder::Build() const {
  const BakeInput input{_settings, _vertices, _indices, _triangleKinds, _marks};
  if (!_inputError.empty()) return BuildFailure(_inputError);
  if (auto failure = CheckInput(input)) return *failure;

  // Held until the mesh is loaded, because `packed` points into the cache. A build on another
  // thread waits, even for a full bake.
  const std::lock_guard lock(bakeCacheMutex);
  BakeCache& cache = TheBakeCache();
  const PackedBake* packed = cache.Find(input);
  if (!packed) {
    std::string record;
    std::filesystem::path file;
    if (!bakeCacheFolder.empty()) {
      record = InputRecord(input);
      file = BakeFilePath(bakeCacheFolder, record);
      if (auto stored = ReadBakeFile(file, record)) {
        cache.CountLoad();
        // A bake read from a file also goes into the memory cache, so the next build of the same
        // input does not touch the disk.
        packed = &cache.Add(input, std::move(*stored));
      }
    }
    if (!packed) {
      auto baked = Bake(input);
      // A failed bake is not stored, so the same input is tried afresh next time.
      if (!baked) return Failure{baked.Error()};
      cache.CountBake();
      // The path is still empty when no folder is set. Writing comes before the cache takes the
      // bake, since the move below empties `baked`.
      if (!file.empty()) WriteBakeFile(file, record, *baked);
      packed = &cache.Add(input, std::move(*baked));
    }
  }
  auto data = LoadDetourMesh(*packed);
  if (!data) return Failure{data.Error()};
  return NavMesh(std::move(*data));
}

NavBakeCounts NavMeshBuilder::BakeCounts() {
  const std::lock_guard lock(bakeCacheMutex);
  return TheBakeCache().Counts();
}

// Affects later builds that miss the memory cache; a bake found in memory is not written to the
// new folder.
void NavMeshBuilder::SetBakeCacheFolder(const std::filesystem::path& folder) {
  const std::lock_guard lock(bakeCacheMutex);
  bakeCacheFolder = folder;
}

// Empties the memory cache alone. The counts and the bake files stay, so with a folder set the
// next build may load from a file instead of baking.
void NavMeshBuilder::ClearBakeCache() {
  const std::lock_guard lock(bakeCacheMutex);
  TheBakeCache().Clear();
}

} // namespace Engine
