/*
 * Drives coroutine routines through a real runtime, one simulated frame at a time, and checks in
 * which frame each step happens. The coroutines at the top append "mark@frame" strings to a shared
 * Trace, and tests compare that list with the exact order expected. Starting a routine runs its
 * body at once up to its first wait, so its first marks carry frame 0; later steps run inside
 * Runtime::Frame. Many of the coroutines also hold a FrameGuard, so a test can tell that a stopped
 * or failed routine was really destroyed and not merely left suspended.
 */
#include "engine/scene/Runtime.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace Engine;
using Strings = std::vector<std::string>;

namespace {

// What routines did, as "<mark>@<frame>".
struct Trace {
  Strings marks;
  int framesFreed = 0; // routine frames destroyed (ended or stopped)
  // The frame number is read when the mark is made, so a mark made before the first Frame call
  // ends in "@0" and one made during the first frame in "@1".
  void Mark(const std::string& mark) { marks.push_back(mark + "@" + std::to_string(Time::FrameCount())); }
};

// Lives in a routine's frame: counts the frame's destruction.
struct FrameGuard {
  // Not owned; the Trace must still exist when the coroutine frame is destroyed, which may be as
  // late as the runtime's own destruction.
  Trace* trace;
  ~FrameGuard() { ++trace->framesFreed; }
};

// The name is taken by value because a coroutine copies its parameters into its frame; a reference
// to the caller's temporary string would dangle after the first wait.
Routine Wait(Trace* trace, std::string name, float seconds, bool real) {
  // A local of the coroutine is destroyed when the body ends, when an exception leaves it, or when
  // the suspended frame is destroyed, so each of these counts once.
  FrameGuard guard{trace};
  trace->Mark(name + " begin");
  if (real) {
    co_await WaitRealSeconds{seconds};
  } else {
    co_await WaitSeconds{seconds};
  }
  trace->Mark(name + " end");
}

Routine EveryFrame(Trace* trace, std::string name) {
  FrameGuard guard{trace};
  // Has no end of its own: it leaves one mark at the start and one per frame until something stops
  // it.
  for (;;) {
    trace->Mark(name);
    co_await NextFrame{};
  }
}

Routine Child(Trace* trace, float seconds) {
  FrameGuard guard{trace};
  trace->Mark("child begin");
  co_await WaitSeconds{seconds};
  trace->Mark("child end");
}

Routine Parent(Trace* trace, float childSeconds) {
  FrameGuard guard{trace};
  trace->Mark("parent begin");
  // Awaits a temporary Routine here and a named one below, so both forms are covered.
  co_await Child(trace, childSeconds);
  trace->Mark("parent after child");
  Routine second = Child(trace, 0);
  co_await second;
  trace->Mark("parent end");
}

Routine Thrower(Trace* trace) {
  FrameGuard guard{trace};
  co_await NextFrame{};
  trace->Mark("throwing");
  throw std::runtime_error("boom");
}

// Reads the flag through a pointer on each check, so the flag must outlive the wait.
Routine Until(Trace* trace, const bool* flag) {
  WaitUntil met{[flag] { return *flag; }};
  co_await met;
  trace->Mark("condition met");
}

class Host : public Component {};

struct Routines : ::testing::Test {
  Trace trace; // outlives the runtime, which frees the frames of routines still running
  Runtime runtime{RuntimeSettings{CROPFIRE_DATA_DIR}};
  // Members are initialised in declaration order and each of these is obtained from the one
  // before, so runtime, scene, object and host must stay in this order.
  Scene& scene = runtime.ActiveScene();
  GameObject& object = scene.CreateObject("host");
  Host& host = object.AddComponent<Host>();

  // With the default step, a wait of 0.25 s ends in the third frame after its start: 0.1, 0.2,
  // then 0.3.
  void Frames(int count, float seconds = 0.1f) {
    for (int i = 0; i < count; ++i) runtime.Frame(seconds);
  }
};

TEST_F(Routines, ScaledWaitStallsAtTimeScaleZeroRealWaitGoesOn) {
  host.StartRoutine(Wait(&trace, "scaled", 0.25f, false));
  host.StartRoutine(Wait(&trace, "real", 0.25f, true));
  // Set after both routines began, so a scale change also affects waits already under way. The
  // scaled wait gains nothing in frames 1 to 5, then needs three more and ends in frame 8.
  Time::SetTimeScale(0);
  Frames(5);
  EXPECT_EQ(trace.marks, (Strings{"scaled begin@0", "real begin@0", "real end@3"}));
  Time::SetTimeScale(1);
  Frames(3);
  EXPECT_EQ(trace.marks.back(), "scaled end@8");
  EXPECT_EQ(runtime.Routines().Count(), 0u);
  EXPECT_EQ(trace.framesFreed, 2);
}

// Each frame adds 0.1 * 0.5 = 0.05 s of scaled time, so 0.19 s is not reached after three frames
// (0.15) but is after four (0.20).
TEST_F(Routines, HalfTimeScaleDoublesScaledWait) {
  Time::SetTimeScale(0.5f);
  host.StartRoutine(Wait(&trace, "w", 0.19f, false));
  Frames(3);
  EXPECT_EQ(trace.marks, (Strings{"w begin@0"}));
  Frames(1);
  EXPECT_EQ(trace.marks.back(), "w end@4");
}

TEST_F(Routines, WaitNeverEndsInTheFrameItBegan) {
  host.StartRoutine(Wait(&trace, "zero", 0.0f, false));
  EXPECT_EQ(trace.marks, (Strings{"zero begin@0"}));
  Frames(1);
  EXPECT_EQ(trace.marks.back(), "zero end@1");
}

TEST_F(Routines, WaitUntilIsCheckedOnceAFrame) {
  bool ready = false;
  host.StartRoutine(Until(&trace, &ready));
  Frames(3);
  EXPECT_TRUE(trace.marks.empty());
  ready = true;
  Frames(1);
  EXPECT_EQ(trace.marks, (Strings{"condition met@4"}));
}

TEST_F(Routines, DeactivatingTheObjectEndsItsRoutinesForGood) {
  host.StartRoutine(EveryFrame(&trace, "tick"));
  Frames(2);
  object.SetActive(false);
  // The frame is freed inside SetActive, without waiting for the next Frame call.
  EXPECT_EQ(trace.framesFreed, 1);
  Frames(2);
  object.SetActive(true);
  Frames(2);
  EXPECT_EQ(trace.marks, (Strings{"tick@0", "tick@1", "tick@2"}));
  EXPECT_EQ(runtime.Routines().Count(), 0u);
}

TEST_F(Routines, DeactivatingAParentEndsRoutinesBelow) {
  GameObject& child = scene.CreateObject("child", &object.GetTransform());
  Host& below = child.AddComponent<Host>();
  below.StartRoutine(EveryFrame(&trace, "below"));
  Frames(1);
  // The routine belongs to a component on the child, which is inactive only through its parent;
  // that is enough to end it.
  object.SetActive(false);
  Frames(2);
  EXPECT_EQ(trace.marks, (Strings{"below@0", "below@1"}));
  EXPECT_EQ(trace.framesFreed, 1);
}

TEST_F(Routines, DisablingOnlyTheComponentLetsRoutinesRun) {
  host.StartRoutine(EveryFrame(&trace, "tick"));
  host.SetEnabled(false);
  Frames(2);
  EXPECT_EQ(trace.marks, (Strings{"tick@0", "tick@1", "tick@2"}));
}

// Destroy takes effect late: both routines still tick in frame 2, the frame after the calls, and
// are gone by frame 3. Destroying just the component ends its routine as surely as destroying the
// whole object.
TEST_F(Routines, DestroyingTheOwnerEndsItsRoutinesAtTheEndOfTheFrame) {
  host.StartRoutine(EveryFrame(&trace, "tick"));
  GameObject& other = scene.CreateObject("other");
  Host& otherHost = other.AddComponent<Host>();
  otherHost.StartRoutine(EveryFrame(&trace, "other"));
  Frames(1);
  Destroy(host); // only the component
  Destroy(other);
  Frames(3);
  EXPECT_EQ(trace.marks, (Strings{"tick@0", "other@0", "tick@1", "other@1", "tick@2", "other@2"}));
  EXPECT_EQ(trace.framesFreed, 2);
  EXPECT_EQ(runtime.Routines().Count(), 0u);
}

TEST_F(Routines, StopRoutineStopsOnlyThatOne) {
  RoutineHandle a = host.StartRoutine(EveryFrame(&trace, "a"));
  RoutineHandle b = host.StartRoutine(EveryFrame(&trace, "b"));
  ASSERT_TRUE(a && b);
  Frames(1);
  host.StopRoutine(a);
  EXPECT_FALSE(runtime.Routines().IsRunning(a));
  EXPECT_TRUE(runtime.Routines().IsRunning(b));
  EXPECT_EQ(trace.framesFreed, 1);
  Frames(1);
  EXPECT_EQ(trace.marks, (Strings{"a@0", "b@0", "a@1", "b@1", "b@2"}));
  host.StopRoutine(a); // again: nothing happens
  host.StopRoutine(RoutineHandle{});
  host.StopAllRoutines();
  Frames(1);
  EXPECT_EQ(trace.marks.size(), 5u);
  EXPECT_EQ(trace.framesFreed, 2);
}

Routine StopsItself(Trace* trace, Host* host, RoutineHandle* self) {
  trace->Mark("before");
  // This wait lets StartRoutine return and the test store the handle before *self is read in frame
  // 1.
  co_await NextFrame{};
  // Stopping itself does not cut the body short: it runs on to the next co_await and is never
  // resumed from there.
  host->StopRoutine(*self);
  trace->Mark("after stop");
  co_await NextFrame{};
  trace->Mark("never");
}

TEST_F(Routines, RoutineCanStopItself) {
  RoutineHandle handle;
  handle = host.StartRoutine(StopsItself(&trace, &host, &handle));
  Frames(3);
  EXPECT_EQ(trace.marks, (Strings{"before@0", "after stop@1"}));
  EXPECT_EQ(runtime.Routines().Count(), 0u);
}

TEST_F(Routines, StartingOnInactiveObjectIsRefusedWithError) {
  object.SetActive(false);
  Log::Capture capture;
  RoutineHandle handle = host.StartRoutine(EveryFrame(&trace, "x"));
  EXPECT_FALSE(handle);
  // A refused start returns an empty handle and logs an error; the body does not run even up to
  // its first wait, so there is no mark.
  EXPECT_EQ(capture.Errors(), (Strings{"Routine couldn't be started because the game object 'host' is inactive"}));
  EXPECT_TRUE(trace.marks.empty());
  EXPECT_EQ(runtime.Routines().Count(), 0u);
}

TEST_F(Routines, ExceptionEndsTheRoutineAndIsLogged) {
  host.StartRoutine(Thrower(&trace));
  host.StartRoutine(EveryFrame(&trace, "tick"));
  Log::Capture capture;
  Frames(2);
  EXPECT_EQ(capture.Errors(), (Strings{"Host.Routine: boom"}));
  // The throw in frame 1 does not disturb the other routine, which still ticks in that same frame.
  EXPECT_EQ(trace.marks, (Strings{"tick@0", "throwing@1", "tick@1", "tick@2"}));
  EXPECT_EQ(runtime.Routines().Count(), 1u);
  EXPECT_EQ(trace.framesFreed, 1);
}

TEST_F(Routines, AwaitedChildRunsAtOnceAndResumesTheParentWhenItEnds) {
  RoutineHandle handle = host.StartRoutine(Parent(&trace, 0.15f));
  EXPECT_EQ(trace.marks, (Strings{"parent begin@0", "child begin@0"}));
  Frames(1);
  EXPECT_EQ(trace.marks.size(), 2u);
  Frames(1);
  // The 0.15 s child ends in frame 2 (0.1, then 0.2) and the parent goes on in that same frame,
  // starting the second child. Its zero wait cannot end in the frame it began, so the parent ends
  // in frame 3.
  EXPECT_EQ(trace.marks,
            (Strings{"parent begin@0", "child begin@0", "child end@2", "parent after child@2", "child begin@2"}));
  EXPECT_TRUE(runtime.Routines().IsRunning(handle));
  Frames(1);
  EXPECT_EQ(trace.marks.back(), "parent end@3");
  EXPECT_FALSE(runtime.Routines().IsRunning(handle));
  EXPECT_EQ(trace.framesFreed, 3);
}

TEST_F(Routines, StoppingTheParentStopsTheAwaitedChild) {
  RoutineHandle handle = host.StartRoutine(Parent(&trace, 10.0f));
  Frames(1);
  host.StopRoutine(handle);
  EXPECT_EQ(trace.framesFreed, 2); // parent and child frames
  // 200 frames are 20 s, well past the child's 10 s wait, so a child left alive would have left
  // its end mark.
  Frames(200);
  EXPECT_EQ(trace.marks, (Strings{"parent begin@0", "child begin@0"}));
}

TEST_F(Routines, TaskWithoutOwnerRunsUntilItEnds) {
  RoutineHandle task = runtime.StartTask(Wait(&trace, "task", 0.15f, false));
  ASSERT_TRUE(task);
  // Nothing in the scene owns it: losing every object changes nothing.
  Destroy(object);
  Frames(1);
  EXPECT_TRUE(runtime.Routines().IsRunning(task));
  Frames(1);
  EXPECT_EQ(trace.marks, (Strings{"task begin@0", "task end@2"}));
  EXPECT_FALSE(runtime.Routines().IsRunning(task));
  EXPECT_EQ(runtime.Routines().Count(), 0u);
}

TEST_F(Routines, RoutinesResumeAfterUpdateAndBeforeLateUpdate) {
  struct Phases : Component {
    Trace* trace = nullptr;
    void Update() override { trace->Mark("Update"); }
    void LateUpdate() override { trace->Mark("LateUpdate"); }
  };
  Phases& phases = scene.CreateObject("phases").AddComponent<Phases>();
  phases.trace = &trace;
  phases.StartRoutine(EveryFrame(&trace, "routine"));
  // Drops the "routine@0" mark left by the start, leaving just the order within one frame.
  trace.marks.clear();
  Frames(1);
  EXPECT_EQ(trace.marks, (Strings{"Update@1", "routine@1", "LateUpdate@1"}));
}

} // namespace

namespace {
Routine AwaitsThrower(Trace* trace) {
  FrameGuard guard{trace};
  co_await Thrower(trace);
  trace->Mark("parent went on");
}
} // namespace

TEST_F(Routines, ExceptionInAwaitedChildEndsTheParentToo) {
  Log::Capture capture;
  RoutineHandle handle = host.StartRoutine(AwaitsThrower(&trace));
  Frames(3);
  // The exception passes from child to parent but is logged once, and the parent's line after its
  // co_await never runs.
  EXPECT_EQ(capture.Errors(), (Strings{"Host.Routine: boom"}));
  EXPECT_EQ(trace.marks, (Strings{"throwing@1"}));
  EXPECT_FALSE(runtime.Routines().IsRunning(handle));
  EXPECT_EQ(trace.framesFreed, 2); // child and parent frames both freed
}

namespace {
// While it waits, shared ownership is held by both the parameter copy in the coroutine frame and
// the lambda's capture; both must be gone for the count to drop back.
Routine UntilShared(Trace* trace, std::shared_ptr<bool> flag) {
  WaitUntil met{[flag] { return *flag; }};
  co_await met;
  trace->Mark("shared condition met");
}
} // namespace

// A condition that owns what it reads (a lambda capturing a shared_ptr) is freed exactly once.
TEST_F(Routines, ConditionOwningItsStateIsFreedOnce) {
  auto flag = std::make_shared<bool>(false);
  host.StartRoutine(UntilShared(&trace, flag));
  Frames(2);
  *flag = true;
  Frames(1);
  EXPECT_EQ(trace.marks.back(), "shared condition met@3");
  // Only the test's own pointer is left. A leaked condition would give a higher count, and one
  // freed twice a lower one.
  EXPECT_EQ(flag.use_count(), 1);
}
