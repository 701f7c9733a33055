/*
 * Checks how a camera brain picks the live virtual camera, blends to it and announces the change.
 * Tests change priorities, enabled states or objects, then step whole frames, because the brain
 * reacts during a frame and not at the assignment. The result is read back from the brain's
 * transform, its Camera component and its blend state. Blend lengths are counted in frames of 1/64
 * s, so a one-second blend gives weights that are exact fractions. The last test stands apart from
 * the fixture and checks that the platform setup registers and installs the camera system.
 */
#include "RigFixture.h"

#include "engine/platform/Platform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Time.h"

#include <string>
#include <vector>

using namespace Engine;

namespace {

class CameraBrainTest : public RigFixture {
protected:
  // Logs every change of the live camera as "incoming<-outgoing" ("-" for none).
  void Record(CameraBrain& brain) {
    // The callback writes into the fixture, and must be subscribed before the first frame to catch
    // the initial cut. Names are copied into strings at once, since a camera may be destroyed
    // before the log is compared. With neither camera present the entry reads "-<--".
    brain.LiveCameraChanged.Subscribe([this](VirtualCamera* incoming, VirtualCamera* outgoing) {
      changes.push_back((incoming ? incoming->Name() : "-") + "<-" + (outgoing ? outgoing->Name() : "-"));
    });
  }
  std::vector<std::string> changes;
};

TEST_F(CameraBrainTest, HighestPriorityWinsAndTiesGoToTheLatestEnabled) {
  auto& brain = AddBrain();
  AddCamera("low", 5);
  auto& high = AddCamera("high", 20, {1, 2, 3});
  AddCamera("mid", 10);
  Frames(1);
  EXPECT_EQ(brain.ActiveVirtualCamera(), &high);
  EXPECT_TRUE(high.IsLive());
  EXPECT_EQ(brain.GetTransform().Position(), glm::vec3(1, 2, 3)) << "the brain's camera stands where the live one is";

  auto& first = AddCamera("first", 30);
  auto& second = AddCamera("second", 30);
  Frames(1);
  EXPECT_EQ(brain.ActiveVirtualCamera(), &second) << "equal priorities: the one enabled last";

  // No frame runs between the two calls, so the order among equal priorities has to be updated by
  // the enabling itself, not by the brain noticing a gap.
  first.SetEnabled(false);
  first.SetEnabled(true);
  Frames(1);
  EXPECT_EQ(brain.ActiveVirtualCamera(), &first) << "enabling again makes it the latest";

  second.priority = 31;
  Frames(1);
  EXPECT_EQ(brain.ActiveVirtualCamera(), &second) << "a priority change takes effect at the next update";
  // Switching the camera off and on again must not register it twice: low, high, mid, first and
  // second make five.
  EXPECT_EQ(S().Service<CameraRegistry>().Cameras().size(), 5u);
}

TEST_F(CameraBrainTest, LosingTheLiveCameraHandsOverToTheNextAndSaysSo) {
  auto& brain = AddBrain();
  Record(brain);
  auto& wide = AddCamera("wide", 10, {0, 10, 0});
  auto& close = AddCamera("close", 20, {0, 2, 0});
  auto& finish = AddCamera("finish", 30, {5, 5, 5});
  Frames(1);
  ASSERT_EQ(brain.ActiveVirtualCamera(), &finish);

  finish.SetEnabled(false);
  Frames(1);
  EXPECT_EQ(brain.ActiveVirtualCamera(), &close) << "disabled";
  EXPECT_EQ(brain.GetTransform().Position(), glm::vec3(0, 2, 0));

  close.GetGameObject().SetActive(false);
  Frames(1);
  EXPECT_EQ(brain.ActiveVirtualCamera(), &wide) << "object deactivated";

  Destroy(wide.GetGameObject());
  Frames(2);
  EXPECT_EQ(brain.ActiveVirtualCamera(), nullptr);
  EXPECT_EQ(brain.GetTransform().Position(), glm::vec3(0, 10, 0)) << "with no camera left the view stays";

  EXPECT_EQ(changes, (std::vector<std::string>{"finish<--", "close<-finish", "wide<-close", "-<--"}))
      << "the destroyed camera can no longer be named";
  // Two of the three cameras still exist, one disabled and one on an inactive object, so an empty
  // registry shows that these leave it just as a destroyed one does.
  EXPECT_TRUE(S().Service<CameraRegistry>().Cameras().empty());
}

struct BlendCase {
  Ease ease;
  int framesAfterSwitch; // of 1/64 s; the blend takes 1 s
  float weight;
};

class BlendWeights : public CameraBrainTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(BlendWeights, MovePoseAndLensByTheEasedWeight) {
  const BlendCase c = GetParam();
  auto& brain = AddBrain(1.0f);
  brain.defaultBlendEase = c.ease;
  auto& from = AddCamera("from", 10, {0, 0, 0});
  from.lens.fieldOfView = 40;
  auto& to = AddCamera("to", 5, {10, 0, 0});
  to.lens.fieldOfView = 80;
  to.GetTransform().SetEulerAngles({0, 90, 0});
  // This frame makes "from" live while its priority is still the higher. Without it there would be
  // no outgoing camera, and the switch below would be a cut.
  Frames(1);
  ASSERT_EQ(brain.ActiveVirtualCamera(), &from);
  EXPECT_FALSE(brain.IsBlending()) << "the first camera is cut to";

  to.priority = 20;
  // The extra frame is the one that notices the new priority and starts the blend at weight 0.
  // Each later frame adds 1/64, so 16 frames after the switch the linear weight is 0.25.
  Frames(1 + c.framesAfterSwitch);
  EXPECT_EQ(brain.ActiveVirtualCamera(), &to) << "the camera blended to counts as active at once";
  EXPECT_NEAR(brain.BlendWeight(), c.weight, 1e-5f);
  EXPECT_EQ(brain.IsBlending(), c.weight < 1.0f);
  EXPECT_NEAR(brain.GetTransform().Position().x, 10 * c.weight, 1e-4f);
  EXPECT_NEAR(brain.GetComponent<Camera>()->fieldOfView, 40 + 40 * c.weight, 1e-3f);
  // The cameras differ in yaw alone, so the angle grows in proportion to the weight. At 0.25 the
  // view stands at x = 2.5 with a field of view of 50 and a yaw of 22.5 degrees.
  EXPECT_NEAR(brain.GetTransform().EulerAngles().y, 90 * c.weight, 1e-2f);
}

// The linear rows cover both ends: 63 frames still blend, 64 are finished, and 100 show that the
// weight stops at 1. The eased rows follow from the time share t: InOutSine at 0.25 is (1 - cos(45
// degrees)) / 2 = 0.1464, InQuad at 0.5 is 0.25, and OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375.
INSTANTIATE_TEST_SUITE_P(CameraBrain, BlendWeights,
                         ::testing::Values(BlendCase{Ease::Linear, 0, 0.0f}, BlendCase{Ease::Linear, 16, 0.25f},
                                           BlendCase{Ease::Linear, 32, 0.5f}, BlendCase{Ease::Linear, 63, 63.0f / 64},
                                           BlendCase{Ease::Linear, 64, 1.0f}, BlendCase{Ease::Linear, 100, 1.0f},
                                           BlendCase{Ease::InOutSine, 16, 0.14644661f},
                                           BlendCase{Ease::InOutSine, 32, 0.5f}, BlendCase{Ease::InQuad, 32, 0.25f},
                                           BlendCase{Ease::OutQuad, 16, 0.4375f}));

TEST_F(CameraBrainTest, BlendTimeZeroCuts) {
  auto& brain = AddBrain(0.0f);
  Record(brain);
  AddCamera("a", 10, {0, 0, 0});
  auto& b = AddCamera("b", 5, {10, 0, 0});
  Frames(1);
  b.priority = 20;
  Frames(1);
  // With no duration to divide by, the blend must count as finished in the very frame of the
  // switch.
  EXPECT_FALSE(brain.IsBlending());
  EXPECT_EQ(brain.BlendWeight(), 1.0f);
  EXPECT_EQ(brain.GetTransform().Position(), glm::vec3(10, 0, 0));
  EXPECT_EQ(changes, (std::vector<std::string>{"a<--", "b<-a"}));
}

TEST_F(CameraBrainTest, TheCameraLeftKeepsMovingDuringTheBlendUnlessDisabled) {
  auto& brain = AddBrain(1.0f);
  brain.defaultBlendEase = Ease::Linear;
  auto& target = S().CreateObject("target");
  auto& from = AddCamera("from", 10);
  from.follow = Ref<GameObject>(target);
  // Zero offset and damping pin the camera to the target, so its x can be used directly in the
  // sums below.
  from.followOffset = {0, 0, 0};
  from.followDamping = {0, 0, 0};
  auto& to = AddCamera("to", 5, {0, 0, 0});
  Frames(1);
  to.priority = 20;
  Frames(1);
  target.GetTransform().SetPosition({8, 0, 0});
  Frames(32);
  EXPECT_NEAR(brain.GetTransform().Position().x, 4.0f, 1e-4f) << "half way from the moved camera";

  // Disabled half way: the rest of the blend starts from its last pose.
  from.SetEnabled(false);
  // This move must not show, as the disabled camera no longer follows. After 48 of 64 frames a
  // quarter of the old pose at x = 8 is left, which gives 2; following the target would give 25.
  target.GetTransform().SetPosition({100, 0, 0});
  Frames(16);
  EXPECT_NEAR(brain.GetTransform().Position().x, 8.0f * 0.25f, 1e-4f);
}

TEST_F(CameraBrainTest, AChangeDuringABlendBlendsOnFromWhatIsShown) {
  auto& brain = AddBrain(1.0f);
  brain.defaultBlendEase = Ease::Linear;
  auto& a = AddCamera("a", 10, {0, 0, 0});
  auto& b = AddCamera("b", 5, {8, 0, 0});
  Frames(1);
  b.priority = 20;
  Frames(1 + 32); // half way: x = 4
  a.priority = 30;
  // The new blend starts at weight 0 from the pose on screen, x = 4, and takes a full second of
  // its own. Half of it leads to x = 2, the whole to camera a at 0.
  Frames(1);
  EXPECT_TRUE(brain.IsBlending());
  EXPECT_NEAR(brain.GetTransform().Position().x, 4.0f, 1e-4f) << "no jump at the change";
  Frames(32);
  EXPECT_NEAR(brain.GetTransform().Position().x, 2.0f, 1e-4f);
  Frames(32);
  EXPECT_FALSE(brain.IsBlending());
  EXPECT_EQ(brain.ActiveVirtualCamera(), &a);
  EXPECT_NEAR(brain.GetTransform().Position().x, 0.0f, 1e-5f);
}

TEST_F(CameraBrainTest, BlendsRunInScaledTimeUnlessToldToIgnoreTheTimeScale) {
  for (bool ignore : {false, true}) {
    SCOPED_TRACE(ignore ? "real time" : "scaled time");
    Runtime local{RuntimeSettings{CROPFIRE_DATA_DIR, 0.02f, kFrame}};
    CameraSystem::Install(local);
    Scene& scene = local.ActiveScene();
    GameObject& camera = scene.CreateObject("camera");
    auto& brain = camera.AddComponent<CameraBrain>();
    brain.defaultBlendTime = 1;
    brain.defaultBlendEase = Ease::Linear;
    brain.ignoreTimeScale = ignore;
    GameObject& a = scene.CreateObject("a");
    a.AddComponent<VirtualCamera>().priority = 10;
    GameObject& b = scene.CreateObject("b");
    b.GetTransform().SetPosition({10, 0, 0});
    auto& bCamera = b.AddComponent<VirtualCamera>();
    bCamera.priority = 5;
    local.Frame();
    // Stopping scaled time before the switch leaves real time as the only clock that can move the
    // blend.
    Time::SetTimeScale(0);
    bCamera.priority = 20;
    // One frame starts the blend and 32 more advance it, which is half a second of real time or
    // none of scaled time.
    for (int i = 0; i < 33; ++i) local.Frame();
    EXPECT_NEAR(brain.BlendWeight(), ignore ? 0.5f : 0.0f, 1e-5f);
    // The scale is set by a static call and not on the local runtime, so it is put back before the
    // next pass.
    Time::SetTimeScale(1);
  }
}

TEST_F(CameraBrainTest, LoadsFromASceneFile) {
  Load(R"({"objects": [
    {"name": "Main Camera", "components": [{"class": "Camera"},
      {"class": "CameraBrain", "_defaultBlendTime": 0.5, "_defaultBlendEase": "OutCubic", "_ignoreTimeScale": true}]},
    {"name": "vcam", "position": [1, 2, 3],
     "components": [{"class": "VirtualCamera", "_priority": 7, "_lens": {"_fieldOfView": 35, "_farPlane": 90}}]}
  ]})");
  auto& brain = Find<CameraBrain>("Main Camera");
  EXPECT_FLOAT_EQ(brain.defaultBlendTime, 0.5f);
  EXPECT_EQ(brain.defaultBlendEase, Ease::OutCubic);
  EXPECT_TRUE(brain.ignoreTimeScale);
  // The fields above are filled by loading alone, but the lens reaches the Camera component only
  // once the brain has run a frame.
  Frames(1);
  auto& vcam = Find<VirtualCamera>("vcam");
  EXPECT_EQ(vcam.priority, 7);
  EXPECT_EQ(brain.ActiveVirtualCamera(), &vcam);
  EXPECT_FLOAT_EQ(brain.GetComponent<Camera>()->fieldOfView, 35.0f);
  EXPECT_FLOAT_EQ(brain.GetComponent<Camera>()->farPlane, 90.0f);
  EXPECT_FLOAT_EQ(brain.GetComponent<Camera>()->nearPlane, 0.1f) << "unset lens values keep their defaults";
}

TEST_F(CameraBrainTest, AnUnknownBlendEaseFailsTheLoad) {
  // The text is valid JSON, so a failure can come only from building the scene. The error has to
  // name the field so that a scene's author can find it.
  const auto json = nlohmann::json::parse(
      R"({"objects": [{"name": "cam", "components": [{"class": "CameraBrain", "_defaultBlendEase": "Wobbly"}]}]})");
  S().BeginBatch();
  auto built = SceneFile::Build(S(), json, "camera test scene");
  S().EndBatch(false);
  ASSERT_FALSE(built.Ok());
  EXPECT_NE(built.Error().find("_defaultBlendEase"), std::string::npos) << built.Error();
}

} // namespace

namespace {

TEST(CameraPlatform, RegistersTheRigAndHooksItIntoTheFrame) {
  Engine::Platform::RegisterTypes();
  for (const char* name : {"VirtualCamera", "CameraFraming", "CameraNoise", "TargetGroup", "CameraBrain"})
    EXPECT_TRUE(Engine::ComponentRegistry::Has(name)) << name;
  Engine::Runtime runtime{Engine::RuntimeSettings{CROPFIRE_DATA_DIR}};
  Engine::Platform::Install(runtime);
  EXPECT_NE(runtime.FindSystem<Engine::CameraSystem>(), nullptr);
}

} // namespace
