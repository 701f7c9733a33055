// The camera kinds on a small rig (a virtual camera with noise, framing and zoom controller,
// registered with the scene's CamerasHasher, at 60 frames a second), the configuration errors,
// and every kind of the module loaded from scene data.

#include "FeedbackTestSupport.h"

#include "feedbacks/FeedbackAnimationClip.h"
#include "feedbacks/FeedbackCameraFov.h"
#include "feedbacks/FeedbackCameraPriority.h"
#include "feedbacks/FeedbackCameraShake.h"
#include "feedbacks/FeedbackCameraZoom.h"
#include "feedbacks/FeedbackCollider.h"
#include "feedbacks/FeedbackDoColor.h"
#include "feedbacks/FeedbackEvent.h"
#include "feedbacks/FeedbackForce.h"
#include "feedbacks/FeedbackQAnimation.h"
#include "feedbacks/FeedbackSetParent.h"
#include "feedbacks/FeedbackStateMachine.h"
#include "feedbacks/FeedbackTypes.h"
#include "feedbacks/FeedbackZero.h"

#include "cameras/CameraTools.h"
#include "cameras/CamerasHasher.h"

#include "engine/cameras/CameraFraming.h"
#include "engine/cameras/CameraNoise.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/data/SceneFile.h"
#include "engine/scene/Time.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

using FeedbackTest::FeedbackFixture;
using Quarn::FeedbackPlayer;

namespace {

// Tests that need a camera call Rig first and then Kind for the feedback under test. They set its
// fields before Play, and move time with Advance, since the effects run over several frames.
class CameraKinds : public FeedbackFixture {
protected:
  // The rig: "Cam" (virtual camera, noise at gain 0, framing at distance 10, zoom controller)
  // listed by the hasher; the first frame lets the hasher take the noise channel.
  void Rig() {
    Engine::GameObject& cam = scene.CreateObject("Cam");
    camera = &cam.AddComponent<Engine::VirtualCamera>();
    noise = &cam.AddComponent<Engine::CameraNoise>();
    // Starting from a gain of 0 makes every nonzero gain in the tests the work of a shake, and
    // gives "at rest" a plain value to compare with.
    noise->amplitudeGain = 0;
    cam.AddComponent<Engine::CameraFraming>().cameraDistance = 10;
    tools = &cam.AddComponent<Quarn::Cameras::CameraTools>();
    auto& hasher = scene.CreateObject("Hasher").AddComponent<Quarn::Cameras::CamerasHasher>();
    // The list has to be filled before the frame below runs, because that frame is when the hasher
    // picks up the camera's noise.
    hasher._vcams = {Engine::Ref<Engine::VirtualCamera>(camera)};
    runtime.Frame(1.0 / 60.0);
  }

  // Builds a player with a single feedback of type T on a child object. The feedback is returned
  // so that a test can set its fields, and the player comes back through the reference parameter.
  // The player holds a reference to the component, so fields changed later, even between two
  // plays, take effect on the next Play.
  template <typename T> T& Kind(FeedbackPlayer*& player) {
    Engine::GameObject& object = scene.CreateObject("Hit_Feed");
    player = &object.AddComponent<FeedbackPlayer>();
    // Keeps the player's object where it is in the hierarchy when it plays.
    player->SetNullParentOnPlay(false);
    auto& kind = scene.CreateObject("Kind", &object.GetTransform()).AddComponent<T>();
    player->SetFeels({Engine::Ref<Quarn::FeedbackBase>(&kind)});
    return kind;
  }

  Engine::VirtualCamera* camera = nullptr;
  Engine::CameraNoise* noise = nullptr;
  Quarn::Cameras::CameraTools* tools = nullptr;
};

// The plays are at 0 and 0.1 s with a duration of 0.2 s, so the shake must last until 0.3 s. The
// probes at 0.25 and 0.35 s lie on either side of that end and well away from it, so frame steps
// do not matter.
TEST_F(CameraKinds, ShakePlayedAgainIsExtendedUntilTheLastPlaysDurationEnds) {
  Rig();
  FeedbackPlayer* player = nullptr;
  auto& shake = Kind<Quarn::FeedbackCameraShake>(player);
  shake._amplitude = 0.7f;
  shake._duration = 0.2f;
  player->Play();
  EXPECT_FLOAT_EQ(noise->amplitudeGain, 0.7f) << "a delay of 0 shakes at once";
  Advance(0.1);
  player->Play();
  Advance(0.15); // 0.25 s after the first play: its own timer would have ended the shake
  EXPECT_FLOAT_EQ(noise->amplitudeGain, 0.7f);
  Advance(0.1); // 0.2 s after the second play
  EXPECT_FLOAT_EQ(noise->amplitudeGain, 0.0f);
  // The gain alone could be 0 while a timer is still pending, so the timer is checked too.
  EXPECT_FALSE(shake.ShakeTimer().IsActive());
}

TEST_F(CameraKinds, ShakeWithDelayStartsLaterInRealTime) {
  Rig();
  FeedbackPlayer* player = nullptr;
  auto& shake = Kind<Quarn::FeedbackCameraShake>(player);
  shake._delay = 0.1f;
  // With the game clock stopped, only real time can carry the shake through its delay and its
  // duration. A timer on scaled time would leave the gain at 0 for good.
  Engine::Time::SetTimeScale(0);
  player->Play();
  EXPECT_FLOAT_EQ(noise->amplitudeGain, 0.0f);
  // The delay of 0.1 s has passed by 0.05 s. The gain of 0.5 is the default amplitude, which this
  // test leaves alone.
  Advance(0.15);
  EXPECT_FLOAT_EQ(noise->amplitudeGain, 0.5f);
  // Now 0.4 s after the play, past the delay and the default duration together.
  Advance(0.25);
  EXPECT_FLOAT_EQ(noise->amplitudeGain, 0.0f);
}

// The animated shake is a yoyo tween: 0.2 s up to the amplitude and 0.2 s back, 0.4 s in all.
// Unlike the plain shake, a second play does not extend it.
TEST_F(CameraKinds, AnimatedShakeIgnoresPlaysWhileItRunsAndEndsAtRest) {
  Rig();
  FeedbackPlayer* player = nullptr;
  auto& shake = Kind<Quarn::FeedbackCameraShake>(player);
  shake._animate = true;
  shake._amplitude = 1;
  shake._duration = 0.2f;
  // A linear ease makes the gain proportional to time, so half the way up is 0.5. One frame at 60
  // a second changes it by about 0.083, which the tolerance of 0.1 allows for.
  shake._ease = Engine::Ease::Linear;
  player->Play();
  // Handles compare equal when they stand for the same tween. That tells a kept shake from a
  // restarted one even where the gain would look alike.
  const Engine::TweenHandle first = shake.Shaky();
  Advance(0.1);
  EXPECT_NEAR(noise->amplitudeGain, 0.5f, 0.1f) << "half way up";
  player->Play();
  EXPECT_TRUE(shake.Shaky() == first) << "the running shake is kept, not restarted";
  // At 0.2 s the first shake peaks at 1. Had the second play restarted it at 0.1 s, the gain would
  // be about 0.5 here.
  Advance(0.1);
  EXPECT_NEAR(noise->amplitudeGain, 1.0f, 0.1f) << "at the top of the yoyo, as without the second play";
  // 0.45 s in all, beyond the 0.4 s of the whole yoyo.
  Advance(0.25);
  EXPECT_NEAR(noise->amplitudeGain, 0.0f, 1e-4f);
  player->Play();
  EXPECT_FALSE(shake.Shaky() == first) << "a play after the end starts a new shake";
}

// A fixed starting value keeps repeated or overlapping effects from adding up: the view cannot
// drift further with each play. The price is a visible jump to 60 if something else had changed
// it.
TEST_F(CameraKinds, FovAlwaysStartsFromSixtyAndComesBackWithYoyo) {
  Rig();
  FeedbackPlayer* player = nullptr;
  auto& fov = Kind<Quarn::FeedbackCameraFov>(player);
  camera->lens.fieldOfView = 90; // another effect left the view wide
  player->Play();
  // Checked before any Advance: the jump to 60 belongs to Play itself and does not wait for the
  // first tween step.
  EXPECT_FLOAT_EQ(camera->lens.fieldOfView, 60);
  Advance(0.3);
  EXPECT_NEAR(camera->lens.fieldOfView, 65, 0.5f);
  // 0.65 s after the play, when the default yoyo has gone out to 65 and back.
  Advance(0.35);
  EXPECT_NEAR(camera->lens.fieldOfView, 60, 1e-3f);

  // The same component is played again with other fields. Without yoyo the view has to stay at its
  // end value of 80.
  fov.yoyo = false;
  fov.fov = 80;
  camera->lens.fieldOfView = 45;
  player->Play();
  // Stops in the middle of the tween, where the view is neither 60 nor 80, so a restart from the
  // current value would be noticed.
  Advance(0.15);
  player->Play(); // restarts from 60, not from where the first tween had got to
  EXPECT_FLOAT_EQ(camera->lens.fieldOfView, 60);
  Advance(0.35);
  EXPECT_NEAR(camera->lens.fieldOfView, 80, 1e-3f);
}

// Priority is written during Play, so no time has to pass before the checks.
TEST_F(CameraKinds, PriorityGoesToTheActiveCameraOrTheNamedOne) {
  Rig();
  FeedbackPlayer* player = nullptr;
  auto& priority = Kind<Quarn::FeedbackCameraPriority>(player);
  priority._priority = 42;
  player->Play();
  EXPECT_EQ(camera->priority, 42);
  // This camera is not in the hasher's list. A named target is reached through the feedback's own
  // reference and does not have to be registered.
  auto& other = scene.CreateObject("Other").AddComponent<Engine::VirtualCamera>();
  priority._isToActiveCamera = false;
  priority._vcam = Engine::Ref<Engine::VirtualCamera>(&other);
  priority._priority = 7;
  player->Play();
  EXPECT_EQ(other.priority, 7);
  // The first camera keeps its 42, so the named camera is set instead of the active one and not in
  // addition to it.
  EXPECT_EQ(camera->priority, 42);
}

TEST_F(CameraKinds, ZoomWithYoyoGoesBackByTheSameAmount) {
  Rig();
  FeedbackPlayer* player = nullptr;
  auto& zoom = Kind<Quarn::FeedbackCameraZoom>(player);
  zoom.to = 4;
  zoom.yoyo = true;
  // The zoom amount is relative, so the starting value is read here and the checks use
  // differences: with "to" at 4 the target goes to rest + 4 and back by 4.
  const float rest = tools->Target();
  player->Play();
  Advance(0.28);
  EXPECT_GT(tools->Target(), rest + 3.5f) << "nearly all the way out";
  // 0.73 s in all, enough for both legs. The close tolerance would reveal a return trip of a
  // different length, which would shift the camera a little on every play.
  Advance(0.45);
  EXPECT_NEAR(tools->Target(), rest, 1e-3f);
}

// Configuration errors: one line naming the kind, the feedback's object and what is missing; the
// rest of the run still plays, and a kind that throws does not stop it either.
class ThrowingFeedback : public Quarn::FeedbackBase {
public:
  // The player puts the text of this exception at the end of its error line, where the test looks
  // for "failed: out of range".
  void Play() override { throw std::runtime_error("out of range"); }
};

// Rig is not called on purpose: without a hasher in the scene the shake has nothing to work on.
// The feedbacks are listed with the broken ones first, so the recorder at the end runs only if the
// player gets past all three.
TEST_F(CameraKinds, MissingReferencesAreOneLineEachAndTheOtherFeedbacksStillPlay) {
  Engine::GameObject& object = scene.CreateObject("Hit_Feed");
  auto& player = object.AddComponent<FeedbackPlayer>();
  auto& shake = scene.CreateObject("Shake", &object.GetTransform()).AddComponent<Quarn::FeedbackCameraShake>();
  // Added to the player's own object and not to a child, so its error line has to name 'Hit_Feed'.
  // The shake and the thrower sit on children and are reported under their children's names.
  auto& color = object.AddComponent<Quarn::FeedbackDoColor>();
  auto& thrower = scene.CreateObject("Broken", &object.GetTransform()).AddComponent<ThrowingFeedback>();
  auto& after = AddRecorder("after");
  player.SetFeels({Engine::Ref<Quarn::FeedbackBase>(&shake), Engine::Ref<Quarn::FeedbackBase>(&color),
                   Engine::Ref<Quarn::FeedbackBase>(&thrower), Engine::Ref<Quarn::FeedbackBase>(&after)});
  // Has to exist before Play, since it collects what is logged while it is alive.
  Engine::Log::Capture capture;
  player.Play();
  // The errors come in the order of the list given to SetFeels, which is what lets them be checked
  // by index.
  const std::vector<std::string> errors = capture.Errors();
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_EQ(errors[0], "FeedbackCameraShake on 'Shake': the scene has no CamerasHasher");
  EXPECT_EQ(errors[1], "FeedbackDoColor on 'Hit_Feed': _renderer is not set");
  // The two missing references are reported under the name of the kind itself, the exception by
  // the player that caught it. The text between the two parts searched for is left open.
  EXPECT_NE(errors[2].find("FeedbackPlayer on 'Hit_Feed':"), std::string::npos) << errors[2];
  EXPECT_NE(errors[2].find("on 'Broken' failed: out of range"), std::string::npos) << errors[2];
  EXPECT_EQ(runs->size(), 1u) << "the feedback after them ran";
  // The run counts as one play despite the three errors.
  EXPECT_EQ(player.Plays(), 1);
}

} // namespace

namespace {

// The kinds as designers write them: class names, field names and enum values by name.
class KindsInData : public FeedbackFixture {
protected:
  // Classes are looked up by name while a scene is built, so both sets must be registered before
  // Build: the engine's, such as BoxCollider and VirtualCamera, and the feedback kinds.
  KindsInData() {
    Engine::Platform::RegisterTypes();
    Quarn::RegisterFeedbackTypes();
  }
  Engine::Result<void> Build(const std::string& json) {
    // All objects are created within one batch, so the scene completes them together and not one
    // by one. The batch is closed before the result is returned, also when the load failed.
    scene.BeginBatch();
    auto built = Engine::SceneFile::Build(scene, nlohmann::json::parse(json), "scenes/test.json");
    scene.EndBatch(true);
    return built;
  }
  // Dereferences both lookups without a check, so it may only be used with an object and component
  // that the loaded data contains.
  template <typename T> T& On(const char* name) { return *scene.FindObject(name)->GetComponent<T>(); }
};

TEST_F(KindsInData, EveryKindLoadsItsFieldsByName) {
  // "box" and "cam" have ids because other entries point at them. Fields that hold references,
  // such as "targets" and "_vcam", give the id as a plain string.
  const auto built = Build(R"({"objects": [
    {"name": "box", "id": "box", "components": [ {"class": "BoxCollider"} ]},
    {"name": "cam", "id": "cam", "components": [ {"class": "VirtualCamera"} ]},
    {"name": "shake", "components": [ {"class": "FeedbackCameraShake", "_amplitude": 2, "_duration": 0.4, "_delay": 0.1, "_animate": true, "_ease": "InOutSine"} ]},
    {"name": "fov", "components": [ {"class": "FeedbackCameraFov", "duration": 0.5, "fov": 70, "yoyo": false, "ease": "OutQuad"} ]},
    {"name": "priority", "components": [ {"class": "FeedbackCameraPriority", "_priority": 30, "_isToActiveCamera": false, "_vcam": "cam"} ]},
    {"name": "zoom", "components": [ {"class": "FeedbackCameraZoom", "duration": 0.2, "to": -2, "yoyo": true} ]},
    {"name": "collider", "components": [ {"class": "FeedbackCollider", "targets": ["box"], "colliderSwitchType": "Off", "delay": [0.1, 0.2]} ]},
    {"name": "color", "components": [ {"class": "FeedbackDoColor", "_color": [1, 0, 0, 1], "duration": 0.1} ]},
    {"name": "event", "components": [ {"class": "FeedbackEvent", "action": [ {"target": "box", "action": "GameObject.SetActive", "args": [false]} ]} ]},
    {"name": "force", "components": [ {"class": "FeedbackForce", "_axisType": "ToTarget", "_force": 5, "_forceVector": [0, 1, 0], "_forceMode": "VelocityChange"} ]},
    {"name": "haptic", "components": [ {"class": "FeedbackHaptic"} ]},
    {"name": "enabled", "components": [ {"class": "FeedbackSetEnabled", "targets": ["box"], "active": true} ]},
    {"name": "parent", "components": [ {"class": "FeedbackSetParent", "type": "Custom", "_target": "cam"} ]},
    {"name": "state", "components": [ {"class": "FeedbackStateMachine", "_state": "Lose", "_delay": [1, 1]} ]},
    {"name": "zero", "components": [ {"class": "FeedbackZero", "targets": ["box"], "_zeroType": "LocalScale"} ]},
    {"name": "anim", "components": [ {"class": "FeedbackQAnimation", "isPlayy": false, "type": "Jump"} ]},
    {"name": "clip", "components": [ {"class": "FeedbackAnimationClip", "speed": [0.5, 2], "blend": 0.1} ]} ]})");
  // Stops here if the load failed, because the lookups below would then dereference objects that
  // may not exist. The color, haptic and enabled entries are covered by this check alone.
  ASSERT_TRUE(built.Ok()) << built.Error();
  EXPECT_TRUE(On<Quarn::FeedbackCameraShake>("shake")._animate);
  EXPECT_EQ(On<Quarn::FeedbackCameraShake>("shake")._ease, Engine::Ease::InOutSine);
  EXPECT_EQ(On<Quarn::FeedbackCameraFov>("fov").fov, 70);
  // The data names an object, but the field refers to a component: loading must find the
  // VirtualCamera on "cam", the very same instance and not a copy.
  EXPECT_EQ(On<Quarn::FeedbackCameraPriority>("priority")._vcam.Get(), &On<Engine::VirtualCamera>("cam"));
  EXPECT_TRUE(On<Quarn::FeedbackCameraZoom>("zoom").yoyo);
  EXPECT_EQ(On<Quarn::FeedbackCollider>("collider").colliderSwitchType, Quarn::ColliderSwitchType::Off);
  EXPECT_EQ(On<Quarn::FeedbackCollider>("collider").targets.size(), 1u);
  // One entry in the "action" array becomes one persistent call, made of a target, an action name
  // and its arguments.
  EXPECT_EQ(On<Quarn::FeedbackEvent>("event").action.PersistentCalls().size(), 1u);
  EXPECT_EQ(On<Quarn::FeedbackForce>("force")._forceMode, Engine::ForceMode::VelocityChange);
  EXPECT_EQ(On<Quarn::FeedbackForce>("force")._axisType, Quarn::AxisType::ToTarget);
  EXPECT_EQ(On<Quarn::FeedbackSetParent>("parent").type, Quarn::ParentSetType::Custom);
  EXPECT_EQ(On<Quarn::FeedbackStateMachine>("state")._state, Quarn::FeedbackStateMachine::State::Lose);
  EXPECT_EQ(On<Quarn::FeedbackZero>("zero")._zeroType, Quarn::ZeroType::LocalScale);
  EXPECT_EQ(On<Quarn::FeedbackQAnimation>("anim").type, Quarn::QAnimationType::Jump);
  // An array of two numbers loads as a vec2, in the order written: 0.5 is x and 2 is y.
  EXPECT_EQ(On<Quarn::FeedbackAnimationClip>("clip").speed, glm::vec2(0.5f, 2));
}

// An unknown enum name must stop the load and not fall back to a default, which would leave a
// designer's typing mistake unnoticed until someone plays the effect.
TEST_F(KindsInData, AWrongEnumNameFailsTheLoadNamingTheField) {
  const auto built = Build(R"({"objects": [
    {"name": "force", "components": [ {"class": "FeedbackForce", "_forceMode": "Push"} ]} ]})");
  ASSERT_FALSE(built.Ok());
  // Only the field name is required in the message, so its wording can change without breaking
  // this test.
  EXPECT_NE(built.Error().find("_forceMode"), std::string::npos) << built.Error();
}

} // namespace
