/*
 * Drives the game state machine from outside and pins down which pushes it accepts, whom it calls
 * and in what order, and what the optimized mode changes. Tests push states built by Make or
 * through Push<T>, and listen either with lambdas given to On or with HookRecorder components.
 * Each callback leaves a string or a count behind, and the test compares that trace with the
 * expected one. Recorders of one fixture write to the same vector, so the trace also shows how
 * calls to different users interleave. Subscriptions must be in place before a push, because past
 * states are not replayed.
 */
#include "CoreTestSupport.h"

#include "core/CommonGameplayFacade.h"
#include "core/GameStateMachine.h"
#include "core/GameStateMachineUser.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Quarn::Core;
using Strings = std::vector<std::string>;

namespace {

std::shared_ptr<GameState> Make(const std::string& name) {
  // The map is built once, but each call runs a factory and returns a new instance. The keys are
  // short forms used by the tables here, while error texts use names such as "WinState". An
  // unknown key makes at() throw std::out_of_range, so a typo in a table fails the test instead of
  // pushing a null state.
  static const std::map<std::string, std::function<std::shared_ptr<GameState>()>> factories{
      {"Running", [] { return std::make_shared<RunningState>(); }},
      {"Pause", [] { return std::make_shared<PauseState>(); }},
      {"Win", [] { return std::make_shared<WinState>(); }},
      {"Lose", [] { return std::make_shared<LoseState>(); }},
      {"SceneLoading", [] { return std::make_shared<SceneLoading>(); }},
      {"A", [] { return std::make_shared<CustomStateA>(); }},
      {"C", [] { return std::make_shared<CustomStateC>(); }},
  };
  return factories.at(name)();
}

// Records every hook in a shared log as "<label>.<Hook>".
class HookRecorder : public GameStateMachineUser {
public:
  // While this is null, Add drops the hook, so whoever creates a recorder must set it before the
  // first push that should be recorded.
  Strings* log = nullptr;
  std::string label;
  void OnGameRun() override { Add("Run"); }
  void OnGamePause() override { Add("Pause"); }
  void OnGameWin() override { Add("Win"); }
  void OnGameLose() override { Add("Lose"); }
  void OnPostgame() override { Add("Postgame"); }
  void OnGameFinish() override { Add("Finish"); }
  void OnCustomStateA() override { Add("A"); }
  void OnCustomStateB() override { Add("B"); }
  void OnCustomStateC() override { Add("C"); }

private:
  void Add(const char* hook) {
    if (log) log->push_back(label + "." + hook);
  }
};

struct StateMachineFixture : CoreTest::CoreFixture {
  // Initialised from the base fixture's scene, which exists by then because bases are constructed
  // before members. The machine is therefore in the scene before any user a test adds.
  GameStateMachine& machine = scene.CreateObject("Machine").AddComponent<GameStateMachine>();
  Strings log;

  // The object gets the same name as the label, which is why a removal of this user is logged as
  // "Remove: a" for label "a".
  HookRecorder& AddUser(const std::string& label) {
    auto& user = scene.CreateObject(label).AddComponent<HookRecorder>();
    user.log = &log;
    user.label = label;
    return user;
  }
};

// One sequence of pushes on an empty machine. The strings in pushes are keys of Make, accepted has
// one flag per push, and errors lists what is logged when the pushes are not made safely.
struct RuleCase {
  Strings pushes;
  std::vector<bool> accepted;
  Strings errors;
};

class Succession : public StateMachineFixture, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(Succession, AcceptsOrRefusesByLastStateOnly) {
  const RuleCase& c = GetParam();
  for (const bool safely : {false, true}) {
    SCOPED_TRACE(safely ? "safely" : "not safely");
    // A new machine for each mode, so the history of the first pass cannot influence the second.
    GameStateMachine& fresh = scene.CreateObject("fresh").AddComponent<GameStateMachine>();
    Engine::Log::Capture capture;
    std::vector<bool> accepted;
    for (const auto& name : c.pushes) {
      // Acceptance is read from the history: an accepted push adds exactly one entry and a refused
      // one leaves the size as it was.
      const std::size_t before = fresh.StatesForEditor().size();
      fresh.Push(Make(name), safely);
      accepted.push_back(fresh.StatesForEditor().size() == before + 1);
    }
    EXPECT_EQ(accepted, c.accepted);
    // The safe flag silences the error only; the same pushes are refused in both modes.
    EXPECT_EQ(capture.Errors(), safely ? Strings{} : c.errors);
  }
}

// A refused push does not become the last state. In the SceneLoading, Running, SceneLoading, C
// case the history stays at one entry, so all three later pushes are judged against SceneLoading
// and each error names it. Repeating a state is refused for Win, A and SceneLoading but accepted
// for C.
INSTANTIATE_TEST_SUITE_P(
    Rules, Succession,
    ::testing::Values(RuleCase{{"SceneLoading"}, {true}, {}}, RuleCase{{"Win"}, {true}, {}},
                      RuleCase{{"Win", "Win"}, {true, false}, {"WinState can't go after WinState"}},
                      RuleCase{{"C", "C"}, {true, true}, {}},
                      RuleCase{{"A", "A"}, {true, false}, {"CustomStateA can't go after CustomStateA"}},
                      RuleCase{{"Win", "Lose"}, {true, false}, {"LoseState can't go after WinState"}},
                      RuleCase{{"Lose", "Win"}, {true, false}, {"WinState can't go after LoseState"}},
                      RuleCase{{"SceneLoading", "Running", "SceneLoading", "C"},
                               {true, false, false, false},
                               {"RunningState can't go after SceneLoading", "SceneLoading can't go after SceneLoading",
                                "CustomStateC can't go after SceneLoading"}},
                      RuleCase{{"Running", "Pause", "Running"}, {true, true, true}, {}},
                      // Only the last state counts: win, running, lose is allowed.
                      RuleCase{{"Win", "Running", "Lose", "SceneLoading"}, {true, true, true, true}, {}}));

TEST_F(StateMachineFixture, HistoryCountsAndReusesInstances) {
  EXPECT_TRUE(machine.IsEmpty());
  EXPECT_EQ(machine.Last(), nullptr);
  auto first = std::make_shared<RunningState>();
  auto second = std::make_shared<RunningState>();
  machine.Push(first);
  machine.Push(std::make_shared<PauseState>());
  machine.Push(second);
  EXPECT_EQ(machine.Count<RunningState>(), 2);
  EXPECT_EQ(machine.GetLastOfType<RunningState>(), second);
  EXPECT_EQ(machine.GetLastOfType<WinState>(), nullptr);
  EXPECT_FALSE(machine.IsGameFinished());

  machine.Push<WinState>();
  auto win = machine.GetLastOfType<WinState>();
  machine.Push<RunningState>(); // reuses `second`
  EXPECT_EQ(machine.Last(), second.get());
  // Accepted because Running came in between. The stored WinState is pushed again, so Last() is
  // the same object as before, yet Count gives 2: it counts history entries, not distinct
  // instances.
  machine.Push<WinState>();
  EXPECT_EQ(machine.Last(), win.get());
  EXPECT_EQ(machine.Count<WinState>(), 2);
  EXPECT_TRUE(machine.WasWin());
  EXPECT_FALSE(machine.WasLose());
  EXPECT_TRUE(machine.IsGameFinished());
  EXPECT_EQ(machine.Last()->ToString(), "WinState");
}

TEST_F(StateMachineFixture, UsersSeeWinThenFinishInSubscriptionOrder) {
  AddUser("a");
  AddUser("b");
  machine.Push(Make("Running"));
  machine.Push(Make("Win"));
  // Each user gets Win and Finish back to back before the next user hears of the win; the hooks
  // are not sent in two rounds.
  EXPECT_EQ(log, (Strings{"a.Run", "b.Run", "a.Win", "a.Finish", "b.Win", "b.Finish"}));
  log.clear();
  machine.Push(Make("SceneLoading"));
  EXPECT_EQ(log, (Strings{"a.Postgame", "b.Postgame"}));

  GameStateMachine& other = scene.CreateObject("other").AddComponent<GameStateMachine>();
  // The facade keeps the first machine; a user bound to `other` is not needed here: drive `other` directly.
  log.clear();
  other.On<LoseState>([&] { log.push_back("direct.Lose"); });
  other.Push(Make("Lose"));
  // Had the push on the second machine reached the users of the first, "a.Lose" and "b.Lose" would
  // be here too.
  EXPECT_EQ(log, (Strings{"direct.Lose"}));
}

TEST_F(StateMachineFixture, LossCallsLoseThenFinish) {
  AddUser("a");
  machine.Push(Make("Lose"));
  machine.Push(Make("C"));
  machine.Push(Make("C"));
  EXPECT_EQ(log, (Strings{"a.Lose", "a.Finish", "a.C", "a.C"}));
}

// Subscriptions match the pushed state's own type, so one made for the base class hears nothing of
// derived states.
TEST_F(StateMachineFixture, BaseClassSubscriptionIsNeverCalled) {
  int calls = 0;
  machine.On<GameState>([&] { ++calls; });
  machine.Push(Make("Running"));
  machine.Push(Make("Win"));
  EXPECT_EQ(calls, 0);
}

TEST_F(StateMachineFixture, LateSubscriberIsNotCalledForThePast) {
  machine.Push(Make("Running"));
  int calls = 0;
  machine.On<RunningState>([&] { ++calls; });
  EXPECT_EQ(calls, 0);
}

// By default each callback's exception is swallowed on its own: the third subscriber still runs,
// the pusher sees nothing and no line is logged.
TEST_F(StateMachineFixture, DefaultModeDropsFailuresSilently) {
  Strings calls;
  machine.On<WinState>([&] { calls.push_back("first"); });
  machine.On<WinState>([] { throw std::runtime_error("boom"); });
  machine.On<WinState>([&] { calls.push_back("third"); });
  Engine::Log::Capture capture;
  EXPECT_NO_THROW(machine.Push(Make("Win")));
  EXPECT_EQ(calls, (Strings{"first", "third"}));
  EXPECT_TRUE(capture.Lines().empty());
}

// Here the exception ends the walk, so the third subscriber is skipped, but the pushed state stays
// in the history.
TEST_F(StateMachineFixture, OptimizedModeLetsFailureReachThePusher) {
  SetOptimized(true);
  Strings calls;
  machine.On<WinState>([&] { calls.push_back("first"); });
  machine.On<WinState>([] { throw std::runtime_error("boom"); });
  machine.On<WinState>([&] { calls.push_back("third"); });
  EXPECT_THROW(machine.Push(Make("Win")), std::runtime_error);
  EXPECT_EQ(calls, (Strings{"first"}));
  EXPECT_TRUE(machine.WasWin()); // recorded before the subscribers ran
}

TEST_F(StateMachineFixture, OptimizedModeRemovesEveryEntryOfADisabledObject) {
  SetOptimized(true);
  HookRecorder& a = AddUser("a");
  AddUser("b");
  int direct = 0;
  machine.On<WinState>([&] { ++direct; }, &a.GetGameObject());
  machine.On<WinState>([&] { ++direct; }); // no owner: never removed
  Engine::Log::Capture capture(true);
  a.SetEnabled(false);
  EXPECT_EQ(capture.Infos(), (Strings{"Remove: a"}));
  machine.Push(Make("Win"));
  EXPECT_EQ(log, (Strings{"b.Win", "b.Finish"}));
  // Two lambdas were registered and one call remains: the one owned by the object of "a" went with
  // the recorder's own entries.
  EXPECT_EQ(direct, 1);
}

TEST_F(StateMachineFixture, RemoveSubscriberActsOnlyInOptimizedMode) {
  HookRecorder& a = AddUser("a");
  {
    Engine::Log::Capture capture;
    machine.RemoveSubscriber(&a.GetGameObject());
    EXPECT_TRUE(capture.Lines().empty());
  }
  machine.Push(Make("Running"));
  // In the default mode the removal request was ignored, so the user still hears the push.
  EXPECT_EQ(log, (Strings{"a.Run"}));

  SetOptimized(true);
  Engine::Log::Capture capture;
  machine.RemoveSubscriber(nullptr);
  EXPECT_EQ(capture.Infos(), (Strings{"Remove: null"}));
  machine.Push(Make("Pause"));
  EXPECT_EQ(log, (Strings{"a.Run", "a.Pause"}));
}

// Disabling leaves the old subscription in place and enabling adds another, so a single push calls
// the hook twice.
TEST_F(StateMachineFixture, DefaultModeKeepsSubscriptionsOfDisabledAndReEnabledUsers) {
  HookRecorder& a = AddUser("a");
  a.SetEnabled(false);
  a.SetEnabled(true);
  machine.Push(Make("Running"));
  EXPECT_EQ(log, (Strings{"a.Run", "a.Run"}));
}

TEST_F(StateMachineFixture, CallbackSubscribingToTheSameStateRunsInTheSameWalk) {
  Strings calls;
  machine.On<RunningState>([&] {
    calls.push_back("outer");
    // Enough new entries to move the list's storage while this callback runs.
    for (int i = 0; i < 40; ++i) machine.On<RunningState>([&, i] { calls.push_back("added" + std::to_string(i)); });
  });
  machine.Push(Make("Running"));
  // One outer call plus 40 added ones. This is an ASSERT because front() and back() below need a
  // non-empty vector.
  ASSERT_EQ(calls.size(), 41u);
  EXPECT_EQ(calls.front(), "outer");
  EXPECT_EQ(calls.back(), "added39");
}

// The nested push runs all its own subscribers before returning. The second Running callback is
// then still called although the last state is already Win, so a callback cannot assume that
// Last() is the state it was called for.
TEST_F(StateMachineFixture, ReentrantPushCompletesBeforeTheOuterWalkGoesOn) {
  Strings calls;
  machine.On<RunningState>([&] {
    calls.push_back("running.1");
    machine.Push<WinState>();
    calls.push_back(std::string("last is ") + machine.Last()->ToString());
  });
  machine.On<RunningState>([&] { calls.push_back("running.2"); });
  machine.On<WinState>([&] { calls.push_back("win"); });
  machine.Push(Make("Running"));
  EXPECT_EQ(calls, (Strings{"running.1", "win", "last is WinState", "running.2"}));
  EXPECT_EQ(machine.StatesForEditor().size(), 2u);
}

// The parameter is the optimized flag, so both ways of walking the subscribers are covered.
class DestroyedSubscribers : public StateMachineFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(DestroyedSubscribers, AreSafeToInvoke) {
  SetOptimized(GetParam());
  HookRecorder& gone = AddUser("gone");
  AddUser("kept");
  Engine::GameObject& owner = scene.CreateObject("owner");
  int ownerCalls = 0;
  machine.On<RunningState>([&] { ++ownerCalls; }, &owner);
  // A component destroyed alone (its object lives on) and an owner object destroyed.
  Engine::Destroy(gone);
  Engine::Destroy(owner);
  runtime.Frame();
  machine.Push(Make("Running"));
  machine.Push(Make("Win"));
  EXPECT_EQ(log, (Strings{"kept.Run", "kept.Win", "kept.Finish"}));
  EXPECT_EQ(ownerCalls, 0);
}

INSTANTIATE_TEST_SUITE_P(BothModes, DestroyedSubscribers, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Optimized" : "Default"; });

struct StartCase {
  CommonGameState start;
  Strings expected;
};

// Derives from CoreFixture directly, since StateMachineFixture would already have created a
// machine before the test could batch its creation with the start state.
class StartStates : public CoreTest::CoreFixture, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartStates, FirstFramePushesTheStartStateAfterUsersSubscribed) {
  Strings log;
  // Inside the batch the start state, log and label are all set before the first frame; a recorder
  // without its log would miss the very hook being tested.
  scene.BeginBatch();
  auto& machine = scene.CreateObject("Machine").AddComponent<GameStateMachine>();
  machine.SetStartState(GetParam().start);
  auto& user = scene.CreateObject("user").AddComponent<HookRecorder>();
  user.log = &log;
  user.label = "u";
  scene.EndBatch(true);
  runtime.Frame();
  EXPECT_EQ(log, GetParam().expected);
}

// Starting in Menu reaches users as the pause hook, and None pushes nothing, so its expected log
// is empty.
INSTANTIATE_TEST_SUITE_P(Starts, StartStates,
                         ::testing::Values(StartCase{CommonGameState::Menu, {"u.Pause"}},
                                           StartCase{CommonGameState::Running, {"u.Run"}},
                                           StartCase{CommonGameState::None, {}}));

TEST_F(StateMachineFixture, TheLevelIsHeldInEveryStateButRunning) {
  EXPECT_FALSE(machine.IsHeld()) << "nothing pushed yet";
  // The order has to be a legal sequence: a refused push would leave the previous state last, and
  // the check would then measure that one. This is why Pause and A separate the Running entries.
  const std::pair<const char*, bool> table[] = {{"Pause", true},    {"Running", false}, {"A", true},
                                                {"Running", false}, {"Win", true},      {"SceneLoading", true}};
  for (const auto& [state, held] : table) {
    machine.Push(Make(state));
    EXPECT_EQ(machine.IsHeld(), held) << state;
  }
}

} // namespace
