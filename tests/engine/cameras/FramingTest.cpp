/*
 * Checks where a virtual camera places itself relative to what it follows: at a framing distance,
 * at a plain offset, or far enough back to hold a whole target group. Tests move the targets, step
 * frames and measure the resulting pose, either on the virtual camera or on the brain that shows
 * it. Damping spreads a move over several frames, so tests of final positions set it to zero,
 * snap, or wait long enough for it to settle.
 */
#include "RigFixture.h"

#include <cmath>
#include <vector>

using namespace Engine;

namespace {

class FramingTest : public RigFixture {
protected:
  // Residual of a 10 m jump of the target along the camera's right axis after `seconds`.
  float ResidualAfter(VirtualCamera& vcam, GameObject& hero, float seconds, double frame) {
    // Position and axis are taken before the jump. The axis stays valid afterwards because framing
    // moves the camera without turning it.
    const glm::vec3 start = vcam.GetTransform().Position();
    const glm::vec3 right = vcam.GetTransform().Right();
    hero.GetTransform().SetPosition(hero.GetTransform().Position() + right * 10.0f);
    // Rounding keeps the simulated time equal across frame lengths: half a second is 15, 32 or 60
    // frames at 30, 64 or 120 per second.
    Frames(int(std::lround(seconds / frame)), frame);
    // The result is 10 when the camera has not moved and 0 when it has caught up.
    return 10.0f - glm::dot(vcam.GetTransform().Position() - start, right);
  }
};

// A camera looking down at 30 degrees and turned 45 degrees, following "hero" at distance 8.
constexpr const char* kFollowScene = R"({"objects": [
  {"name": "Main Camera", "components": [{"class": "Camera"}, {"class": "CameraBrain", "_defaultBlendTime": 0}]},
  {"name": "hero", "id": "hero", "position": [3, 0, 5]},
  {"name": "vcam", "rotation": [30, 45, 0], "components": [
    {"class": "VirtualCamera", "_follow": "hero", "_lens": {"_fieldOfView": 50}},
    {"class": "CameraFraming", "_cameraDistance": 8, "_damping": [0.5, 0.5, 0.5]}]}
]})";

TEST_F(FramingTest, PlacesTheCameraAtTheDistanceBehindTheTarget) {
  Load(kFollowScene);
  Frames(1);
  auto& brain = Find<CameraBrain>("Main Camera");
  const glm::vec3 hero{3, 0, 5};
  const glm::vec3 forward = brain.GetTransform().Forward();
  const glm::vec3 camera = brain.GetTransform().Position();
  EXPECT_NEAR(glm::distance(camera, hero), 8.0f, 1e-4f);
  EXPECT_NEAR(glm::length(camera + forward * 8.0f - hero), 0.0f, 1e-4f) << "the target is straight ahead";
  EXPECT_NEAR(camera.y, 8.0f * std::sin(glm::radians(30.0f)), 1e-4f) << "behind and above, as the camera looks down";
  EXPECT_NEAR(brain.GetTransform().EulerAngles().y, 45.0f, 1e-3f) << "the framing keeps the camera's rotation";
  EXPECT_FLOAT_EQ(brain.GetComponent<Camera>()->fieldOfView, 50.0f);

  // The zoom is the distance: gameplay code changes it and the camera follows (here at once).
  auto& framing = Find<CameraFraming>("vcam");
  // Without damping the new distance is reached in a single frame, so it can be checked exactly.
  framing.damping = glm::vec3(0);
  framing.cameraDistance = 20;
  Frames(1);
  EXPECT_NEAR(glm::distance(brain.GetTransform().Position(), hero), 20.0f, 1e-4f);
}

TEST_F(FramingTest, DampingConvergesAtTheSameRateWhateverTheFrameRate) {
  Load(kFollowScene);
  Frames(1);
  auto& vcam = Find<VirtualCamera>("vcam");
  GameObject& hero = *S().FindObject("hero");
  const glm::vec3 settled = vcam.GetTransform().Position();

  // The damping time is 0.5 s: 99 % of the jump is closed by then.
  std::vector<float> residuals;
  for (double frame : {1.0 / 30, 1.0 / 64, 1.0 / 120}) {
    residuals.push_back(ResidualAfter(vcam, hero, 0.5f, frame));
    hero.GetTransform().SetPosition({3, 0, 5});
    // Snapping skips the damping for one update. Otherwise the remainder of one pass would carry
    // over into the next and spoil the comparison.
    vcam.SnapNextUpdate();
    Frames(1);
    ASSERT_NEAR(glm::distance(vcam.GetTransform().Position(), settled), 0.0f, 1e-4f);
  }
  // One percent of the 10 m jump is 0.1 m, and each frame rate has to arrive at it.
  for (float residual : residuals) EXPECT_NEAR(residual, 0.1f, 1e-3f);
  // A quarter of the damping time has passed here. If the remainder decays exponentially to 1 %
  // over the full time, about 10 * 0.01^0.25 = 3.2 m are still open.
  EXPECT_GT(ResidualAfter(vcam, hero, 0.125f, kFrame), 1.0f) << "still on the way early on";
  Frames(128);
  EXPECT_NEAR(glm::distance(vcam.GetTransform().Position(), hero.GetTransform().Position()), 8.0f, 1e-3f)
      << "converged onto the framing distance";
}

TEST_F(FramingTest, AFollowOffsetWithoutFramingAndALookAtAim) {
  auto& brain = AddBrain();
  GameObject& hero = S().CreateObject("hero");
  hero.GetTransform().SetPosition({2, 0, 0});
  auto& vcam = AddCamera("vcam", 10);
  vcam.follow = Ref<GameObject>(hero);
  vcam.lookAt = Ref<GameObject>(hero);
  // From the hero at (2, 0, 0) this puts the camera at (2, 3, -4), and the direction back to the
  // hero is (0, -3, 4).
  vcam.followOffset = {0, 3, -4};
  vcam.aimDamping = 0.25f;
  Frames(1);
  EXPECT_NEAR(glm::distance(brain.GetTransform().Position(), glm::vec3(2, 3, -4)), 0.0f, 1e-5f)
      << "a newly live camera starts in place, without damping";
  EXPECT_NEAR(glm::dot(brain.GetTransform().Forward(), glm::normalize(glm::vec3(0, -3, 4))), 1.0f, 1e-5f);

  hero.GetTransform().SetPosition({12, 0, 0});
  Frames(1);
  const glm::vec3 early = vcam.GetTransform().Position();
  EXPECT_GT(early.x, 2.0f);
  EXPECT_LT(early.x, 4.0f) << "the offset is damped (1 s by default)";
  // Four seconds are several times both damping times, so position and aim have settled.
  Frames(256);
  EXPECT_NEAR(glm::distance(vcam.GetTransform().Position(), glm::vec3(12, 3, -4)), 0.0f, 1e-3f);
  EXPECT_NEAR(glm::dot(vcam.GetTransform().Forward(), glm::normalize(glm::vec3(0, -3, 4))), 1.0f, 1e-5f)
      << "the aim catches up with the target";

  Destroy(hero);
  Frames(2);
  EXPECT_NEAR(glm::distance(vcam.GetTransform().Position(), glm::vec3(12, 3, -4)), 0.0f, 1e-3f)
      << "a destroyed target leaves the camera where it was";
}

TEST_F(FramingTest, TargetGroupCentreIsTheWeightedMeanOfLiveWeightedMembers) {
  Load(R"({"objects": [
    {"name": "a", "id": "a", "position": [-2, 0, 0]},
    {"name": "b", "id": "b", "position": [2, 0, 0]},
    {"name": "heavy", "id": "heavy", "position": [0, 0, 4]},
    {"name": "ignored", "id": "ignored", "position": [50, 50, 50]},
    {"name": "group", "position": [9, 9, 9], "components": [{"class": "TargetGroup", "_members": [
      {"_target": "a"}, {"_target": "b", "_radius": 2}, {"_target": "heavy", "_weight": 3},
      {"_target": "ignored", "_weight": 0, "_radius": 100}]}]}
  ]})");
  auto& group = Find<TargetGroup>("group");
  // The weights are 1, 1 and 3, with 1 as the default. The x positions cancel out and z is 3 * 4 /
  // 5 = 2.4.
  EXPECT_NEAR(glm::distance(group.Centre(), glm::vec3(0, 0, 12.0f / 5)), 0.0f, 1e-5f);
  // From the centre to b is sqrt(4 + 5.76) = 3.12, plus its radius 2 makes 5.12. The member of
  // weight 0 must not count here either, or its radius of 100 would decide the result.
  EXPECT_NEAR(group.Bounds().radius, glm::length(glm::vec3(2, 0, -2.4f)) + 2, 1e-5f) << "b reaches farthest";
  Frames(1);
  EXPECT_NEAR(glm::distance(group.GetTransform().Position(), group.Centre()), 0.0f, 1e-5f)
      << "the rig moves the group's object to its centre";

  Destroy(*S().FindObject("heavy"));
  Frames(1);
  EXPECT_NEAR(glm::distance(group.Centre(), glm::vec3(0, 0, 0)), 0.0f, 1e-5f) << "a destroyed member drops out";

  group.Clear();
  group.AddMember(*S().FindObject("ignored"), 1, 1);
  // The second call replaces weight and radius instead of adding an entry, so a member cannot pull
  // on the centre twice.
  group.AddMember(*S().FindObject("ignored"), 2, 3);
  ASSERT_EQ(group.members.size(), 1u) << "adding a member again updates it";
  EXPECT_FLOAT_EQ(group.members[0].radius, 3.0f);
  EXPECT_TRUE(group.RemoveMember(*S().FindObject("ignored")));
  // Clearing the group removed "a" too, so there is nothing to remove and the call reports false.
  EXPECT_FALSE(group.RemoveMember(*S().FindObject("a")));
  EXPECT_TRUE(group.IsEmpty());
  EXPECT_EQ(group.Centre(), group.GetTransform().Position()) << "an empty group is its own position";
}

// How far inside the view a sphere is, in metres from the nearest side of the view pyramid
// (negative when it pokes out).
float Clearance(const CameraState& camera, float aspect, const glm::vec3& centre, float radius) {
  // Undoing the camera's rotation gives a point in camera space, with z pointing forward.
  const glm::vec3 p = glm::inverse(camera.rotation) * (centre - camera.position);
  const float halfV = glm::radians(camera.lens.fieldOfView) / 2;
  // The aspect ratio scales the width of the image and not the angle, so the half angle has to go
  // through its tangent.
  const float halfH = std::atan(std::tan(halfV) * aspect);
  // Distance to the slanted side plane, with the absolute value folding top and bottom into one
  // case. With a half angle of 30 degrees, a point 10 ahead and 1 up is 10 * 0.5 - 1 * 0.87 = 4.13
  // inside, and a radius of 1 leaves 3.13.
  const float toTop = p.z * std::sin(halfV) - std::abs(p.y) * std::cos(halfV);
  const float toSide = p.z * std::sin(halfH) - std::abs(p.x) * std::cos(halfH);
  return std::min(toTop, toSide) - radius;
}

TEST_F(FramingTest, GroupFramingPullsBackUntilEveryMemberFits) {
  auto& brain = AddBrain();
  GameObject& groupObject = S().CreateObject("squad");
  auto& group = groupObject.AddComponent<TargetGroup>();
  std::vector<GameObject*> members;
  for (int i = 0; i < 5; ++i) {
    members.push_back(&S().CreateObject("member"));
    group.AddMember(*members.back(), 1, 1);
  }
  auto& vcam = AddCamera("vcam", 10);
  vcam.GetTransform().SetEulerAngles({50, 0, 0});
  vcam.follow = Ref<GameObject>(groupObject);
  auto& framing = vcam.GetGameObject().AddComponent<CameraFraming>();
  framing.cameraDistance = 6;
  // Each spread is checked after one frame, so the camera has to reach its distance at once.
  framing.damping = glm::vec3(0);

  float lastDistance = 0;
  for (float spread : {0.0f, 1.0f, 4.0f, 10.0f, 25.0f}) {
    SCOPED_TRACE(spread);
    // A ring of members, wider than tall on screen: the narrow (portrait) width decides.
    for (int i = 0; i < 5; ++i) {
      const float angle = float(i) * 2.0f * 3.14159265f / 5;
      members[std::size_t(i)]->GetTransform().SetPosition({spread * std::cos(angle), 0, 3 + spread * std::sin(angle)});
    }
    Frames(1);
    const float distance = glm::distance(brain.GetTransform().Position(), group.Centre());
    EXPECT_GE(distance, 6.0f - 1e-4f) << "never closer than the set distance";
    EXPECT_GE(distance, lastDistance - 1e-4f) << "a wider group is filmed from farther away";
    for (GameObject* member : members)
      EXPECT_GE(Clearance(brain.CurrentState(), brain.aspect, member->GetTransform().Position(), 1.0f), -1e-3f);
    // Small groups may fit at the set distance of 6, so growth is demanded only from a spread of
    // 10 upwards.
    if (spread >= 10) {
      EXPECT_GT(distance, lastDistance + 1.0f);
    }
    lastDistance = distance;
  }
  // The last ring is still in place: spread 25 plus a member radius of 1 gives a sphere of radius
  // 26.
  const BoundingSphere bounds = group.Bounds();
  framing.groupFramingSize = 1;
  Frames(1);
  // Zero clearance is stricter than the check in the loop: the sphere must fit, and the camera
  // must be no farther away than that takes.
  EXPECT_NEAR(Clearance(brain.CurrentState(), brain.aspect, bounds.centre, bounds.radius), 0.0f, 1e-2f)
      << "at framing size 1 the group's sphere touches the sides of the view";
}

} // namespace
