/*
 * Generates the built-in meshes as vertices with normals and texture coordinates, plus 16-bit
 * triangle indices. BuildMesh picks the shape: flat faces go through AddFace, round sides through
 * AddLathe, which sweeps a profile of rings around Y, and flat round ends through AddDisc. Each of
 * these appends to the same MeshData and starts its indices at the vertex count it found, so parts
 * can be combined. Every triangle passes through AddTriangle, which settles the winding from the
 * normals, so callers need not order the corners.
 */
#include "engine/render/Mesh.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <cassert>
#include <cmath>

namespace Engine {
namespace {

// The three vertices must already be in the mesh, since their positions and normals are read here.
void AddTriangle(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  // Keep every triangle wound so its cross-product normal agrees with the vertex normals.
  const glm::vec3 pa = mesh.vertices[a].position, pb = mesh.vertices[b].position, pc = mesh.vertices[c].position;
  const glm::vec3 n = mesh.vertices[a].normal + mesh.vertices[b].normal + mesh.vertices[c].normal;
  // For the plane's first triangle the edges (1,0,0) and (1,0,1) cross to (0,-1,0), against the
  // normal +Y, so b and c swap. A triangle without area gives 0 and keeps its order.
  if (glm::dot(glm::cross(pb - pa, pc - pa), n) < 0) std::swap(b, c);
  mesh.indices.push_back(static_cast<std::uint16_t>(a));
  mesh.indices.push_back(static_cast<std::uint16_t>(b));
  mesh.indices.push_back(static_cast<std::uint16_t>(c));
}

// A flat rectangle centred at `centre` spanned by half-axes u and v, facing `normal`.
void AddFace(MeshData& mesh, glm::vec3 centre, glm::vec3 u, glm::vec3 v, glm::vec3 normal) {
  const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
  mesh.vertices.push_back({centre - u - v, normal, {0, 0}});
  mesh.vertices.push_back({centre + u - v, normal, {1, 0}});
  mesh.vertices.push_back({centre + u + v, normal, {1, 1}});
  mesh.vertices.push_back({centre - u + v, normal, {0, 1}});
  AddTriangle(mesh, base, base + 1, base + 2);
  AddTriangle(mesh, base, base + 2, base + 3);
}

// A surface of revolution around Y from a profile of (radius, y, normal radial part, normal y) rings.
struct ProfilePoint {
  float radius;
  float y;
  glm::vec2 normal; // (radial, y)
  float v;
};

void AddLathe(MeshData& mesh, const std::vector<ProfilePoint>& profile, int segments) {
  const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
  for (const ProfilePoint& p : profile) {
    // The last column repeats the first position with u = 1, so the texture does not run backwards
    // across the seam. With 16 segments a ring has 17 vertices.
    for (int s = 0; s <= segments; ++s) {
      const float u = static_cast<float>(s) / static_cast<float>(segments);
      const float angle = u * glm::two_pi<float>();
      const float cx = std::sin(angle), cz = std::cos(angle);
      const glm::vec3 normal = glm::normalize(glm::vec3(cx * p.normal.x, p.normal.y, cz * p.normal.x));
      mesh.vertices.push_back({{cx * p.radius, p.y, cz * p.radius}, normal, {u, p.v}});
    }
  }
  const auto stride = static_cast<std::uint32_t>(segments + 1);
  for (std::uint32_t r = 0; r + 1 < profile.size(); ++r) {
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
      // a and b lie on ring r, c and d on the next. With base 0, stride 17, r = 1 and s = 2 they
      // are 19, 20, 36 and 37.
      const std::uint32_t a = base + r * stride + s, b = a + 1, c = a + stride, d = c + 1;
      // One ring with a radius is enough: at the cone's tip c and d coincide, yet a, c, b is still
      // a real triangle.
      if (profile[r].radius > 0 || profile[r + 1].radius > 0) {
        AddTriangle(mesh, a, c, b);
        AddTriangle(mesh, b, c, d);
      }
    }
  }
}

// The rim gets its own vertices, because the side's vertices at the same place carry different
// normals.
void AddDisc(MeshData& mesh, float y, float radius, float normalY, int segments) {
  const auto centre = static_cast<std::uint32_t>(mesh.vertices.size());
  mesh.vertices.push_back({{0, y, 0}, {0, normalY, 0}, {0.5f, 0.5f}});
  for (int s = 0; s <= segments; ++s) {
    const float angle = static_cast<float>(s) / static_cast<float>(segments) * glm::two_pi<float>();
    const float cx = std::sin(angle), cz = std::cos(angle);
    mesh.vertices.push_back({{cx * radius, y, cz * radius}, {0, normalY, 0}, {0.5f + 0.5f * cx, 0.5f + 0.5f * cz}});
  }
  for (int s = 0; s < segments; ++s)
    AddTriangle(mesh, centre, centre + 1 + static_cast<std::uint32_t>(s), centre + 2 + static_cast<std::uint32_t>(s));
}

// Hemisphere rings from the equator (at yCentre) to a pole; `sign` +1 for the top, -1 for the bottom.
void AppendHemisphere(std::vector<ProfilePoint>& profile, float radius, float yCentre, float sign, int rings,
                      float vFrom, float vTo, bool fromPole) {
  for (int i = 0; i <= rings; ++i) {
    // Counting k down starts at the pole, which lets a bottom half run upwards into a top half. t
    // follows i instead, so v still goes from vFrom to vTo.
    const int k = fromPole ? rings - i : i;
    const float phi = static_cast<float>(k) / static_cast<float>(rings) * glm::half_pi<float>();
    const float r = std::cos(phi), y = std::sin(phi) * sign;
    const float t = static_cast<float>(i) / static_cast<float>(rings);
    profile.push_back({radius * r, yCentre + radius * y, {r, y}, vFrom + (vTo - vFrom) * t});
  }
}

// Round enough at phone size; vertex count is what a software rasteriser pays for.
constexpr int Segments = 16;
// Per hemisphere: a sphere has 6 + 6 - 1 = 11 profile points, a capsule 12.
constexpr int Rings = 5;

} // namespace

MeshData BuildMesh(MeshKind kind) {
  MeshData mesh;
  switch (kind) {
  case MeshKind::Box: {
    const glm::vec3 axes[3] = {{0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, 0.5f}};
    for (int axis = 0; axis < 3; ++axis) {
      const glm::vec3 u = axes[(axis + 1) % 3], v = axes[(axis + 2) % 3];
      for (float sign : {1.f, -1.f}) {
        const glm::vec3 normal = glm::normalize(axes[axis]) * sign;
        // u and v are the same for both signs; AddTriangle flips the winding where needed.
        AddFace(mesh, axes[axis] * sign, u, v, normal);
      }
    }
    break;
  }
  case MeshKind::Sphere: {
    std::vector<ProfilePoint> profile;
    AppendHemisphere(profile, 0.5f, 0, -1, Rings, 0, 0.5f, true);
    profile.pop_back(); // the equator appears in both halves
    AppendHemisphere(profile, 0.5f, 0, 1, Rings, 0.5f, 1, false);
    AddLathe(mesh, profile, Segments);
    break;
  }
  case MeshKind::Capsule: {
    std::vector<ProfilePoint> profile;
    // Both equators stay, at y = -0.5 and 0.5. The lathe joins them into the straight wall, with v
    // from 0.25 to 0.75.
    AppendHemisphere(profile, 0.5f, -0.5f, -1, Rings, 0, 0.25f, true);
    AppendHemisphere(profile, 0.5f, 0.5f, 1, Rings, 0.75f, 1, false);
    AddLathe(mesh, profile, Segments);
    break;
  }
  case MeshKind::Cylinder:
    AddLathe(mesh, {{0.5f, -1, {1, 0}, 0}, {0.5f, 1, {1, 0}, 1}}, Segments);
    AddDisc(mesh, 1, 0.5f, 1, Segments);
    AddDisc(mesh, -1, 0.5f, -1, Segments);
    break;
  case MeshKind::Cone: {
    // Slant normal of a cone with radius 0.5 and height 1: (height, radius) normalised.
    const glm::vec2 n = glm::normalize(glm::vec2(1.f, 0.5f));
    // The tip is a full ring of radius 0, so each segment keeps its own slant normal there.
    AddLathe(mesh, {{0.5f, -0.5f, n, 0}, {0, 0.5f, n, 1}}, Segments);
    AddDisc(mesh, -0.5f, 0.5f, -1, Segments);
    break;
  }
  case MeshKind::Plane:
    AddFace(mesh, {0, 0, 0}, {0.5f, 0, 0}, {0, 0, 0.5f}, {0, 1, 0});
    break;
  case MeshKind::Quad:
    AddFace(mesh, {0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1});
    break;
  }
  // With 65536 vertices the highest index is 65535, the largest 16 bits can hold.
  assert(mesh.vertices.size() <= 65536 && "BuildMesh: a built-in mesh outgrew 16-bit indices");
  return mesh;
}

} // namespace Engine
