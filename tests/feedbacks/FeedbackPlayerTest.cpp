/*
 * Checks when a FeedbackPlayer accepts a play, which context its feedbacks see, and what a run
 * does to the player itself. MakePlayer fills players with recording feedbacks that append to the
 * shared list runs, so the tests read order, count and context from there. Delays count real time
 * and are stepped with Advance. Cooldowns count scaled game time, which some tests set directly to
 * hit exact moments.
 */
#include "FeedbackTestSupport.h"

#include "engine/core/Log.h"
#include "engine/scene/Time.h"

using FeedbackTest::FeedbackFixture;

namespace {

// Reduces the records to their labels in run order, so that a wrong order, a missing run and an
// extra run all show up in one comparison.
std::vector<std::string> Labels(const std::vector<FeedbackTest::RunRecord>& runs) {
  std::vector<std::string> labels;
  for (const auto& run : runs) labels.push_back(run.label);
  return labels;
}

} // namespace

TEST_F(FeedbackFixture, ZeroDelayRunsEnabledFeedbacksInListOrderBeforePlayReturns) {
  auto& player = MakePlayer(3);
  // The middle one is disabled, so the result shows both the skipping and the order of those left.
  player.Feels()[1].Get()->SetEnabled(false);
  player.Play();
  EXPECT_EQ(Labels(*runs), (std::vector<std::string>{"f0", "f2"}));
  EXPECT_EQ(player.Plays(), 1);
}

TEST_F(FeedbackFixture, EveryOverloadWritesItsContextAndKeepsTheRest) {
  auto& player = MakePlayer(2);
  player.SetNullParentOnPlay(false);
  Engine::GameObject& owner = scene.CreateObject("Owner");
  owner.GetTransform().SetPosition({1, 2, 3});
  Engine::GameObject& target = scene.CreateObject("Target");
  const auto clip = Engine::AudioClip::FromSamples("beep", 8000, 1, {0, 100, 0});

  // No position is given, so it is taken from the owner, which stands at (1, 2, 3).
  player.Play(&owner.GetTransform(), &target.GetTransform());
  ASSERT_EQ(runs->size(), 2u);
  EXPECT_EQ(runs->back().owner, &owner);
  EXPECT_EQ(runs->back().target, &target);
  EXPECT_EQ(runs->back().position, glm::vec3(1, 2, 3));

  // The clip overload leaves owner, position and target as the previous play left them.
  player.Play(clip);
  EXPECT_EQ(runs->back().clip, clip);
  EXPECT_EQ(runs->back().owner, &owner);
  EXPECT_EQ(runs->back().target, &target);
  EXPECT_EQ(runs->back().position, glm::vec3(1, 2, 3));

  // The target is not part of this call. It is still the one from the first play, which now
  // happens to be the owner too.
  player.Play(&target.GetTransform(), glm::vec3(7, 0, 7));
  EXPECT_EQ(runs->back().owner, &target);
  EXPECT_EQ(runs->back().position, glm::vec3(7, 0, 7));
  EXPECT_EQ(runs->back().target, &target);

  player.Play(&owner.GetTransform(), glm::vec3(0, 5, 0), &owner.GetTransform());
  EXPECT_EQ(runs->back().target, &owner);
  EXPECT_EQ(runs->back().position, glm::vec3(0, 5, 0));
  // The clip was passed three calls earlier and must survive plays that do not mention it.
  EXPECT_EQ(runs->back().clip, clip);

  player.Play(&target.GetTransform());
  EXPECT_EQ(runs->back().owner, &target);
  EXPECT_EQ(runs->back().target, &owner);
  EXPECT_EQ(player.Plays(), 5);
}

// The context is stored once and overwritten by the next play, not kept for each scheduled run. So
// the run ordered for "First" also sees "Second" as its owner.
TEST_F(FeedbackFixture, TwoPlaysWithinTheDelayRunTwiceWithTheLaterContext) {
  auto& player = MakePlayer();
  player.SetDelay(0.5f);
  Engine::GameObject& first = scene.CreateObject("First");
  Engine::GameObject& second = scene.CreateObject("Second");
  player.Play(&first.GetTransform());
  Advance(0.2);
  player.Play(&second.GetTransform());
  EXPECT_TRUE(runs->empty());
  // The runs fall due at 0.5 s and at 0.2 + 0.5 = 0.7 s. The clock now shows 0.55 s, so one has
  // happened; the next advance takes it to 0.8 s and past the second.
  Advance(0.35);
  ASSERT_EQ(runs->size(), 1u);
  Advance(0.25);
  ASSERT_EQ(runs->size(), 2u);
  EXPECT_EQ((*runs)[0].owner, &second);
  EXPECT_EQ((*runs)[1].owner, &second);
  EXPECT_EQ(player.Plays(), 2);
}

TEST_F(FeedbackFixture, CooldownDropsPlaysAndCountsOnlyRuns) {
  auto& player = MakePlayer();
  player.SetCooldown(0.5f);
  struct Step {
    double time;
    bool runs;
  };
  // 10.5 is exactly one cooldown after 10.0 and 11.0 after 10.5: both accepted.
  const Step steps[] = {{10.0, true}, {10.3, false}, {10.5, true}, {10.9, false}, {11.0, true}, {11.4, false}};
  std::size_t expected = 0;
  for (const Step& step : steps) {
    // The clock is set directly and no frame runs, so the gaps between plays are exact and the
    // limit itself can be tested.
    runtime.GetTime().time = step.time;
    player.Play();
    if (step.runs) ++expected;
    EXPECT_EQ(runs->size(), expected) << "play at " << step.time;
  }
  EXPECT_EQ(player.Plays(), 3);
  // The dropped play at 11.4 must leave no trace: neither the count nor the last play time moves.
  EXPECT_FLOAT_EQ(player.LastTimePlayed(), 11.0f);
}

// A dropped play does not restart the cooldown. 10.6 is 0.6 s after the run at 10.0 and is
// accepted; measured from the dropped play at 10.3 it would be only 0.3 s and be refused.
TEST_F(FeedbackFixture, PlaysAThirdOfASecondApartUnderAHalfSecondCooldownRunEveryOther) {
  auto& player = MakePlayer();
  player.SetCooldown(0.5f);
  std::vector<double> ran;
  for (double at : {10.0, 10.3, 10.6, 10.9}) {
    runtime.GetTime().time = at;
    const auto before = runs->size();
    player.Play();
    if (runs->size() > before) ran.push_back(at);
  }
  EXPECT_EQ(ran, (std::vector<double>{10.0, 10.6}));
}

TEST_F(FeedbackFixture, CooldownRejectsPlaysUntilGameTimeReachesItAfterStart) {
  auto& player = MakePlayer();
  player.SetCooldown(0.5f);
  runtime.GetTime().time = 0.2;
  player.Play();
  EXPECT_TRUE(runs->empty());
  runtime.GetTime().time = 0.5;
  player.Play();
  EXPECT_EQ(runs->size(), 1u);
}

TEST_F(FeedbackFixture, WhileTimeStandsStillCooldownPlaysAreDroppedButDelayedRunsHappen) {
  auto& delayed = MakePlayer(1, "Delayed");
  delayed.SetDelay(0.3f);
  Engine::Time::SetTimeScale(0);
  delayed.Play();
  Advance(0.5);
  EXPECT_EQ(runs->size(), 1u) << "the delay counts real time";

  auto& cooled = MakePlayer(1, "Cooled");
  cooled.SetCooldown(0.5f);
  // Moves the clock well past the cooldown that counts from time 0, so the first play is accepted.
  runtime.GetTime().time = 3.0;
  cooled.Play();
  ASSERT_EQ(runs->size(), 2u);
  Advance(1.0);
  cooled.Play();
  EXPECT_EQ(runs->size(), 2u) << "scaled time has not moved: still inside the cooldown";
  Engine::Time::SetTimeScale(1);
  // With time running again the clock goes from 3.0 to about 3.6, which is past the 0.5 s
  // cooldown.
  Advance(0.6);
  cooled.Play();
  EXPECT_EQ(runs->size(), 3u);
}

TEST_F(FeedbackFixture, InactivePlayerIgnoresPlaysButTheContextIsWritten) {
  auto& player = MakePlayer();
  Engine::GameObject& owner = scene.CreateObject("Owner");
  owner.GetTransform().SetPosition({4, 0, 0});
  player.GetGameObject().SetActive(false);
  player.Play(&owner.GetTransform());
  EXPECT_TRUE(runs->empty());
  EXPECT_EQ(player.Plays(), 0);
  // Read from the feedback itself, as there is no run to record it. The context has to be written
  // before the check for activity turns the play away.
  const auto* feedback = player.Feels()[0].Get();
  EXPECT_EQ(feedback->Owner.Get(), &owner);
  EXPECT_EQ(feedback->Position, glm::vec3(4, 0, 0));
}

TEST_F(FeedbackFixture, ActivityIsTheObjectsOwnFlagNotItsParents) {
  auto& player = MakePlayer();
  // Without this the run would also detach the player from its inactive parent.
  player.SetNullParentOnPlay(false);
  Engine::GameObject& parent = scene.CreateObject("Parent");
  player.GetTransform().SetParent(&parent.GetTransform());
  parent.SetActive(false);
  player.Play();
  EXPECT_EQ(runs->size(), 1u);
}

// Activity is checked when Play is called, not again when the delayed run falls due.
TEST_F(FeedbackFixture, ScheduledRunHappensEvenIfThePlayerIsDeactivatedMeanwhile) {
  auto& player = MakePlayer();
  player.SetDelay(0.2f);
  player.Play();
  player.GetGameObject().SetActive(false);
  Advance(0.3);
  EXPECT_EQ(runs->size(), 1u);
}

TEST_F(FeedbackFixture, DelayedRunOfADestroyedPlayerIsCancelled) {
  // The feedbacks live elsewhere, so a run would still find them: it must not happen at all.
  auto& player = MakePlayer(0);
  auto& outside = AddRecorder("outside");
  player.SetFeels({Engine::Ref<Quarn::FeedbackBase>(&outside)});
  player.SetDelay(0.2f);
  player.Play();
  Engine::Destroy(player.GetGameObject());
  Advance(0.5);
  EXPECT_TRUE(runs->empty());

  // Marked for destruction in the frame the run falls due: cancelled too.
  auto& doomed = MakePlayer(0, "Doomed");
  doomed.SetFeels({Engine::Ref<Quarn::FeedbackBase>(&outside)});
  doomed.SetDelay(0.05f);
  doomed.Play();
  Engine::Destroy(doomed.GetGameObject());
  // A single frame of 0.1 s passes the 0.05 s delay while the destruction is still pending, so
  // being marked must be enough to cancel the run.
  runtime.Frame(0.1);
  EXPECT_TRUE(runs->empty());
}

TEST_F(FeedbackFixture, FeedbacksThatAreGoneAreSkipped) {
  auto& player = MakePlayer(2);
  Engine::Destroy(player.Feels()[0].Get()->GetGameObject());
  // Lets the destruction go through, so the player's list holds a reference to an object that is
  // gone.
  runtime.Frame();
  player.Play();
  EXPECT_EQ(Labels(*runs), (std::vector<std::string>{"f1"}));
}

TEST_F(FeedbackFixture, RunDetachesThePlayerKeepingItsWorldPositionOnce) {
  auto& player = MakePlayer(0);
  Engine::GameObject& parent = scene.CreateObject("Parent");
  parent.GetTransform().SetPosition({2, 0, 0});
  // Attached without keeping the world position; the local (0, 1, 0) set next then puts the player
  // at (2, 1, 0).
  player.GetTransform().SetParent(&parent.GetTransform(), false);
  player.GetTransform().SetLocalPosition({0, 1, 0});
  player.Play();
  EXPECT_EQ(player.GetTransform().Parent(), nullptr);
  EXPECT_EQ(player.GetTransform().Position(), glm::vec3(2, 1, 0));
  // Moving the former parent shows that the link is really cut: a player still attached would move
  // along to (9, 1, 0).
  parent.GetTransform().SetPosition({9, 0, 0});
  EXPECT_EQ(player.GetTransform().Position(), glm::vec3(2, 1, 0));

  auto& kept = MakePlayer(0, "Kept");
  kept.SetNullParentOnPlay(false);
  kept.GetTransform().SetParent(&parent.GetTransform());
  kept.Play();
  EXPECT_EQ(kept.GetTransform().Parent(), &parent.GetTransform());
}

// The number in the text is the running count of plays, so it has to include the run being logged.
TEST_F(FeedbackFixture, LogPlayWritesOneLinePerRun) {
  auto& player = MakePlayer(0, "Boom");
  player.SetLogPlay(true);
  Engine::Log::Capture capture;
  player.Play();
  player.Play();
  EXPECT_EQ(capture.Infos(),
            (std::vector<std::string>{"Feedback played: Boom 1 times", "Feedback played: Boom 2 times"}));
}

TEST_F(FeedbackFixture, EmptyListOnlyDetachesCountsAndLogs) {
  auto& player = MakePlayer(0, "Empty");
  player.SetLogPlay(true);
  Engine::GameObject& parent = scene.CreateObject("Parent");
  parent.GetTransform().SetPosition({2, 0, 0});
  player.GetTransform().SetParent(&parent.GetTransform(), false);
  player.GetTransform().SetLocalPosition({0, 1, 0});
  // Counted after the setup, so that a later difference can only come from the play.
  const std::size_t objects = scene.ObjectCount();
  Engine::Log::Capture capture;

  player.Play(&player.GetTransform(), &player.GetTransform());
  EXPECT_EQ(player.GetTransform().Parent(), nullptr) << "detached";
  EXPECT_EQ(player.GetTransform().Position(), glm::vec3(2, 1, 0)) << "where it was";
  EXPECT_EQ(player.Plays(), 1);
  // Looks at lines of every level, so a warning or an error about the empty list would fail here.
  ASSERT_EQ(capture.Lines().size(), 1u) << "the log line and nothing else";
  EXPECT_EQ(capture.Infos(), (std::vector<std::string>{"Feedback played: Empty 1 times"}));
  EXPECT_TRUE(runs->empty());
  EXPECT_EQ(scene.ObjectCount(), objects) << "nothing created";
}
