// The zoom controller and the smaller camera tools, on a headless runtime at 60 frames a second.

#include "cameras/CameraTools.h"
#include "cameras/AnimatedZoomHub.h"
#include "cameras/AttachSelfToCameraOnStart.h"
#include "cameras/CameraDistanceAnimation.h"
#include "cameras/CameraPlayerAutoFollow.h"
#include "cameras/CameraPrioritySetters.h"
#include "cameras/CamerasHasher.h"
#include "cameras/CamerasTypes.h"
#include "core/CommonGameplayFacade.h"
#include "core/GameplaySettings.h"
#include "device/DeviceTypes.h"

#include "engine/cameras/CameraBrain.h"
#include "engine/cameras/CameraFraming.h"
#include "engine/cameras/CameraNoise.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/data/ResourceStore.h"
#include "engine/data/SceneFile.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>

using namespace Quarn::Cameras;
using Engine::CameraFraming;
using Engine::VirtualCamera;

namespace {

// Checks the zoom controller and its neighbours by building small scenes from JSON, stepping
// frames and reading back distances, priorities and parents. Each test gets a fresh fixture whose
// constructor registers the component types and stores the settings; Build or Camera then makes
// the objects, and frames are run before results are read wherever a component works over time.
// For zoom tests the data goes from a request to the hidden target, and from there, eased or at
// once, to the framing's distance. Durations turn into frame counts at 60 a second, so 0.5 s is 30
// frames.
class Zoom : public ::testing::Test {
protected:
  // Types must be registered before a Build, because the scene JSON names components by these
  // strings. The settings go into the store here, ahead of the first component that may read them.
  Zoom() {
    Engine::Platform::RegisterTypes();
    Engine::ComponentRegistry::Add<Quarn::Core::Player>("Player");
    Engine::ComponentRegistry::Add<Quarn::Core::GameStateMachine>("GameStateMachine");
    RegisterCamerasTypes();
    Engine::Platform::Install(runtime, Engine::PlatformOptions{true});
    auto settings = std::make_shared<Quarn::Core::GameplaySettings>();
    // The lower end, 8, is the distance the in-field test expects as the closest zoom.
    settings->cameraZoomRange = {8, 16};
    Engine::ResourceStore::Of(runtime).SetSingleton(settings);
  }

  // Builds objects from scene-file JSON (fields set before Awake, as in a loaded scene).
  void Build(const char* json) {
    // The batch holds the new objects together until EndBatch, so components that refer to one
    // another are all present when it closes.
    scene.BeginBatch();
    auto built = Engine::SceneFile::Build(scene, nlohmann::json::parse(json), "test");
    ASSERT_TRUE(built.Ok()) << built.Error();
    scene.EndBatch(true);
  }
  // The name must belong to an active object that carries a T, since both pointers are
  // dereferenced right after the check.
  template <typename T> T& On(const char* name) {
    Engine::GameObject* object = scene.FindObject(name);
    EXPECT_NE(object, nullptr) << name;
    return *object->GetComponent<T>();
  }
  // A virtual camera "cam" with framing at distance 10 and the zoom controller with `tools`.
  void Camera(const std::string& tools) {
    // `tools` is spliced in after the class entry, so callers pass bare "key": value pairs without
    // braces or a leading comma. An empty string leaves the comma out too, which keeps the JSON
    // valid.
    const std::string json = R"({"objects": [ {"name": "cam", "components": [
        {"class": "VirtualCamera"}, {"class": "CameraFraming", "_cameraDistance": 10},
        {"class": "CameraTools")" +
                             (tools.empty() ? "" : ", " + tools) + R"(} ]} ]})";
    Build(json.c_str());
  }
  CameraTools& Tools() { return On<CameraTools>("cam"); }
  // The distance the framing holds now, which trails Tools().Target() while the controller is
  // still easing.
  float Distance() { return On<CameraFraming>("cam").cameraDistance; }

  // Must stay declared above `scene`, which binds to this runtime's active scene; members are
  // initialised in declaration order.
  Engine::Runtime runtime{Engine::RuntimeSettings{CROPFIRE_DATA_DIR}};
  Engine::Scene& scene = runtime.ActiveScene();
};

TEST_F(Zoom, TheDistanceClosesTheShareOfItsGapTheFollowSpeedGives) {
  struct Case {
    const char* tools;
    float afterOneFrame; // from 10 towards 16
  };
  // The share per frame is _zoomLerpValue / 60 of the gap of 6. A value of 1 moves 0.1 to 10.1, 60
  // closes the gap exactly, 120 would be a share of 2 but is held at 1 and so stops at 16 instead
  // of 22, and 0 never moves.
  for (const Case& c : {Case{R"("_zoomLerpValue": 1)", 10 + 6.0f / 60}, Case{R"("_zoomLerpValue": 60)", 16},
                        Case{R"("_zoomLerpValue": 120)", 16}, Case{R"("_zoomLerpValue": 0)", 10}}) {
    // Every case names its camera "cam" and lookups go by name, so the previous one has to be gone
    // before the next is built.
    if (Engine::GameObject* old = scene.FindObject("cam")) scene.Destroy(*old);
    runtime.Frame();
    Camera(c.tools);
    runtime.Frame(); // first frame: the hidden target is made at the current distance
    EXPECT_FLOAT_EQ(Tools().Target(), 10);
    Tools().SetRelativeZoom(16);
    runtime.Frame();
    EXPECT_NEAR(Distance(), c.afterOneFrame, 1e-4) << c.tools;
  }
}

// After 60 frames (59/60)^60, about 0.365 of the gap, is left, which puts the distance near
// 13.811. A continuous exponential would give 16 - 6/e, about 13.793, and the tolerance of 1e-3 is
// tight enough to tell the two apart.
TEST_F(Zoom, EasingIsExponentialAtOnePerSecond) {
  Camera(R"("_zoomLerpValue": 1)");
  runtime.Frame();
  Tools().SetRelativeZoom(16);
  runtime.RunFrames(60);
  // Each frame keeps 59/60 of the gap.
  EXPECT_NEAR(Distance(), 16 - 6 * std::pow(59.0f / 60.0f, 60.0f), 1e-3);
}

TEST_F(Zoom, HiddenTargetIsAChildNamedVirtualBlendable) {
  Camera("");
  runtime.Frame();
  Engine::Transform* blendable = Tools().VirtualBlendable();
  ASSERT_NE(blendable, nullptr);
  EXPECT_EQ(blendable->GetGameObject().Name(), "VirtualBlendable");
  EXPECT_EQ(blendable->Parent(), &scene.FindObject("cam")->GetTransform());
  Tools().SetRelativeZoom(13);
  // The target is stored as the child's local x, and it is written during the call itself: no
  // frame runs between the request and this check.
  EXPECT_EQ(blendable->LocalPosition(), glm::vec3(13, 0, 0));
}

// The hidden target does not exist until the first frame, so an earlier request is remembered in
// LastValue and nothing else. The first frame then makes the target from the framing's 10, not
// from the remembered 20.
TEST_F(Zoom, BeforeTheFirstFrameAbsoluteZoomHasNothingToMove) {
  Camera(R"("_zoomLerpValue": 60)");
  Tools().SetRelativeZoom(20);
  EXPECT_FLOAT_EQ(Tools().LastValue(), 20);
  runtime.Frame();
  EXPECT_FLOAT_EQ(Tools().Target(), 10);
  EXPECT_FLOAT_EQ(Distance(), 10);
}

TEST_F(Zoom, InAFieldTheTargetIsPinnedToTheClosestZoom) {
  Camera(R"("_zoomLerpValue": 60)");
  runtime.Frame();
  int sets = 0;
  // The event fires on leaving the field as well as on entering it, hence the two calls counted at
  // the end.
  Tools().InFieldSet.Subscribe([&](bool) { ++sets; });
  Tools().SetInField(true);
  Tools().SetRelativeZoom(20);
  EXPECT_FLOAT_EQ(Tools().Target(), 8);
  // The pin changes the target alone; the value that was asked for is still recorded.
  EXPECT_FLOAT_EQ(Tools().LastValue(), 20);
  Tools().SetInField(false);
  Tools().SetRelativeZoom(20);
  // 20 lies above the settings' upper end of 16 and still goes through, so outside a field the
  // target is not clamped to the range.
  EXPECT_FLOAT_EQ(Tools().Target(), 20);
  EXPECT_EQ(sets, 2);
}

// Each tween lasts 18 frames, so after 9 of them half of the combined 4 is still to come. Added to
// the absolute 12 this ends at 14, which requires the tweens to add their increments to the
// current target instead of writing a precomputed value. The 30 frames afterwards outlast the 9
// that remain.
TEST_F(Zoom, AdditiveTweensAddUpOnTopOfAbsoluteSettings) {
  Camera(R"("_zoomLerpValue": 60)");
  runtime.Frame();
  Tools().AddRelativeZoom(2, 0.3f);
  Tools().AddRelativeZoom(2, 0.3f);
  runtime.RunFrames(9);
  Tools().SetRelativeZoom(12); // an absolute set in the middle of the tweens
  runtime.RunFrames(30);
  // The tweens' remaining share lands on top of the absolute 12.
  const float expected = 12 + 4 * (1 - Engine::EaseValue(Engine::Ease::Linear, 9.0f / 18.0f));
  EXPECT_NEAR(Tools().Target(), expected, 1e-3);
  // With _zoomLerpValue at 60 the whole gap closes every frame, so the distance has caught up with
  // the target.
  EXPECT_NEAR(Distance(), Tools().Target(), 1e-3);
}

// Both tweens overlap for their full length and end at 10 + 2 + 2. If each one tweened to an end
// value fixed at its start, the target would stop at 12.
TEST_F(Zoom, TwoAdditiveZoomsTogetherMoveTheTargetByTheirSum) {
  Camera(R"("_zoomLerpValue": 60)");
  runtime.Frame();
  Tools().AddRelativeZoom(2, 0.3f);
  Tools().AddRelativeZoom(2, 0.3f);
  runtime.RunFrames(30);
  EXPECT_NEAR(Tools().Target(), 14, 1e-4);
}

// One leg takes 12 frames. At frame 6 OutQuad has covered 1 - 0.5², or 0.75 of the 2, giving a
// target near 11.5; the way back ends at frame 24, well within the 36 that run, and takes off
// exactly what was added.
TEST_F(Zoom, AYoyoZoomLeavesTheTargetWhereItWas) {
  Camera(R"("_ease": "OutQuad")");
  runtime.Frame();
  Tools().AddRelativeZoom(2, 0.2f).SetLoops(2, Engine::LoopType::Yoyo);
  runtime.RunFrames(6);
  EXPECT_GT(Tools().Target(), 10.5f);
  runtime.RunFrames(30);
  EXPECT_NEAR(Tools().Target(), 10, 1e-4);
}

// The delay is 15 frames and the tween 30. At frame 10 neither priority nor target has changed,
// and by frame 70 both are done. _to is added to the distance, so 3 leads to 13.
TEST_F(Zoom, StartZoomOnEnableRaisesThePriorityAfterItsDelay) {
  Camera(
      R"("_playOnEnable": true, "_to": 3, "_duration": 0.5, "_delay": 0.25, "_plusPriority": 5, "_zoomLerpValue": 60)");
  const int before = On<VirtualCamera>("cam").priority;
  runtime.RunFrames(10);
  EXPECT_EQ(On<VirtualCamera>("cam").priority, before);
  EXPECT_FLOAT_EQ(Tools().Target(), 10);
  runtime.RunFrames(60);
  EXPECT_EQ(On<VirtualCamera>("cam").priority, before + 5);
  EXPECT_NEAR(Tools().Target(), 13, 1e-4);
  EXPECT_NEAR(Distance(), 13, 1e-3);
}

// A negative _to zooms in: 10 - 2 gives 8, reached after 6 of the 20 frames. The follow speed is
// left at its default, so only the target is checked.
TEST_F(Zoom, StartZoomWithoutDelayStartsFromTheFirstFrame) {
  Camera(R"("_playOnEnable": true, "_to": -2, "_duration": 0.1)");
  runtime.RunFrames(20);
  EXPECT_NEAR(Tools().Target(), 8, 1e-4);
}

// Six frames need not hold six physics steps, so the steps are counted from the fixed clock. With
// a step of 0.02 s, for example, 0.1 s would hold five. At a follow speed of 1 each step keeps 1 -
// FixedDeltaTime of the gap.
TEST_F(Zoom, PhysicsStepFollowUsesTheFixedStep) {
  Camera(R"("_updateType": "EveryPhysicsStep", "_zoomLerpValue": 1)");
  runtime.Frame();
  const float start = Distance();
  Tools().SetRelativeZoom(16);
  const double fixedTime = Engine::Time::FixedTime();
  runtime.RunFrames(6);
  // Rounded, because the quotient can land just below a whole number and a plain cast would then
  // lose a step.
  const int steps =
      static_cast<int>(std::lround((Engine::Time::FixedTime() - fixedTime) / Engine::Time::FixedDeltaTime()));
  // With zero steps the expected value would equal the start and the check below would prove
  // nothing.
  ASSERT_GT(steps, 0);
  const float keep = 1 - Engine::Time::FixedDeltaTime();
  EXPECT_NEAR(Distance(), 16 - (16 - start) * std::pow(keep, static_cast<float>(steps)), 1e-4);
}

TEST_F(Zoom, WithoutAFramingTheFirstFrameFailsWithAMessage) {
  // Has to exist before the frame runs, since that is when the message is logged. The failure does
  // not escape from Frame, so the test can go on to look at the component.
  Engine::Log::Capture capture;
  Build(R"({"objects": [ {"name": "bare", "components": [ {"class": "VirtualCamera"}, {"class": "CameraTools"} ]} ]})");
  runtime.Frame();
  EXPECT_TRUE(capture.Contains("Framing component not found on bare!"));
  EXPECT_EQ(On<CameraTools>("bare").VirtualBlendable(), nullptr);
}

// The tween runs for 30 frames from 10 to 10 + 4, so frame 16 falls inside it and frame 46 after
// it. EveryLateFrame matters: a copy made before the tweens ran would be one frame behind the
// target.
TEST_F(Zoom, ZoomHubCopiesTheTargetWithoutSmoothing) {
  Build(R"({"objects": [ {"name": "hub", "components": [ {"class": "VirtualCamera"},
      {"class": "CameraFraming", "_cameraDistance": 10},
      {"class": "AnimatedZoomHub", "_playAtStart": true, "_to": 4, "_duration": 0.5, "_updateType": "EveryLateFrame"} ]} ]})");
  auto& hub = On<AnimatedZoomHub>("hub");
  runtime.RunFrames(16);
  EXPECT_GT(hub.Target(), 10);
  EXPECT_LT(hub.Target(), 14);
  // Late in the frame, after the tweens moved the target: the distance is the target exactly.
  EXPECT_FLOAT_EQ(On<CameraFraming>("hub").cameraDistance, hub.Target());
  runtime.RunFrames(30);
  EXPECT_NEAR(On<CameraFraming>("hub").cameraDistance, 14, 1e-4);
}

// The delay ends at frame 30 and the tween at frame 60, so the checks at frames 25, 45 and 75 fall
// before, during and after it. Here _to is the final distance itself, 20, and is not added to the
// 10.
TEST_F(Zoom, DistanceAnimationWaitsThenTweensAndANegativeDelayNeverDoes) {
  Build(R"({"objects": [
      {"name": "late", "components": [ {"class": "VirtualCamera"}, {"class": "CameraFraming", "_cameraDistance": 10},
        {"class": "CameraDistanceAnimation", "_startDelay": 0.5, "_to": 20, "_duration": 0.5} ]},
      {"name": "never", "components": [ {"class": "VirtualCamera"}, {"class": "CameraFraming", "_cameraDistance": 10},
        {"class": "CameraDistanceAnimation", "_startDelay": -1, "_to": 20, "_duration": 0.5} ]} ]})");
  runtime.RunFrames(25);
  EXPECT_FLOAT_EQ(On<CameraFraming>("late").cameraDistance, 10);
  runtime.RunFrames(20);
  EXPECT_GT(On<CameraFraming>("late").cameraDistance, 10);
  EXPECT_LT(On<CameraFraming>("late").cameraDistance, 20);
  runtime.RunFrames(30);
  EXPECT_FLOAT_EQ(On<CameraFraming>("late").cameraDistance, 20);
  EXPECT_FLOAT_EQ(On<CameraFraming>("never").cameraDistance, 10);
}

// The 0.5 s wait is 30 frames, so it is checked at frames 20 and 40. A priority of 10 is what a
// camera has when the JSON gives none. The state cameras react within Push, with no frame needed
// in between.
TEST_F(Zoom, PrioritySettersSetTheirCamerasPriority) {
  Build(R"({"objects": [
      {"name": "machine", "components": [ {"class": "GameStateMachine"} ]},
      {"name": "after", "components": [ {"class": "VirtualCamera"}, {"class": "SetCameraPriorityAfter", "_priority": 30, "_after": 0.5} ]},
      {"name": "run", "components": [ {"class": "VirtualCamera"}, {"class": "SetCameraPriorityOnGameRun", "_priority": 40} ]},
      {"name": "win", "components": [ {"class": "VirtualCamera"}, {"class": "SetCameraPriorityOnGameWin", "_priority": 50} ]} ]})");
  runtime.RunFrames(20);
  EXPECT_EQ(On<VirtualCamera>("after").priority, 10);
  runtime.RunFrames(20);
  EXPECT_EQ(On<VirtualCamera>("after").priority, 30);
  auto* machine = Quarn::Core::CommonGameplayFacade::_stateMachine();
  ASSERT_NE(machine, nullptr);
  EXPECT_EQ(On<VirtualCamera>("run").priority, 10);
  machine->Push<Quarn::Core::RunningState>();
  EXPECT_EQ(On<VirtualCamera>("run").priority, 40);
  EXPECT_EQ(On<VirtualCamera>("win").priority, 10);
  machine->Push<Quarn::Core::WinState>();
  EXPECT_EQ(On<VirtualCamera>("win").priority, 50);
}

// The blend time of 0 makes a change of live camera complete in one frame. The hasher refers to
// the brain and cameras by their "id" entries, not by name.
TEST_F(Zoom, RegistryKnowsTheLiveCameraAndFallsBackToTheFirst) {
  Build(R"({"objects": [
      {"name": "main", "id": "brain", "components": [ {"class": "Camera"}, {"class": "CameraBrain", "_defaultBlendTime": 0} ]},
      {"name": "first", "id": "first", "components": [ {"class": "VirtualCamera", "_priority": 10},
        {"class": "CameraFraming", "_cameraDistance": 10}, {"class": "CameraNoise"}, {"class": "CameraTools"} ]},
      {"name": "second", "id": "second", "components": [ {"class": "VirtualCamera", "_priority": 20},
        {"class": "CameraFraming", "_cameraDistance": 7} ]},
      {"name": "hasher", "components": [ {"class": "CamerasHasher", "_virtualCameraBrain": "brain", "_vcams": ["first", "second"]} ]} ]})");
  auto& hasher = On<CamerasHasher>("hasher");
  EXPECT_EQ(Quarn::Core::CommonGameplayFacade::_camerasHasher(), &hasher);
  EXPECT_EQ(hasher.GetCameraTools(), &On<CameraTools>("first"));
  // Before the brain's first update nothing is live: the first registered camera stands in, and
  // the first frame takes its framing and noise (the hasher starts before the brain shows anything).
  EXPECT_EQ(hasher.ActiveCamera(), &On<VirtualCamera>("first"));
  runtime.Frame();
  EXPECT_EQ(hasher.ActiveCamera(), &On<VirtualCamera>("second"));
  // "second" is live by now with its priority of 20, yet framing and noise stay with "first",
  // because they were taken at the start and do not follow the live camera.
  EXPECT_EQ(hasher.ActiveCameraFraming(), &On<CameraFraming>("first"));
  EXPECT_EQ(hasher.ActiveCameraNoise(), &On<Engine::CameraNoise>("first"));
  On<VirtualCamera>("first").priority = 30;
  runtime.Frame();
  EXPECT_EQ(hasher.ActiveCamera(), &On<VirtualCamera>("first"));
}

// The hasher's fields are left out of the JSON, so whatever they hold afterwards was collected by
// Check. The list keeps scene order, with "b" at index 1, and no frame is needed.
TEST_F(Zoom, CheckCollectsTheBrainAndEveryVirtualCamera) {
  Build(R"({"objects": [
      {"name": "main", "components": [ {"class": "Camera"}, {"class": "CameraBrain"} ]},
      {"name": "a", "components": [ {"class": "VirtualCamera"} ]},
      {"name": "b", "components": [ {"class": "VirtualCamera"} ]},
      {"name": "hasher", "components": [ {"class": "CamerasHasher"} ]} ]})");
  auto& hasher = On<CamerasHasher>("hasher");
  hasher.Check();
  EXPECT_EQ(hasher._virtualCameraBrain.Get(), &On<Engine::CameraBrain>("main"));
  ASSERT_EQ(hasher._vcams.size(), 2u);
  EXPECT_EQ(hasher._vcams[1].Get(), &On<VirtualCamera>("b"));
}

// The target is found through its Player component; the name "squad" plays no part. Without the
// two flags the second camera's reference stays unset.
TEST_F(Zoom, AutoFollowPointsTheCameraAtThePlayer) {
  Build(R"({"objects": [
      {"name": "squad", "components": [ {"class": "Player"} ]},
      {"name": "both", "components": [ {"class": "VirtualCamera"}, {"class": "CameraPlayerAutoFollow", "_follow": true, "_lookAt": true} ]},
      {"name": "none", "components": [ {"class": "VirtualCamera"}, {"class": "CameraPlayerAutoFollow"} ]} ]})");
  runtime.Frame();
  Engine::GameObject* squad = scene.FindObject("squad");
  EXPECT_EQ(On<VirtualCamera>("both").follow.Get(), squad);
  EXPECT_EQ(On<VirtualCamera>("both").lookAt.Get(), squad);
  EXPECT_FALSE(On<VirtualCamera>("none").follow.WasSet());
}

// "zero" drops its own (5, 5, 5) and lands on the camera's world position, while "offset" takes
// `swift` as its position relative to the camera.
TEST_F(Zoom, AttachSelfToCameraBecomesItsChildAtTheGivenOffset) {
  Build(R"({"objects": [
      {"name": "main", "position": [1, 2, 3], "components": [ {"class": "Camera"} ]},
      {"name": "zero", "position": [5, 5, 5], "components": [ {"class": "AttachSelfToCameraOnStart"} ]},
      {"name": "offset", "components": [ {"class": "AttachSelfToCameraOnStart", "_isZeroLocalPosition": false, "swift": [0, 0, 2]} ]} ]})");
  runtime.Frame();
  Engine::Transform& camera = scene.FindObject("main")->GetTransform();
  EXPECT_EQ(scene.FindObject("zero")->GetTransform().Parent(), &camera);
  EXPECT_EQ(scene.FindObject("zero")->GetTransform().Position(), glm::vec3(1, 2, 3));
  EXPECT_EQ(scene.FindObject("offset")->GetTransform().LocalPosition(), glm::vec3(0, 0, 2));
}

} // namespace
