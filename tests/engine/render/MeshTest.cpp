/*
 * Checks geometry on the CPU, with no GL context. The mesh test walks the vertices and triangles
 * that BuildMesh returns for each kind and measures size, centring, normals and winding. The
 * figure tests turn a pose into bone matrices with FigureBones and read joint positions from them;
 * AppendFigure turns a pose into draw items. Bones are chained, so turning a parent carries its
 * children along.
 */
#include "engine/render/Mesh.h"
#include "engine/render/DrawList.h"
#include "engine/render/Figure.h"

#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

using namespace Engine;

namespace {

TEST(MeshTest, BuiltInMeshesHaveTheirDocumentedSizeAndFaceOutward) {
  struct Case {
    MeshKind kind;
    const char* name;
    glm::vec3 extent; // full size along each axis
  };
  const Case cases[] = {
      {MeshKind::Box, "box", {1, 1, 1}},         {MeshKind::Sphere, "sphere", {1, 1, 1}},
      {MeshKind::Capsule, "capsule", {1, 2, 1}}, {MeshKind::Cylinder, "cylinder", {1, 2, 1}},
      {MeshKind::Cone, "cone", {1, 1, 1}},       {MeshKind::Plane, "plane", {1, 0, 1}},
      {MeshKind::Quad, "quad", {1, 1, 0}},
  };
  for (const Case& c : cases) {
    const MeshData mesh = BuildMesh(c.kind);
    ASSERT_FALSE(mesh.indices.empty()) << c.name;
    ASSERT_EQ(mesh.indices.size() % 3, 0u) << c.name;
    // Start far outside the meshes, so the first vertex sets both corners.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const MeshVertex& v : mesh.vertices) {
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
      EXPECT_NEAR(glm::length(v.normal), 1, 1e-4) << c.name;
    }
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(hi[axis] - lo[axis], c.extent[axis], 1e-4) << c.name << " axis " << axis;
      // Opposite ends sum to zero: the capsule runs from -1 to 1 in y, so its size is 2 and its
      // sum 0.
      EXPECT_NEAR(hi[axis] + lo[axis], 0, 1e-4) << c.name << " is centred, axis " << axis;
    }
    int outward = 0, triangles = 0;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
      const MeshVertex &a = mesh.vertices[mesh.indices[i]], &b = mesh.vertices[mesh.indices[i + 1]],
                       &d = mesh.vertices[mesh.indices[i + 2]];
      // The cross product points to the side the winding faces, and its length is twice the
      // triangle's area. A near-zero length gives no usable direction, so such triangles count in
      // neither total.
      const glm::vec3 n = glm::cross(b.position - a.position, d.position - a.position);
      if (glm::length(n) < 1e-7f) continue; // degenerate slivers at poles and apexes
      ++triangles;
      outward += glm::dot(n, a.normal + b.normal + d.normal) > 0 ? 1 : 0;
    }
    EXPECT_EQ(outward, triangles) << c.name << ": every triangle winds outward";
  }
  EXPECT_EQ(BuildMesh(MeshKind::Plane).vertices[0].normal, glm::vec3(0, 1, 0));
  EXPECT_EQ(BuildMesh(MeshKind::Quad).vertices[0].normal, glm::vec3(0, 0, -1));
}

TEST(FigureTest, RestPoseStandsOnItsRootFacingForward) {
  FigurePose pose;
  pose.root = glm::translate(glm::mat4(1), {5, 0, 2});
  const auto bones = FigureBones(pose);
  // The fourth column of a bone's matrix is its translation, here the position of the joint.
  const auto at = [&](FigureBone bone) { return glm::vec3(bones[static_cast<int>(bone)][3]); };
  EXPECT_NEAR(at(FigureBone::Hips).y, 0.52f * 1.8f, 1e-4);
  EXPECT_GT(at(FigureBone::Head).y, 1.4f);
  EXPECT_LT(at(FigureBone::Head).y, 1.8f);
  // The root stands at x = 5, so the left arm lies below 5 and the right one above it.
  EXPECT_LT(at(FigureBone::UpperArmLeft).x, 5);
  EXPECT_GT(at(FigureBone::UpperArmRight).x, 5);
  // The knee ends 0.26 h below the hip; the shin another 0.26 h: the feet touch the ground.
  EXPECT_NEAR(at(FigureBone::LowerLegLeft).y - 0.26f * 1.8f, 0, 1e-4);

  DrawList list;
  FigureLook look;
  AppendFigure(list, pose, look, 2);
  ASSERT_EQ(list.items.size(), static_cast<std::size_t>(FigureBoneCount));
  int shadows = 0;
  for (const DrawItem& item : list.items) {
    EXPECT_EQ(item.layer, 2u);
    shadows += item.castShadow ? 1 : 0;
  }
  EXPECT_EQ(shadows, 1) << "one blob for the whole figure";
}

TEST(FigureTest, RotatingABoneMovesItsChildren) {
  FigurePose pose;
  // Raise the right arm forward: the upper arm turns about +X so its -Y length points to +Z.
  pose[FigureBone::UpperArmRight] = glm::angleAxis(glm::radians(-90.f), glm::vec3(1, 0, 0));
  const auto bones = FigureBones(pose);
  const glm::vec3 shoulder(bones[static_cast<int>(FigureBone::UpperArmRight)][3]);
  const glm::vec3 elbow(bones[static_cast<int>(FigureBone::LowerArmRight)][3]);
  // At rest the elbow hangs 0.17 * 1.8 = 0.306 below the shoulder. After the turn that length lies
  // along +Z, so the two are level.
  EXPECT_NEAR(elbow.y, shoulder.y, 1e-4);
  EXPECT_NEAR(elbow.z - shoulder.z, 0.17f * 1.8f, 1e-4);
  // The right shoulder serves as the reference because both shoulders are level; a drop of 0.306
  // clears the 0.2 margin.
  const glm::vec3 leftElbow(bones[static_cast<int>(FigureBone::LowerArmLeft)][3]);
  EXPECT_LT(leftElbow.y, shoulder.y - 0.2f) << "the other arm still hangs";
}

} // namespace
