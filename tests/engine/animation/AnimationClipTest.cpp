/*
 * Checks animation data from JSON text to posed joints: clips are parsed or built in code, sampled
 * at chosen times and compared by the angle between rotations. Broken input must come back as a
 * failed Result whose message names the file, the field and what was found. The shipped clips,
 * masks and figure layout are loaded through a ResourceStore and held to rules that playback
 * relies on, such as seamless loops and parents listed before children. The later tests build
 * whole figures and measure their joints in world space. Tests that use a store or runtime
 * register the animation types before loading anything.
 */
#include "AnimationFixture.h"

#include "engine/animation/AvatarMask.h"
#include "engine/data/ResourceStore.h"
#include "engine/data/SceneFile.h"
#include "engine/scene/Instantiate.h"
#include "support/TempDir.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <set>

using namespace Engine;
using namespace AnimationTest;

namespace {

// File names under animations/ without the extension, which are also the names the loaded clips
// must report. A clip missing from this list gets none of the loop and distinctness checks.
const char* const kShippedClips[] = {"Idle",
                                     "RunForward",
                                     "UnarmedIdle",
                                     "UnarmedRun",
                                     "Death",
                                     "Dance1",
                                     "Dance2",
                                     "Dance3",
                                     "SwordIdle",
                                     "SwordSwing",
                                     "Shoot",
                                     "RunWithRifle",
                                     "RunWithDouble",
                                     "RunBackwards",
                                     "RunLeft",
                                     "RunRight",
                                     "HoldPistol",
                                     "HoldRifle",
                                     "HoldShotgun",
                                     "HoldGrenadeLauncher",
                                     "DoubleHandsIdle",
                                     "GetInHelicopter"};

// The path only labels error messages; no file is read. The text must be valid JSON, because
// json::parse throws before FromJson could report anything. Malformed files are tested through the
// store instead.
Result<AnimationClip> Parse(const std::string& text) {
  return AnimationClip::FromJson(nlohmann::json::parse(text), "data/animations/Bad.json", "Bad");
}

} // namespace

TEST(AnimationClip, SamplesBetweenKeysAndWrapsLoops) {
  AnimationClip clip;
  clip.SetLooping(true);
  clip.AddKeyEuler(Joint::Spine, 0, {0, 0, 0});
  clip.AddKeyEuler(Joint::Spine, 1, {90, 0, 0});
  clip.SetLength(2); // a loop that returns to its first key over its last second
  struct Row {
    float time;
    float degrees;
  };
  // The only keys are at 0 s and 1 s. At 1.5 s the loop is halfway from the last key back to the
  // first, which wraps round to 2 s, so 90 degrees has dropped to 45. At 2 s it is at the first
  // key again.
  for (const Row& row : {Row{0, 0}, Row{0.5f, 45}, Row{1, 90}, Row{1.5f, 45}, Row{2, 0}}) {
    SCOPED_TRACE(row.time);
    EXPECT_NEAR(AngleBetween(clip.SampleRotation(Joint::Spine, row.time), Euler(0, 0, 0)), row.degrees, 0.01f);
  }
  // Looping takes the remainder, 5.5 - 2 * 2 = 1.5 s. The same call without looping, further down,
  // stops at the clip's length of 2 s.
  EXPECT_NEAR(clip.LocalTime(5.5), 1.5f, 1e-6f);
  clip.SetLooping(false);
  // Without looping there is no way back to the first key, so the last key's 90 degrees is held
  // from 1 s on.
  EXPECT_NEAR(AngleBetween(clip.SampleRotation(Joint::Spine, 1.5f), Euler(90, 0, 0)), 0, 0.01f);
  EXPECT_NEAR(clip.LocalTime(5.5), 2.0f, 1e-6f);
  // Unkeyed joints are at bind.
  EXPECT_EQ(clip.SampleRotation(Joint::Head, 0.5f), glm::quat(1, 0, 0, 0));
}

TEST(AnimationClip, ReadsKeysByTimeOrFrameInEitherRotationForm) {
  // At 10 frames a second, frame 20 is 2 s and frame 5 is 0.5 s. The four-number rotation is a
  // quaternion with w last, unlike the glm::quat constructor, which takes w first; this one is 90
  // degrees about Y.
  auto clip = Parse(R"({ "frameRate": 10, "loop": true, "length": 2,
      "joints": { "Head": [ { "frame": 0, "rotation": [0, 0, 0] }, { "time": 1, "rotation": [0, 0.7071068, 0, 0.7071068] } ] },
      "root": [ { "time": 0, "position": [0, 0, 0] }, { "frame": 20, "position": [0, 0, 3] } ],
      "events": [ { "name": "Late", "time": 1.5 }, { "name": "Early", "frame": 5 } ] })");
  ASSERT_TRUE(clip.Ok()) << clip.Error();
  EXPECT_EQ(clip->Name(), "Bad");
  EXPECT_FLOAT_EQ(clip->Length(), 2);
  EXPECT_NEAR(AngleBetween(clip->SampleRotation(Joint::Head, 1), Euler(0, 90, 0)), 0, 0.01f);
  // Halfway between z = 0 at 0 s and z = 3 at frame 20, so 1.5. This fails if the frame is not
  // converted to seconds.
  EXPECT_NEAR(clip->SampleRoot(1).z, 1.5f, 1e-5f);
  ASSERT_EQ(clip->Events().size(), 2u);
  EXPECT_EQ(clip->Events()[0].name, "Early"); // kept in time order
  EXPECT_FLOAT_EQ(clip->Events()[0].time, 0.5f);
}

TEST(AnimationClip, BadFilesNameTheFieldWhatWasExpectedAndWhatWasFound) {
  struct Case {
    const char* text;
    const char* message;
  };
  // Paths in the messages count list entries from 0, so /joints/Head/1 is the second key. The
  // "loop" row has no length either, so it also relies on /loop being reported before /length. A
  // length may be left out when the last key lies after time 0; a single key at 0 gives nothing to
  // derive it from.
  const Case cases[] = {
      {R"([1, 2])", "data/animations/Bad.json: /: expected an object, found a list of 2"},
      {R"({ "length": 1 })", "data/animations/Bad.json: /joints: expected an object of joint tracks, found nothing"},
      {R"({ "joints": { "Tail": [ { "time": 0, "rotation": [0, 0, 0] } ] }, "length": 1 })",
       "data/animations/Bad.json: /joints/Tail: expected a joint name (Hips, Spine, Head, LeftUpperArm"},
      {R"({ "joints": { "Head": [ { "time": 0, "rotation": [0, 0] } ] }, "length": 1 })",
       "data/animations/Bad.json: /joints/Head/0/rotation: expected Euler angles [x, y, z] in degrees or a quaternion "
       "[x, y, z, w], found a list of 2"},
      {R"({ "joints": { "Head": [ { "time": 0, "rotation": [0, "up", 0] } ] }, "length": 1 })",
       "/joints/Head/0/rotation/1: expected a number, found \"up\""},
      {R"({ "joints": { "Head": [ { "time": 1, "rotation": [0, 0, 0] }, { "time": 0.5, "rotation": [0, 0, 0] } ] } })",
       "/joints/Head/1: expected keys in time order"},
      {R"({ "joints": { "Head": [ { "frame": 3, "rotation": [0, 0, 0] } ] } })",
       "/joints/Head/0/frame: expected a \"frameRate\" in the clip for keys given by frame, found 3"},
      {R"({ "joints": { "Head": [ { "rotation": [0, 0, 0] } ] }, "length": 1 })",
       "/joints/Head/0: expected a key with either \"time\" or \"frame\""},
      {R"({ "joints": { "Head": [ { "time": 2, "rotation": [0, 0, 0] } ] }, "length": 1 })",
       "/length: expected a length of at least the last key's time (2.000000 s), found 1"},
      {R"({ "joints": { "Head": [ { "time": 0, "rotation": [0, 0, 0] } ] } })",
       "/length: expected a length above 0 seconds (or keys after time 0), found null"},
      {R"({ "loop": "yes", "joints": {} })", "/loop: expected true or false, found \"yes\""},
      {R"({ "joints": {}, "length": 1, "speed": 2 })", "data/animations/Bad.json: /speed: unknown field"},
      {R"({ "joints": {}, "length": 1, "events": [ { "name": "Hit", "time": 3 } ] })",
       "/events/0: expected an event time within the clip's length"},
  };
  for (const Case& c : cases) {
    auto clip = Parse(c.text);
    ASSERT_FALSE(clip.Ok()) << c.text;
    // Searches for a part of the message, so a row may leave out the file name or the end of a
    // long list of joint names.
    EXPECT_NE(clip.Error().find(c.message), std::string::npos) << "got: " << clip.Error();
  }
}

TEST(AnimationClip, TheStoreLoadsClipsAndReportsUnreadableFiles) {
  RegisterAnimationTypes();
  TestSupport::TempDir dir;
  dir.Write("animations/Wave.json",
            R"({ "joints": { "RightUpperArm": [ { "time": 0, "rotation": [0, 0, 150] } ] }, "length": 1 })");
  // Cut off in the middle of the object. The parse failure has to arrive as an error Result and
  // not as an exception leaving Load.
  dir.Write("animations/Broken.json", R"({ "joints": )");
  ResourceStore store(dir.Path());
  auto wave = store.Load<AnimationClip>("animations/Wave.json");
  ASSERT_TRUE(wave.Ok()) << wave.Error();
  // The JSON holds no name, so this one comes from the file name.
  EXPECT_EQ(wave.Value()->Name(), "Wave");
  EXPECT_EQ(store.Load<AnimationClip>("animations/Wave.json").Value(), wave.Value()); // loaded once, shared

  auto broken = store.Load<AnimationClip>("animations/Broken.json");
  ASSERT_FALSE(broken.Ok());
  EXPECT_NE(broken.Error().find("Broken.json: not valid JSON"), std::string::npos) << broken.Error();
  auto missing = store.Load<AnimationClip>("animations/Missing.json");
  ASSERT_FALSE(missing.Ok());
  EXPECT_NE(missing.Error().find("Missing.json: file not found"), std::string::npos) << missing.Error();
}

TEST(AnimationClip, EveryShippedClipLoadsIsDistinctAndLoopsCleanly) {
  RegisterAnimationTypes();
  ResourceStore store(CROPFIRE_DATA_DIR);
  std::vector<std::shared_ptr<const AnimationClip>> clips;
  for (const char* name : kShippedClips) {
    SCOPED_TRACE(name);
    auto clip = store.Load<AnimationClip>(std::string("animations/") + name + ".json");
    ASSERT_TRUE(clip.Ok()) << clip.Error();
    const AnimationClip& c = *clip.Value();
    EXPECT_EQ(c.Name(), name);
    EXPECT_GT(c.Length(), 0);
    // A clip that plays once may end in another pose than it began, so it skips the seam checks
    // but still joins the comparison of poses below.
    if (!c.IsLooping()) {
      clips.push_back(clip.Value());
      continue;
    }
    for (std::size_t j = 0; j < kJointCount; ++j) {
      const auto& keys = c.Track(static_cast<Joint>(j));
      // A joint without keys rests at bind, so it has no seam to check, and front() on an empty
      // track would be undefined.
      if (keys.empty()) continue;
      EXPECT_NEAR(keys.front().time, 0, 1e-6f) << kJointNames[j];
      // Keys must reach both ends of the clip. If the last key came earlier, the rest of the loop
      // would be a blend back to the first key that the clip's data does not show.
      EXPECT_NEAR(keys.back().time, c.Length(), 1e-5f) << kJointNames[j];
      EXPECT_LT(AngleBetween(keys.front().rotation, keys.back().rotation), 0.01f) << kJointNames[j];
      // Measures the seam as playback sees it: just before the end the joint must be within 1
      // degree of its starting pose, or it would visibly jump on each pass.
      EXPECT_LT(AngleBetween(c.SampleRotation(static_cast<Joint>(j), 0),
                             c.SampleRotation(static_cast<Joint>(j), c.Length() - 1e-4f)),
                1.0f);
    }
    if (c.HasRootMotion()) {
      // The root has to return to where it started, or the body would snap back whenever the loop
      // restarts.
      EXPECT_LT(glm::length(c.RootTrack().front().position - c.RootTrack().back().position), 1e-5f);
    }
    clips.push_back(clip.Value());
  }
  // Distinct: no two clips show the same pose a quarter of the way in.
  for (std::size_t a = 0; a < clips.size(); ++a) {
    for (std::size_t b = a + 1; b < clips.size(); ++b) {
      JointPose pa, pb;
      // A quarter of each clip's own length, so clips of different lengths are compared at the
      // same stage.
      clips[a]->Sample(clips[a]->Length() * 0.25f, pa);
      clips[b]->Sample(clips[b]->Length() * 0.25f, pb);
      float difference = 0;
      for (std::size_t j = 0; j < kJointCount; ++j) difference += AngleBetween(pa.rotations[j], pb.rotations[j]);
      // The angles are summed over all joints, so one joint turned by more than 5 degrees is
      // enough to tell two clips apart.
      EXPECT_GT(difference, 5.0f) << clips[a]->Name() << " and " << clips[b]->Name();
    }
  }
  // Value() is read without a check because the loop above has already loaded this clip, and
  // SwordSwing too, from the same store.
  auto death = store.Load<AnimationClip>("animations/Death.json").Value();
  EXPECT_FALSE(death->IsLooping());
  auto swing = store.Load<AnimationClip>("animations/SwordSwing.json").Value();
  EXPECT_FALSE(swing->IsLooping());
}

TEST_F(AnimatorFixture, DeathEndsLyingDown) {
  auto death = Engine::ResourceStore::Of(runtime).Load<AnimationClip>("animations/Death.json");
  ASSERT_TRUE(death.Ok()) << death.Error();
  animator->Play(death.Value());
  Frames(24); // 3 s, well past its end
  const Transform& spine = *animator->JointTransform(Joint::Spine);
  const Transform& head = *animator->JointTransform(Joint::Head);
  // The dot product is the cosine of the angle to vertical, so below 0.2 the spine is within about
  // 12 degrees of level, face up or face down alike.
  EXPECT_LT(std::abs(glm::dot(spine.Up(), glm::vec3(0, 1, 0))), 0.2f); // the body is level
  EXPECT_LT(head.Position().y, 0.4f);
  // Tipping the body over about the hips would leave them at standing height, so this shows that
  // the fall also lowers them.
  EXPECT_LT(animator->JointTransform(Joint::Hips)->Position().y, 0.4f);
}

TEST(AvatarMask, BuiltInsSplitTheBodyAndFilesNameJoints) {
  const AvatarMask upper = AvatarMask::UpperBody(), lower = AvatarMask::LowerBody();
  // Two different bools mean that each joint is in exactly one of the masks: no joint is left out
  // and none is driven by both halves.
  for (std::size_t j = 0; j < kJointCount; ++j) EXPECT_NE(upper.Contains(j), lower.Contains(j)) << kJointNames[j];
  EXPECT_TRUE(AvatarMask::FullBody().IsFullBody());

  RegisterAnimationTypes();
  ResourceStore store(CROPFIRE_DATA_DIR);
  for (const char* name : {"UpperBody", "LowerBody", "FullBody"}) {
    auto mask = store.Load<AvatarMask>(std::string("animations/masks/") + name + ".json");
    ASSERT_TRUE(mask.Ok()) << mask.Error();
    EXPECT_EQ(mask.Value()->Name(), name);
  }
  EXPECT_EQ(*store.Load<AvatarMask>("animations/masks/UpperBody.json").Value(), upper);
  EXPECT_EQ(*store.Load<AvatarMask>("animations/masks/LowerBody.json").Value(), lower);

  auto bad = AvatarMask::FromJson(nlohmann::json::parse(R"({ "joints": ["Spine", "Wing"] })"), "m.json");
  ASSERT_FALSE(bad.Ok());
  EXPECT_NE(bad.Error().find("m.json: /joints/1: expected a joint name (Hips"), std::string::npos) << bad.Error();
  EXPECT_NE(bad.Error().find("found \"Wing\""), std::string::npos) << bad.Error();
}

TEST(FigureLayout, TheShippedLayoutMatchesTheBuiltInAndBadLayoutsAreRefused) {
  RegisterAnimationTypes();
  ResourceStore store(CROPFIRE_DATA_DIR);
  auto layout = store.Load<FigureLayout>("animations/Figure.json");
  ASSERT_TRUE(layout.Ok()) << layout.Error();
  const FigureLayout& standard = FigureLayout::Standard();
  // Has to stop the test on a mismatch, because the loop below indexes both lists with one
  // counter.
  ASSERT_EQ(layout.Value()->joints.size(), standard.joints.size());
  for (std::size_t i = 0; i < standard.joints.size(); ++i) {
    EXPECT_EQ(layout.Value()->joints[i].name, standard.joints[i].name);
    EXPECT_EQ(layout.Value()->joints[i].parent, standard.joints[i].parent);
    EXPECT_LT(glm::length(layout.Value()->joints[i].position - standard.joints[i].position), 1e-6f);
  }

  // A parent must be listed before its children. After the swap entry 0 is Spine, whose parent
  // Hips now sits at index 1, so the error points at /joints/0/parent.
  FigureLayout wrongOrder = standard;
  std::swap(wrongOrder.joints[0], wrongOrder.joints[1]); // Spine before its parent Hips
  auto refused = wrongOrder.Validate("f.json");
  ASSERT_FALSE(refused.Ok());
  EXPECT_EQ(refused.Error(), "f.json: /joints/0/parent: expected \"\" or a joint listed earlier, found \"Hips\"");
}

TEST_F(AnimatorFixture, TheBuiltFigureStandsOnTheGround) {
  const Figure* built = figure.GetComponent<Figure>();
  ASSERT_NE(built, nullptr);
  for (std::size_t j = 0; j < kJointCount; ++j) ASSERT_NE(built->JointTransform(static_cast<Joint>(j)), nullptr);
  const Transform& shin = *built->JointTransform(Joint::LeftLowerLeg);
  const FigureBone& bone = *built->Layout().Find(Joint::LeftLowerLeg);
  // The far end of the shin bone: its direction times its length in the joint's own space, taken
  // to world space. That end is the sole, which should be at height 0.
  const glm::vec3 foot = shin.TransformPoint(bone.direction * bone.length);
  EXPECT_NEAR(foot.y, 0, 1e-4f);
  EXPECT_GT(built->JointTransform(Joint::Head)->Position().y, 1.4f);
}

TEST(FigureAttachment, AGunAttachedToTheHandFollowsTheArmAndACopyKeepsOneGun) {
  RegisterAnimationTypes();
  Runtime runtime{RuntimeSettings{CROPFIRE_DATA_DIR}};
  Scene& scene = runtime.ActiveScene();
  const auto file = nlohmann::json::parse(R"({ "objects": [
    { "name": "Member", "components": [
        { "class": "Figure", "_attachments": [ { "joint": "RightLowerArm", "object": "gun" } ] } ],
      "children": [ { "name": "Gun", "id": "gun", "position": [0, -0.3, 0.1] } ] } ] })");
  scene.BeginBatch();
  auto built = SceneFile::Build(scene, file, "test scene");
  // Closes the batch with the build's outcome before the assertion, since ASSERT returns at once
  // and would leave the batch open.
  scene.EndBatch(built.Ok());
  ASSERT_TRUE(built.Ok()) << built.Error();

  GameObject& member = *scene.FindObject("Member");
  const Figure& figure = *member.GetComponent<Figure>();
  Transform& hand = *figure.JointTransform(Joint::RightLowerArm);
  Transform& gun = scene.FindObject("Gun")->GetTransform();
  // In the scene text the gun is a child of Member; the attachment moves it under the forearm
  // joint.
  ASSERT_EQ(gun.Parent(), &hand);
  EXPECT_LT(glm::length(gun.LocalPosition() - glm::vec3(0, -0.3f, 0.1f)), 1e-6f) << "placed in the hand's space";
  const float hanging = gun.Position().z;

  // The arm raised forward carries the gun in front of the chest.
  figure.JointTransform(Joint::RightUpperArm)->SetLocalEulerAngles({-90, 0, 0});
  // Turning the upper arm -90 degrees about X swings the hanging arm from -Y to +Z. The gun
  // follows only because it is parented below that joint.
  EXPECT_GT(gun.Position().z, hanging + 0.4f);

  // The gun already hangs under the hand when the copy is made, so a figure that attached it again
  // would end up with two. The checks below want one child, and a new one rather than the original
  // gun.
  GameObject* copy = Engine::Instantiate(member);
  ASSERT_NE(copy, nullptr);
  const Figure& copied = *copy->GetComponent<Figure>();
  Transform& copiedHand = *copied.JointTransform(Joint::RightLowerArm);
  ASSERT_EQ(copiedHand.Children().size(), 1u);
  EXPECT_EQ(copiedHand.Children()[0]->GetGameObject().Name(), "Gun");
  EXPECT_NE(copiedHand.Children()[0], &gun);
}
