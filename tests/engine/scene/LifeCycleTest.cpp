/*
 * Pins down when the runtime makes each life-cycle call on a component, and in what order.
 * Recorder components write their label and the name of each call into a shared log; a test
 * changes the scene, runs frames of a chosen length and compares the log with the expected list.
 * Start and the update calls come from runtime.Frame, whereas Awake and OnEnable come at once when
 * a component is added to an active object. Entries are often cleared or filtered by call name so
 * that a test sees only the part it is about.
 */
#include "engine/scene/Runtime.h"
#include "support/Recorder.h"

#include <gtest/gtest.h>

using namespace Engine;
using TestSupport::CallLog;
using TestSupport::Recorder;
using Strings = std::vector<std::string>;

namespace {

struct LifeCycle : ::testing::Test {
  CallLog log; // outlives the runtime, whose teardown still records OnDisable/OnDestroy
  Runtime runtime{RuntimeSettings{CROPFIRE_DATA_DIR}};
  Scene& scene = runtime.ActiveScene();

  // Adds a Recorder that writes to the shared log; a lower order runs earlier within each phase of
  // a frame.
  Recorder& Add(GameObject& object, const std::string& label, int order = 0) {
    return object.AddComponent<Recorder>(log, label, order);
  }
};

} // namespace

TEST_F(LifeCycle, FirstFramesRunInOrderWithExecutionOrderFirst) {
  GameObject& object = scene.CreateObject("a");
  Add(object, "late", 199);
  Add(object, "plain");
  Add(object, "early", -99);
  // Awake and OnEnable follow the order of adding, because they run inside AddComponent; execution
  // order has no say yet.
  EXPECT_EQ(log.entries,
            (Strings{"late.Awake", "late.OnEnable", "plain.Awake", "plain.OnEnable", "early.Awake", "early.OnEnable"}));
  log.entries.clear();
  runtime.Frame(0.02f);
  // From here the orders -99, 0 and 199 decide, and every component finishes one phase before the
  // next begins. A frame of 0.02 s holds exactly one fixed step.
  EXPECT_EQ(log.entries, (Strings{"early.Start", "plain.Start", "late.Start", "early.FixedUpdate", "plain.FixedUpdate",
                                  "late.FixedUpdate", "early.Update", "plain.Update", "late.Update", "early.LateUpdate",
                                  "plain.LateUpdate", "late.LateUpdate"}));
}

// One row of the table below: frames of 1/60 s each, run at timeScale, must give expectedSteps
// fixed updates.
struct FixedStepCase {
  float timeScale;
  int frames;
  int expectedSteps;
};

class FixedSteps : public LifeCycle, public ::testing::WithParamInterface<FixedStepCase> {};

TEST_P(FixedSteps, FollowScaledTime) {
  const FixedStepCase c = GetParam();
  Add(scene.CreateObject("a"), "a");
  Time::SetTimeScale(c.timeScale);
  // Steps need whole 0.02 s of scaled time: one frame at scale 1 is about 0.017 s and gives none,
  // three frames at scale 2 are 0.1 s and give 5.
  for (int i = 0; i < c.frames; ++i) runtime.Frame(1.0f / 60.0f);
  EXPECT_EQ(static_cast<int>(log.Only({"FixedUpdate"}).size()), c.expectedSteps);
  // Update runs once per frame whatever the scale, even at 0.
  EXPECT_EQ(static_cast<int>(log.Only({"Update"}).size()), c.frames);
}

// 60 frames of 1/60 s are one second: 50 steps of 0.02 s at scale 1, 25 at 0.5, none at 0.
INSTANTIATE_TEST_SUITE_P(TimeScales, FixedSteps,
                         ::testing::Values(FixedStepCase{1.0f, 60, 50}, FixedStepCase{0.5f, 60, 25},
                                           FixedStepCase{0.0f, 60, 0}, FixedStepCase{1.0f, 1, 0},
                                           FixedStepCase{2.0f, 3, 5}));

TEST_F(LifeCycle, LongFrameIsCappedSoStepsDoNotSpiral) {
  Add(scene.CreateObject("a"), "a");
  runtime.Frame(5.0f);
  // One frame counts at most a third of a second: 16 steps of 0.02 s (17 with rounding).
  const auto steps = log.Only({"FixedUpdate"}).size();
  // Without the cap, 5 s would mean 250 steps in a single frame.
  EXPECT_GE(steps, 16u);
  EXPECT_LE(steps, 17u);
}

TEST_F(LifeCycle, ObjectCreatedDuringUpdateStartsNextFrame) {
  Recorder& spawner = Add(scene.CreateObject("spawner"), "spawner");
  spawner.onUpdate = [&](Recorder& self) {
    self.onUpdate = nullptr;
    Add(scene.CreateObject("child"), "child");
  };
  runtime.Frame(0.01f);
  // The child wakes and is enabled inside the spawner's Update, but it gets no LateUpdate in this
  // frame although that phase is still to come.
  EXPECT_EQ(log.Only({"Awake", "OnEnable", "Start", "Update", "LateUpdate"}),
            (Strings{"spawner.Awake", "spawner.OnEnable", "spawner.Start", "spawner.Update", "child.Awake",
                     "child.OnEnable", "spawner.LateUpdate"}));
  log.entries.clear();
  runtime.Frame(0.01f);
  EXPECT_EQ(log.Only({"Start", "Update"}), (Strings{"child.Start", "spawner.Update", "child.Update"}));
}

TEST_F(LifeCycle, DestroyDuringFrameTakesEffectAtItsEnd) {
  GameObject& victim = scene.CreateObject("victim");
  GameObject& child = scene.CreateObject("child", &victim.GetTransform());
  Add(victim, "victim");
  Add(child, "child");
  // Order -1 puts the killer's Update before the victim's, so the victim's later calls show that a
  // marked object keeps running.
  Recorder& killer = Add(scene.CreateObject("killer"), "killer", -1);
  Ref<GameObject> victimRef(victim), childRef(child);
  killer.onUpdate = [&](Recorder&) { Destroy(victim); };
  // The whole tree is disabled before any part of it gets OnDestroy.
  runtime.Frame(0.01f);
  // Still updated in the frame of the call; disabled and destroyed at its end, child included.
  EXPECT_EQ(
      log.Only({"Update", "LateUpdate", "OnDisable", "OnDestroy"}),
      (Strings{"killer.Update", "victim.Update", "child.Update", "killer.LateUpdate", "victim.LateUpdate",
               "child.LateUpdate", "victim.OnDisable", "child.OnDisable", "victim.OnDestroy", "child.OnDestroy"}));
  EXPECT_FALSE(victimRef.IsAlive());
  EXPECT_FALSE(childRef.IsAlive());
  EXPECT_EQ(scene.ObjectCount(), 1u);
}

TEST_F(LifeCycle, DelayedDestroyWaitsForScaledTime) {
  GameObject& object = scene.CreateObject("a");
  Ref<GameObject> ref(object);
  Destroy(object, 0.5f);
  for (int i = 0; i < 20; ++i) runtime.Frame(0.02f); // 0.4 s
  EXPECT_TRUE(ref.IsAlive());
  Time::SetTimeScale(0.0f);
  for (int i = 0; i < 20; ++i) runtime.Frame(0.02f);
  EXPECT_TRUE(ref.IsAlive());
  Time::SetTimeScale(1.0f);
  // 0.4 s have counted so far and the frozen frames added nothing; six more frames make 0.52 s,
  // past the 0.5 s delay.
  for (int i = 0; i < 6; ++i) runtime.Frame(0.02f);
  EXPECT_FALSE(ref.IsAlive());
}

TEST_F(LifeCycle, DeactivatingParentDisablesBelowAndReactivatingEnables) {
  GameObject& parent = scene.CreateObject("parent");
  GameObject& child = scene.CreateObject("child", &parent.GetTransform());
  GameObject& off = scene.CreateObject("off", &parent.GetTransform());
  off.SetActive(false);
  Add(parent, "parent");
  Add(child, "child");
  Recorder& offRecorder = Add(off, "off");
  // Sits on the same object as an enabled Recorder and must stay silent when the parent is
  // switched off and on.
  Recorder& disabled = Add(child, "disabled");
  disabled.SetEnabled(false);
  log.entries.clear();

  parent.SetActive(false);
  EXPECT_FALSE(child.ActiveInHierarchy());
  EXPECT_TRUE(child.ActiveSelf());
  // Only what was enabled gets OnDisable; off and disabled already were not.
  EXPECT_EQ(log.entries, (Strings{"parent.OnDisable", "child.OnDisable"}));
  log.entries.clear();
  parent.SetActive(true);
  EXPECT_EQ(log.entries, (Strings{"parent.OnEnable", "child.OnEnable"}));
  EXPECT_FALSE(offRecorder.IsActiveAndEnabled());
  log.entries.clear();
  off.SetActive(true);
  EXPECT_EQ(log.entries, (Strings{"off.OnEnable"}));
  log.entries.clear();
  runtime.Frame(0.01f);
  // No frame ran before this one, so each enabled component gets its first Start here, and
  // switching the parent off and on did not use it up.
  EXPECT_EQ(log.Only({"Start"}), (Strings{"parent.Start", "child.Start", "off.Start"}));
}

TEST_F(LifeCycle, ComponentAddedToInactiveObjectIsCreatedButNotEnabled) {
  GameObject& object = scene.CreateObject("a");
  object.SetActive(false);
  Recorder& recorder = Add(object, "a");
  // Awake does not wait for the object to be active; OnEnable and Start do.
  EXPECT_EQ(log.entries, (Strings{"a.Awake"}));
  runtime.Frame(0.01f);
  EXPECT_EQ(log.entries, (Strings{"a.Awake"}));
  object.SetActive(true);
  runtime.Frame(0.01f);
  EXPECT_EQ(log.Only({"OnEnable", "Start", "Update"}), (Strings{"a.OnEnable", "a.Start", "a.Update"}));
  EXPECT_TRUE(recorder.IsActiveAndEnabled());
}

TEST_F(LifeCycle, DestroyingComponentLeavesObject) {
  GameObject& object = scene.CreateObject("a");
  Recorder& doomed = Add(object, "doomed");
  Add(object, "kept");
  Ref<Recorder> doomedRef(doomed);
  Destroy(doomed);
  EXPECT_EQ(object.GetComponent<Recorder>()->label, "kept"); // pending ones are no longer found
  runtime.Frame(0.01f);
  EXPECT_FALSE(doomedRef.IsAlive());
  // The object stays and holds only the component that was not destroyed.
  EXPECT_EQ(object.Components().size(), 1u);
  EXPECT_EQ(log.Only({"OnDestroy"}), (Strings{"doomed.OnDestroy"}));
}

TEST_F(LifeCycle, ExceptionInUpdateIsLoggedAndOthersStillRun) {
  Log::Capture capture;
  Recorder& thrower = Add(scene.CreateObject("a"), "a");
  Add(scene.CreateObject("b"), "b");
  thrower.onUpdate = [](Recorder&) { throw std::runtime_error("boom"); };
  runtime.Frame(0.01f);
  // a.Update is in the log because Recorder writes its entry before running the callback that
  // throws; b shows that the frame went on.
  EXPECT_EQ(log.Only({"Update"}), (Strings{"a.Update", "b.Update"}));
  ASSERT_EQ(capture.Errors().size(), 1u);
  // The message names the phase and carries the text of the exception.
  EXPECT_NE(capture.Errors()[0].find("Update: boom"), std::string::npos);
}
