/*
 * Tests the tween life cycle by stepping a manager by hand, without a runtime. Most tests animate
 * the fixture's `value` with FloatTo, whose setter also counts its calls in `sets`, so a test can
 * prove that a tween stopped writing as well as where it stopped. Time passes only through Frame,
 * Run or a direct manager update, while handle calls such as Goto and Complete act at once. A
 * handle turns false when its tween is gone.
 */
#include "TweenFixture.h"

#include "engine/core/Curve.h"

#include <memory>
#include <string>
#include <vector>

using namespace Engine;

using Tweening = TweenFixture;

TEST_F(Tweening, ReachesTheEndCompletesOnceAndIsReleased) {
  int completes = 0;
  TweenHandle h = FloatTo(10, 1).OnComplete([&] { ++completes; });
  Run(0.25f);
  EXPECT_FLOAT_EQ(value, 2.5f);
  EXPECT_TRUE(h.IsPlaying());
  Run(0.75f);
  EXPECT_FLOAT_EQ(value, 10);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(h); // auto-kill
  // An unchanged setter count shows that the finished tween is no longer run, which the value
  // alone could not, as rewriting 10 would look the same.
  const int setsAtEnd = sets;
  Run(1);
  EXPECT_EQ(sets, setsAtEnd);
  EXPECT_EQ(manager.ActiveCount(), 0);
}

TEST_F(Tweening, DelayedTweenReadsItsStartWhenTheDelayEnds) {
  int starts = 0;
  FloatTo(10, 1).SetDelay(0.5f).OnStart([&] { ++starts; });
  Frame(0.25f);
  EXPECT_EQ(sets, 0);
  value = 4; // moved by someone else during the delay
  // The delay ends exactly here with no time left over, so the tween reads 4 as its start and
  // writes it back. Half a second later it is at 4 + (10 - 4) * 0.5 = 7.
  Frame(0.25f);
  EXPECT_EQ(starts, 1);
  EXPECT_FLOAT_EQ(value, 4);
  Frame(0.5f);
  EXPECT_FLOAT_EQ(value, 7);
}

TEST_F(Tweening, LoopTypesFollowTheirTimeline) {
  struct Case {
    LoopType type;
    int loops;
    float at;
    float expected;
    bool complete;
  };
  // Yoyo runs odd-numbered passes forward and even ones back: at 1.25 s it is a quarter into the
  // second pass, 10 - 2.5 = 7.5, and it ends at 0 after two loops but 10 after three. Incremental
  // adds the whole change per loop, so 1.5 s gives 10 + 5 = 15. A count of -1 never ends; at
  // 101.25 s, 101 passes are done and the next runs back, again 7.5.
  const Case cases[] = {
      {LoopType::Restart, 2, 0.5f, 5, false},
      {LoopType::Restart, 2, 1.5f, 5, false},
      {LoopType::Restart, 2, 1.875f, 8.75f, false},
      {LoopType::Restart, 2, 2, 10, true},
      {LoopType::Yoyo, 2, 0.5f, 5, false},
      {LoopType::Yoyo, 2, 1.25f, 7.5f, false},
      {LoopType::Yoyo, 2, 1.875f, 1.25f, false},
      {LoopType::Yoyo, 2, 2, 0, true},
      {LoopType::Yoyo, 3, 3, 10, true},
      {LoopType::Incremental, 3, 1.5f, 15, false},
      {LoopType::Incremental, 3, 3, 30, true},
      {LoopType::Yoyo, -1, 101.25f, 7.5f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " x" << c.loops << " at " << c.at);
    // Removes a tween the previous row left unfinished, which would otherwise go on writing
    // `value`. Clear must run no callbacks here, because the old one refers to a `completed` that
    // has gone out of scope.
    manager.Clear();
    value = 0;
    bool completed = false;
    FloatTo(10, 1).SetLoops(c.loops, c.type).OnComplete([&] { completed = true; });
    Run(c.at, 0.125f);
    EXPECT_NEAR(value, c.expected, 1e-3f);
    EXPECT_EQ(completed, c.complete);
  }
}

TEST_F(Tweening, StepCallbacksCountEveryLoop) {
  int steps = 0, completes = 0;
  TweenHandle h =
      FloatTo(10, 0.5f).SetLoops(4, LoopType::Yoyo).OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; });
  // 1.75 s is three and a half loops of 0.5 s, so three steps have fired. The last loop then fires
  // both its step callback and the completion.
  Run(1.75f);
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(h.CompletedLoops(), 3);
  EXPECT_EQ(completes, 0);
  Run(0.25f);
  EXPECT_EQ(steps, 4);
  EXPECT_EQ(completes, 1);
  EXPECT_FLOAT_EQ(value, 0);
}

TEST_F(Tweening, EndlessLoopsIgnoreComplete) {
  TweenHandle h = FloatTo(10, 1).SetLoops(-1);
  Run(0.5f);
  // An endless tween has no end to jump to, so the call leaves it playing at its current value.
  h.Complete();
  EXPECT_TRUE(h.IsPlaying());
  EXPECT_FLOAT_EQ(value, 5);
  h.Kill(true); // nothing to complete: just killed
  EXPECT_FALSE(h);
  EXPECT_FLOAT_EQ(value, 5);
}

TEST_F(Tweening, RelativeEndIsAnOffsetAndAccumulatesWithIncrementalLoops) {
  value = 3;
  FloatTo(10, 1).SetRelative();
  Run(1);
  EXPECT_FLOAT_EQ(value, 13);

  value = 3;
  // The offset is applied again for the second loop: 3 + 10 = 13, then 13 + 10 = 23.
  FloatTo(10, 1).SetRelative().SetLoops(2, LoopType::Incremental);
  Run(2);
  EXPECT_FLOAT_EQ(value, 23);
}

TEST_F(Tweening, WithoutAutoKillACompletedTweenReplaysFromItsCapturedStart) {
  std::vector<std::string> log;
  TweenHandle h = FloatTo(10, 1).SetAutoKill(false).OnComplete([&] { log.push_back("complete"); }).OnRewind([&] {
    log.push_back("rewind");
  });
  Run(1);
  ASSERT_TRUE(h);
  EXPECT_TRUE(h.IsComplete());
  EXPECT_FALSE(h.IsPlaying());
  h.Play(); // a completed tween stays completed
  Run(0.5f);
  EXPECT_FLOAT_EQ(value, 10);

  // Playing back from the end covers 0.25 s to reach 7.5. Arriving at the start fires the rewind
  // callback and stops the tween, but does not kill it.
  h.PlayBackwards();
  Run(0.25f);
  EXPECT_FLOAT_EQ(value, 7.5f);
  Run(1);
  EXPECT_FLOAT_EQ(value, 0);
  EXPECT_FALSE(h.IsPlaying());

  value = 100; // restart does not read the start again
  // Writes the captured start, 0, immediately and without waiting for an update. The log at the
  // end holds a single "rewind", so Restart does not fire that callback.
  h.Restart();
  EXPECT_FLOAT_EQ(value, 0);
  Run(1);
  EXPECT_FLOAT_EQ(value, 10);
  EXPECT_EQ(log, (std::vector<std::string>{"complete", "rewind", "complete"}));
}

TEST_F(Tweening, KillStopsWhereItIsOrCompletesFirst) {
  std::vector<std::string> log;
  TweenHandle a =
      FloatTo(10, 1).OnComplete([&] { log.push_back("a complete"); }).OnKill([&] { log.push_back("a kill"); });
  Run(0.5f);
  a.Kill();
  EXPECT_FLOAT_EQ(value, 5);
  EXPECT_FALSE(a);
  a.Kill(); // stale handle: no-op
  EXPECT_EQ(log, (std::vector<std::string>{"a kill"}));

  log.clear();
  TweenHandle b =
      FloatTo(20, 1).OnComplete([&] { log.push_back("b complete"); }).OnKill([&] { log.push_back("b kill"); });
  Run(0.25f);
  // Passing true jumps to the end value first, and the completion callback runs before the kill
  // callback. A plain Kill, as above, leaves the value where it was and skips completion.
  b.Kill(true);
  EXPECT_FLOAT_EQ(value, 20);
  EXPECT_EQ(log, (std::vector<std::string>{"b complete", "b kill"}));
}

TEST_F(Tweening, RewindRestartAndDelay) {
  TweenHandle h = FloatTo(10, 1).SetDelay(0.5f).SetAutoKill(false);
  Run(1); // 0.5 s of delay, then half-way
  EXPECT_FLOAT_EQ(value, 5);

  // Unlike Restart, this leaves the tween paused, so the next half second changes nothing. After
  // Play the 0.5 s delay is used up first, and a further 0.25 s gives 2.5.
  h.Rewind(); // start values back, paused, delay to replay
  EXPECT_FLOAT_EQ(value, 0);
  Run(0.5f);
  EXPECT_FLOAT_EQ(value, 0);
  h.Play();
  Run(0.5f);
  EXPECT_FLOAT_EQ(value, 0); // the delay again
  Run(0.25f);
  EXPECT_FLOAT_EQ(value, 2.5f);

  h.Restart(false); // without the delay
  Run(0.25f);
  EXPECT_FLOAT_EQ(value, 2.5f);
  h.Restart(true);
  Run(0.25f);
  EXPECT_FLOAT_EQ(value, 0);
}

TEST_F(Tweening, GotoPausesOrPlaysAndCompletesAtTheEnd) {
  bool completed = false;
  TweenHandle h = FloatTo(10, 1).SetDelay(5).OnComplete([&] { completed = true; });
  // The position counts from the end of the delay, so 0.5 means half-way even though none of the 5
  // s has passed. Without a second argument the tween is left paused; with true it plays on, from
  // 0.25 to 0.5 below.
  h.Goto(0.5f); // skips the delay and starts
  EXPECT_FLOAT_EQ(value, 5);
  Run(0.5f);
  EXPECT_FLOAT_EQ(value, 5);
  h.Goto(0.25f, true);
  Run(0.25f);
  EXPECT_FLOAT_EQ(value, 5);
  h.Goto(1);
  EXPECT_TRUE(completed);
  EXPECT_FALSE(h);
}

TEST_F(Tweening, GotoZeroThenKillPutsTheStartBack) {
  value = 2;
  TweenHandle h = FloatTo(10, 1);
  Run(0.5f);
  // Goto writes the start value 2 straight away, and the plain Kill then leaves it there. Kill
  // alone would have left the half-way value, 6.
  h.Goto(0);
  h.Kill();
  EXPECT_FLOAT_EQ(value, 2);
}

TEST_F(Tweening, PauseAndPlay) {
  TweenHandle h = FloatTo(10, 1);
  Run(0.25f);
  h.Pause();
  EXPECT_FALSE(h.IsPlaying());
  Run(1);
  EXPECT_FLOAT_EQ(value, 2.5f);
  h.Play();
  Run(0.25f);
  EXPECT_FLOAT_EQ(value, 5);
}

TEST_F(Tweening, TimeScaleAndCustomCurve) {
  FloatTo(10, 1).SetTimeScale(2);
  Run(0.25f);
  EXPECT_FLOAT_EQ(value, 5);
  manager.Clear();

  // Progress reaches 1 half-way through the duration and holds there.
  value = 0;
  bool completed = false;
  // The curve reaches 1 at half the duration, so 0.25 s already gives 5 and 0.75 s holds 10.
  // Completion still depends on elapsed time, not on reaching the end value, and comes at 1 s.
  FloatTo(10, 1).SetEase(Curve::Linear(0, 0, 0.5f, 1)).OnComplete([&] { completed = true; });
  Run(0.25f);
  EXPECT_FLOAT_EQ(value, 5);
  Run(0.5f);
  EXPECT_FLOAT_EQ(value, 10);
  EXPECT_FALSE(completed);
  Run(0.25f);
  EXPECT_TRUE(completed);
}

TEST_F(Tweening, RealTimeCallsRunWhileScaledTimeStandsStill) {
  int real = 0, scaled = 0;
  manager.DelayedCall(0.5f, [&] { ++real; });
  manager.DelayedCall(
      0.5f, [&] { ++scaled; }, false);
  // Real time passes 25 s here while scaled time gets none, so the first call is long due and the
  // second has not begun its delay.
  for (int i = 0; i < 100; ++i) Frame(0, 0.25f); // time scale 0
  EXPECT_EQ(real, 1);
  EXPECT_EQ(scaled, 0);
  Frame(0.5f, 0.5f);
  EXPECT_EQ(scaled, 1);
  EXPECT_EQ(real, 1);
  EXPECT_EQ(manager.ActiveCount(), 0); // both killed themselves
}

TEST_F(Tweening, ZeroDelayCallRunsAtTheNextUpdateNotAtOnce) {
  int calls = 0;
  Tweens::DelayedCall(0, [&] { ++calls; });
  EXPECT_EQ(calls, 0);
  // Even an update with zero elapsed time is enough: the call waits for the next update, not for
  // time to pass.
  Frame(0, 0);
  EXPECT_EQ(calls, 1);
}

TEST_F(Tweening, EachTweenAdvancesOnlyInItsOwnPhase) {
  float late = 0, fixed = 0, manual = 0;
  // Capturing the reference parameter refers to the caller's variable itself, so the getter and
  // setter stay valid after this lambda returns, for as long as that variable lives.
  auto make = [](float& v) {
    return Tweens::To<float>([&v] { return v; }, [&v](const float& x) { v = x; }, 1, 1).SetEase(Ease::Linear);
  };
  make(late).SetUpdate(TweenUpdateType::Late);
  make(fixed).SetUpdate(TweenUpdateType::Fixed);
  TweenHandle m = make(manual).SetUpdate(TweenUpdateType::Manual);
  // A normal update reaches none of the three. Afterwards each value equals the seconds given to
  // its own phase, as the tweens run linearly from 0 to 1 in one second; the manual one is
  // advanced through its handle.
  Frame(0.5f);
  EXPECT_EQ(late + fixed + manual, 0);
  manager.Update(TweenUpdateType::Late, 0.25f, 0.25f);
  manager.Update(TweenUpdateType::Fixed, 0.5f, 0.5f);
  manager.ManualUpdate(m, 0.75f);
  EXPECT_FLOAT_EQ(late, 0.25f);
  EXPECT_FLOAT_EQ(fixed, 0.5f);
  EXPECT_FLOAT_EQ(manual, 0.75f);
}

TEST_F(Tweening, GroupOperationsByTargetAndId) {
  int a = 0, b = 0;
  // The address serves just as a key for the group; the tweens with this target animate x and y,
  // not the integer it points to.
  const void* hero = &a;
  float x = 0, y = 0, z = 0;
  auto make = [](float& v) {
    return Tweens::To<float>([&v] { return v; }, [&v](const float& n) { v = n; }, 10, 1).SetEase(Ease::Linear);
  };
  make(x).SetTarget(hero).OnKill([&] { ++a; });
  make(y).SetTarget(hero).SetId("ui").OnKill([&] { ++a; });
  make(z).SetTarget(&b).SetId("ui");
  Run(0.5f);
  EXPECT_TRUE(manager.IsTweening(hero));
  // Pauses y and z at 5 while x goes on to 7.5. The id group cuts across the targets: y belongs to
  // hero, z to the other one.
  EXPECT_EQ(manager.PauseById("ui"), 2);
  Run(0.25f);
  EXPECT_FLOAT_EQ(x, 7.5f);
  EXPECT_FLOAT_EQ(z, 5);
  EXPECT_EQ(manager.PlayById("ui"), 2);
  EXPECT_EQ(manager.Kill(hero), 2);
  EXPECT_EQ(a, 2);
  EXPECT_FALSE(manager.IsTweening(hero));
  EXPECT_EQ(manager.Complete(&b), 1);
  EXPECT_FLOAT_EQ(z, 10);
  EXPECT_EQ(manager.Kill(nullptr), 0);
  EXPECT_EQ(manager.KillById(""), 0);
}

// The target forms find tweens through an index kept as targets are set: a tween given a new
// target leaves the old one's group, and a released tween leaves its group for good (the same
// address reused as a target later finds only the new tweens).
TEST_F(Tweening, TargetGroupsFollowRetargetingAndRelease) {
  int first = 0, second = 0;
  const void* a = &first;
  const void* b = &second;
  TweenHandle moved = FloatTo(10, 1).SetTarget(a);
  FloatTo(10, 1).SetTarget(a);
  moved.SetTarget(b);
  EXPECT_EQ(manager.Pause(a), 1);
  EXPECT_EQ(manager.Pause(b), 1);
  // Clearing the target takes the tween out of b's group without ending it, so Play(b) finds
  // nothing.
  moved.SetTarget(nullptr);
  EXPECT_EQ(manager.Play(b), 0);
  EXPECT_EQ(manager.Kill(a), 1);
  Frame(0.125f); // releases the killed tween
  EXPECT_EQ(manager.Kill(a), 0);
  FloatTo(5, 1).SetTarget(a);
  EXPECT_TRUE(manager.IsTweening(a));
  EXPECT_EQ(manager.Complete(a), 1);
  Frame(0.125f);
  EXPECT_FALSE(manager.IsTweening(a));
  FloatTo(5, 1).SetTarget(b);
  // Clear must empty the target groups along with the tweens. The tween added afterwards under the
  // same address shows that the group can be used again.
  manager.Clear();
  EXPECT_EQ(manager.Kill(b), 0);
  FloatTo(5, 1).SetTarget(b);
  EXPECT_EQ(manager.Kill(b), 1);
}

TEST_F(Tweening, KillAllCompletingAndClearSilently) {
  int completes = 0, kills = 0;
  for (int i = 0; i < 3; ++i) FloatTo(10, 1).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
  EXPECT_EQ(manager.KillAll(true), 3);
  EXPECT_EQ(completes, 3);
  EXPECT_EQ(kills, 3);

  TweenHandle h = FloatTo(10, 1).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
  manager.Clear();
  manager.ClearCaches();
  EXPECT_FALSE(h);
  EXPECT_EQ(manager.ActiveCount(), 0);
  // The count is still 3, as Clear drops tweens without calling back, while KillAll(true) ran both
  // callbacks for each of its three.
  EXPECT_EQ(kills, 3);
  // The manager goes on working.
  FloatTo(5, 1);
  Run(1);
  EXPECT_FLOAT_EQ(value, 5);
}

TEST_F(Tweening, ADeadTargetStopsItsTweenWithoutAnotherCall) {
  auto owner = std::make_shared<int>(0);
  int callbacks = 0;
  TweenHandle h =
      FloatTo(10, 1).SetLink(owner).OnUpdate([&] { ++callbacks; }).OnComplete([&] { ++callbacks; }).OnKill([&] {
        ++callbacks;
      });
  Run(0.5f);
  const int setsBefore = sets, callbacksBefore = callbacks;
  // The link must not share ownership: this reset has to destroy the object for the tween to
  // notice. Later updates and control calls then neither touch the setter nor fire a callback, not
  // even the kill one.
  owner.reset(); // the object is destroyed mid-tween
  Run(1);
  h.Complete();
  h.Goto(0);
  EXPECT_EQ(sets, setsBefore);
  EXPECT_EQ(callbacks, callbacksBefore);
  EXPECT_FALSE(h);
  EXPECT_EQ(manager.ActiveCount(), 0);

  // The same through a check function, caught by a control call before any update.
  bool alive = true;
  TweenHandle g = FloatTo(10, 1).SetAlive([&] { return alive; });
  alive = false;
  // Complete asks the check function before writing anything, so the tween is dropped instead of
  // jumping to 10.
  g.Complete();
  EXPECT_EQ(sets, setsBefore);
  EXPECT_FALSE(g);
}

TEST_F(Tweening, TweensBuiltInCallbacksJoinAfterTheUpdate) {
  float other = 0;
  int otherStarts = 0;
  TweenHandle spawned;
  FloatTo(1, 0.25f).OnComplete([&] {
    spawned = Tweens::To<float>([&] { return other; }, [&](const float& v) { other = v; }, 1, 1)
                  .SetEase(Ease::Linear)
                  .OnStart([&] { ++otherStarts; });
  });
  Frame(0.25f);
  EXPECT_TRUE(spawned);
  EXPECT_EQ(otherStarts, 0); // not advanced in the update that built it
  // The new tween gets its first time step here, so it stands at 0.25 and not at 0.5, and its
  // start callback fires now.
  Frame(0.25f);
  EXPECT_EQ(otherStarts, 1);
  EXPECT_FLOAT_EQ(other, 0.25f);
}

TEST_F(Tweening, CallbacksMayKillClearAndReplaceDuringAnUpdate) {
  float second = 0;
  TweenHandle later;
  // The lambda refers to the variable, so it sees the handle assigned on the next line. This tween
  // runs before the later one and kills it in the same update, before that one has written
  // anything.
  FloatTo(1, 1).OnUpdate([&] { later.Kill(); });
  later = Tweens::To<float>([&] { return second; }, [&](const float& v) { second = v; }, 1, 1);
  Frame(0.25f);
  EXPECT_FALSE(later);
  EXPECT_FLOAT_EQ(second, 0);

  int firstCalls = 0, secondCalls = 0;
  TweenHandle self = FloatTo(1, 1);
  self.OnUpdate([&, self] {
    ++firstCalls;
    // Replaces the callback while it is running, so the manager must keep the old one alive until
    // it returns. The first update makes one old call and the second one new call.
    self.OnUpdate([&] { ++secondCalls; });
  });
  Frame(0.25f);
  Frame(0.25f);
  EXPECT_EQ(firstCalls, 1);
  EXPECT_EQ(secondCalls, 1);

  // Clears the manager from inside its own update while another tween is still waiting its turn;
  // the update has to get through that, and nothing may remain active.
  FloatTo(1, 1).OnUpdate([&] { manager.Clear(); });
  FloatTo(1, 1);
  Frame(0.25f);
  EXPECT_EQ(manager.ActiveCount(), 0);
}

TEST_F(Tweening, HandlesOutliveTheirTweens) {
  TweenHandle h = FloatTo(1, 0.25f);
  TweenHandle copy = h;
  EXPECT_TRUE(h == copy);
  Run(1);
  EXPECT_FALSE(copy);
  // Calls on a stale handle do nothing yet still return a handle, so a whole chain can be written
  // without checking first. Queries give neutral answers, false and 0, and a default-constructed
  // handle behaves the same way.
  copy.SetDelay(1).SetLoops(3).OnComplete([] {}).Restart();
  EXPECT_FALSE(copy.IsPlaying());
  EXPECT_EQ(copy.Elapsed(), 0);
  TweenHandle empty;
  empty.Kill(true);
  EXPECT_FALSE(empty);
}
