/*
 * Checks the transform hierarchy against positions and rotations worked out by hand. Most spatial
 * cases use a parent at (10, 0, 0), turned 90 degrees about Y and scaled by 2, so that an error in
 * translation, rotation or scale each shows up as a different wrong number. Vectors are compared
 * with a tolerance, and rotations by their quaternion dot product. Other tests cover Euler angle
 * conversion, sibling order, lookup by path and how reparenting changes the active state.
 */
#include "engine/scene/Runtime.h"

#include <glm/gtc/epsilon.hpp>
#include <gtest/gtest.h>

using namespace Engine;

namespace {

// Default tolerance per component, not a distance between the two points.
constexpr float kEps = 1e-4f;

::testing::AssertionResult Near(const glm::vec3& actual, const glm::vec3& expected, float eps = kEps) {
  if (glm::all(glm::epsilonEqual(actual, expected, eps))) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// q and -q are the same rotation.
::testing::AssertionResult Same(const glm::quat& a, const glm::quat& b) {
  // For unit quaternions the dot product is the cosine of half the angle between them, so this
  // limit accepts rotations up to about half a degree apart.
  if (std::abs(glm::dot(a, b)) > 1.0f - 1e-5f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "rotations differ (dot " << glm::dot(a, b) << ")";
}

// Each test gets a fresh runtime, so its active scene holds just what the test creates; the
// sibling index checks on root objects rely on that.
struct TransformTest : ::testing::Test {
  Runtime runtime{RuntimeSettings{CROPFIRE_DATA_DIR}};
  Scene& scene = runtime.ActiveScene();

  // A parent at (10, 0, 0), turned 90 degrees about Y (its forward is +X), scaled by 2.
  Transform& TurnedParent() {
    Transform& parent = scene.CreateObject("parent").GetTransform();
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    parent.SetLocalScale(glm::vec3(2));
    return parent;
  }
};

TEST_F(TransformTest, WorldAndLocalRoundTripUnderTurnedScaledParent) {
  Transform& parent = TurnedParent();
  Transform& child = scene.CreateObject("child", &parent).GetTransform();
  child.SetLocalPosition({0, 0, 1});
  // One local unit forward is two world units along the parent's forward (+X).
  EXPECT_TRUE(Near(child.Position(), {12, 0, 0}));
  EXPECT_TRUE(Near(child.LossyScale(), glm::vec3(2)));

  child.SetPosition({10, 4, 0});
  // Undoing the parent step by step: (10, 4, 0) minus (10, 0, 0) is (0, 4, 0), the turn about Y
  // leaves it alone, and dividing by the scale 2 gives (0, 2, 0).
  EXPECT_TRUE(Near(child.LocalPosition(), {0, 2, 0}));
  EXPECT_TRUE(Near(child.Position(), {10, 4, 0}));

  const glm::quat world = Transform::EulerToQuat({30, 45, 0});
  child.SetRotation(world);
  EXPECT_TRUE(Same(child.Rotation(), world));
  // World rotation is the parent's times the local one, in this order; quaternion products do not
  // commute.
  EXPECT_TRUE(Same(parent.Rotation() * child.LocalRotation(), world));

  const glm::vec3 point(1, 2, 3);
  EXPECT_TRUE(Near(child.InverseTransformPoint(child.TransformPoint(point)), point));
  EXPECT_TRUE(Near(parent.TransformPoint({0, 0, 1}), {12, 0, 0}));
  // A direction is only rotated and keeps its length, a vector is rotated and scaled, and a point
  // is also moved: (0, 0, 1) becomes (1, 0, 0), (2, 0, 0) and (12, 0, 0).
  EXPECT_TRUE(Near(parent.TransformDirection({0, 0, 1}), {1, 0, 0}));
  EXPECT_TRUE(Near(parent.TransformVector({0, 0, 1}), {2, 0, 0}));
  EXPECT_TRUE(Near(parent.InverseTransformDirection({1, 0, 0}), {0, 0, 1}));

  // Moving the parent moves the child's cached world form with it, two levels down too.
  Transform& grandchild = scene.CreateObject("grandchild", &child).GetTransform();
  grandchild.SetLocalPosition({1, 0, 0});
  // Reading the world position before the move gives any cached value a chance to go stale; the
  // checks below fail if the parent's move does not reach it.
  const glm::vec3 before = grandchild.Position();
  (void)child.Position();
  parent.SetPosition({0, 0, 0});
  EXPECT_TRUE(Near(grandchild.Position(), before - glm::vec3(10, 0, 0)));
  // An object's own world position is the origin of its local space, so this shows that the
  // inverse matrix followed the move as well.
  EXPECT_TRUE(Near(glm::vec3(grandchild.WorldToLocal() * glm::vec4(grandchild.Position(), 1)), glm::vec3(0)));
}

TEST_F(TransformTest, SetParentKeepingOrNotKeepingWorldPose) {
  Transform& parent = TurnedParent();
  Transform& kept = scene.CreateObject("kept").GetTransform();
  kept.SetPosition({1, 2, 3});
  kept.SetEulerAngles({0, 30, 0});
  kept.SetParent(&parent, true);
  EXPECT_TRUE(Near(kept.Position(), {1, 2, 3}));
  EXPECT_TRUE(Near(kept.EulerAngles(), {0, 30, 0}));
  EXPECT_TRUE(Near(kept.LossyScale(), glm::vec3(1)));
  // To keep world scale 1 under a parent scaled by 2, the local scale has to become 1 / 2.
  EXPECT_TRUE(Near(kept.LocalScale(), glm::vec3(0.5f)));

  Transform& moved = scene.CreateObject("moved").GetTransform();
  moved.SetPosition({0, 0, 1});
  // Without keeping the world pose, the local values stay and are reinterpreted under the new
  // parent: one unit forward becomes 10 + 2 = 12 along X, and the parent's 90 degree yaw is taken
  // over.
  moved.SetParent(&parent, false);
  EXPECT_TRUE(Near(moved.LocalPosition(), {0, 0, 1}));
  EXPECT_TRUE(Near(moved.Position(), {12, 0, 0}));
  EXPECT_TRUE(Near(moved.EulerAngles(), {0, 90, 0}));

  // Back to the root keeping the world pose.
  moved.SetParent(nullptr, true);
  EXPECT_EQ(moved.Parent(), nullptr);
  EXPECT_TRUE(Near(moved.Position(), {12, 0, 0}));
  // The scale of 2 inherited from the parent is written into the local scale, since a root has no
  // parent to supply it.
  EXPECT_TRUE(Near(moved.LocalScale(), glm::vec3(2)));
  // An object that returns to the root level goes to the end of the root order.
  EXPECT_EQ(scene.Roots().back(), &moved);
}

// One row of the table: the angles put in, and the angles expected back after a trip through a
// quaternion, which may be written differently.
struct EulerCase {
  glm::vec3 degrees;
  glm::vec3 readBack; // normalised to [0, 360)
};

class EulerAngles : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerAngles, RoundTripThroughQuaternion) {
  const EulerCase c = GetParam();
  const glm::quat q = Transform::EulerToQuat(c.degrees);
  const glm::vec3 back = Transform::QuatToEuler(q);
  // Near does not wrap angles, so a result of 359.999 where 0 is expected fails although the
  // rotation is nearly the same.
  EXPECT_TRUE(Near(back, c.readBack, 1e-2f));
  // Even where the angles read back differ from those put in, they must describe the same
  // rotation.
  EXPECT_TRUE(Same(Transform::EulerToQuat(back), q));
}

// At pitch 90 roll counts against yaw, so 40 and 10 read back as yaw 40 - 10 = 30; at pitch -90
// they add up to 40 + 10 = 50. Roll reads back as 0 in both cases.
INSTANTIATE_TEST_SUITE_P(
    Table, EulerAngles,
    ::testing::Values(EulerCase{{0, 0, 0}, {0, 0, 0}}, EulerCase{{0, 90, 0}, {0, 90, 0}},
                      EulerCase{{0, -90, 0}, {0, 270, 0}}, EulerCase{{30, 0, 0}, {30, 0, 0}},
                      EulerCase{{-30, 0, 0}, {330, 0, 0}}, EulerCase{{0, 0, 45}, {0, 0, 45}},
                      EulerCase{{10, 20, 30}, {10, 20, 30}}, EulerCase{{45, 180, 270}, {45, 180, 270}},
                      EulerCase{{0, 360, 0}, {0, 0, 0}}, EulerCase{{0, 720.5f, 0}, {0, 0.5f, 0}},
                      // Straight up or down: yaw and roll turn about the same axis and read back as yaw.
                      EulerCase{{90, 0, 0}, {90, 0, 0}}, EulerCase{{90, 40, 0}, {90, 40, 0}},
                      EulerCase{{-90, 40, 0}, {270, 40, 0}}, EulerCase{{90, 40, 10}, {90, 30, 0}},
                      EulerCase{{-90, 40, 10}, {270, 50, 0}}));

TEST_F(TransformTest, AxesFollowRotation) {
  Transform& t = scene.CreateObject("t").GetTransform();
  t.SetEulerAngles({0, 90, 0});
  EXPECT_TRUE(Near(t.Forward(), {1, 0, 0}));
  EXPECT_TRUE(Near(t.Right(), {0, 0, -1}));
  EXPECT_TRUE(Near(t.Up(), {0, 1, 0}));
  // Pitch down 90: forward points down (positive X pitch turns +Z towards -Y).
  t.SetEulerAngles({90, 0, 0});
  EXPECT_TRUE(Near(t.Forward(), {0, -1, 0}));
  EXPECT_TRUE(Near(t.Up(), {0, 0, 1}));

  t.SetPosition({0, 0, 0});
  t.LookAt({0, 0, -5});
  EXPECT_TRUE(Near(t.Forward(), {0, 0, -1}));
  EXPECT_TRUE(Near(t.Up(), {0, 1, 0}));
  // The argument need not have unit length; Forward still reads back normalised.
  t.SetForward({3, 0, 0});
  EXPECT_TRUE(Near(t.Forward(), {1, 0, 0}));
  t.LookAt({0, 10, 0}); // straight up: still a valid rotation
  EXPECT_TRUE(Near(t.Forward(), {0, 1, 0}));
}

TEST_F(TransformTest, TranslateRotateAndRotateAround) {
  Transform& t = scene.CreateObject("t").GetTransform();
  t.SetEulerAngles({0, 90, 0});
  // Without a space argument the offset is taken along the object's own axes, so after the 90
  // degree yaw two units forward go along +X. The same offset in world space goes along +Z.
  t.Translate({0, 0, 2});
  EXPECT_TRUE(Near(t.Position(), {2, 0, 0}));
  t.Translate({0, 0, 2}, Space::World);
  EXPECT_TRUE(Near(t.Position(), {2, 0, 2}));
  // Adds to the current rotation: yaw 90 + 90 = 180, which points forward along -Z.
  t.Rotate({0, 90, 0});
  EXPECT_TRUE(Near(t.Forward(), {0, 0, -1}));
  t.SetPosition({1, 0, 0});
  t.SetEulerAngles({0, 0, 0});
  // Both the position and the orientation turn about the axis: (1, 0, 0) swings to (0, 0, -1), and
  // forward goes from +Z to +X.
  t.RotateAround({0, 0, 0}, {0, 1, 0}, 90);
  EXPECT_TRUE(Near(t.Position(), {0, 0, -1}));
  EXPECT_TRUE(Near(t.Forward(), {1, 0, 0}));
}

TEST_F(TransformTest, SiblingOrderAndFindByPath) {
  Transform& root = scene.CreateObject("root").GetTransform();
  Transform& a = scene.CreateObject("a", &root).GetTransform();
  Transform& b = scene.CreateObject("b", &root).GetTransform();
  Transform& c = scene.CreateObject("c", &root).GetTransform();
  Transform& deep = scene.CreateObject("deep", &b).GetTransform();
  EXPECT_EQ(root.Children(), (std::vector<Transform*>{&a, &b, &c}));
  EXPECT_EQ(c.SiblingIndex(), 2u);

  // Moving a child shifts the others along and keeps their relative order.
  c.SetSiblingIndex(0);
  EXPECT_EQ(root.Children(), (std::vector<Transform*>{&c, &a, &b}));
  // An index past the end means the last place.
  a.SetSiblingIndex(99);
  EXPECT_EQ(root.Children(), (std::vector<Transform*>{&c, &b, &a}));
  EXPECT_EQ(b.SiblingIndex(), 1u);

  // Roots keep an order too.
  Transform& other = scene.CreateObject("other").GetTransform();
  // The object named "root" has index 0, so the newly created root comes after it.
  EXPECT_EQ(other.SiblingIndex(), 1u);
  other.SetSiblingIndex(0);
  EXPECT_EQ(scene.Roots().front(), &other);

  EXPECT_EQ(root.Find("b"), &b);
  EXPECT_EQ(root.Find("b/deep"), &deep);
  EXPECT_EQ(root.Find("deep"), nullptr); // direct children only
  EXPECT_EQ(root.Find("a/deep"), nullptr);
  EXPECT_EQ(root.Find("b/deep/none"), nullptr);
  EXPECT_EQ(&deep.Root(), &root);
  EXPECT_TRUE(deep.IsChildOf(root));
  EXPECT_FALSE(root.IsChildOf(deep));

  // A path whose first step matches a name twice tries each.
  Transform& twin = scene.CreateObject("b", &root).GetTransform();
  Transform& inTwin = scene.CreateObject("only", &twin).GetTransform();
  // The older "b" comes first among the children but has no child "only", so the search must go on
  // to the second "b" instead of giving up.
  EXPECT_EQ(root.Find("b/only"), &inTwin);
}

TEST_F(TransformTest, ReparentingUpdatesActiveInHierarchy) {
  GameObject& off = scene.CreateObject("off");
  off.SetActive(false);
  GameObject& child = scene.CreateObject("child");
  EXPECT_TRUE(child.ActiveInHierarchy());
  child.GetTransform().SetParent(&off.GetTransform());
  EXPECT_FALSE(child.ActiveInHierarchy());
  // The object's own flag is untouched by its parent's state, which is why it becomes active again
  // as soon as it leaves the inactive parent.
  EXPECT_TRUE(child.ActiveSelf());
  child.GetTransform().SetParent(nullptr);
  EXPECT_TRUE(child.ActiveInHierarchy());
}

} // namespace
