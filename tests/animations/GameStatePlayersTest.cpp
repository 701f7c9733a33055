/*
 * Drives a game state machine through its states and checks which animations and clips start in
 * response. The players are filled in while their object is inactive and then enabled, after which
 * pushing a state on the machine is the only trigger the tests use. One player starts tween
 * animations, the other plays clips on an Animator, with a delay and a cross-fade between them.
 */
#include "AnimationTestSupport.h"

#include "animations/MovementAnimation.h"
#include "animations/PlayAnimationClipOnGameState.h"
#include "animations/PlayQAnimationOnGameState.h"

#include "core/GameStateMachine.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/data/ResourceStore.h"

using namespace Quarn::Animations;
using Quarn::Core::GameStateMachine;

namespace {

class GameStatePlayersTest : public AnimationTest::AnimationFixture {
protected:
  // The base class is built before this member, so `scene` is ready when the initializer uses it.
  GameStateMachine& machine = scene.CreateObject("Machine").AddComponent<GameStateMachine>();

  // A fatal assertion cannot be used in a function that returns a value, so a failed load is
  // recorded and the reference comes back with its path and a null clip.
  Engine::AssetRef<Engine::AnimationClip> Clip(const std::string& name) {
    const std::string path = "animations/" + name + ".json";
    auto loaded = Engine::ResourceStore::Of(runtime).Load<Engine::AnimationClip>(path);
    EXPECT_TRUE(loaded.Ok()) << loaded.Error();
    return {path, loaded.Ok() ? loaded.Value() : nullptr};
  }
  MovementAnimation& Mover(const std::string& name) {
    Engine::GameObject& object = scene.CreateObject(name);
    object.SetActive(false);
    auto& move = object.AddComponent<MovementAnimation>();
    move._playMode = AnimationPlayMode::PlayByScript;
    move._endPoint = {1, 0, 0};
    object.SetActive(true);
    return move;
  }
};

TEST_F(GameStatePlayersTest, AnimationsPlayOnTheirOwnStates) {
  MovementAnimation& running = Mover("Running");
  MovementAnimation& won = Mover("Won");
  MovementAnimation& lost = Mover("Lost");
  MovementAnimation& finished = Mover("Finished");
  Engine::GameObject& object = scene.CreateObject("Player");
  object.SetActive(false);
  auto& player = object.AddComponent<PlayQAnimationOnGameState>();
  player._onRunning = {Engine::Ref<QAnimation>(running)};
  player._onWin = {Engine::Ref<QAnimation>(won)};
  player._onLose = {Engine::Ref<QAnimation>(lost)};
  player._onGameFinish = {Engine::Ref<QAnimation>(finished)};
  object.SetActive(true);

  machine.Push<Quarn::Core::RunningState>();
  EXPECT_TRUE(running.IsPlaying());
  EXPECT_FALSE(won.IsPlaying());
  EXPECT_FALSE(finished.IsPlaying());
  // One push sets off two lists: a win also counts as the game's finish, so _onWin and
  // _onGameFinish both play, while _onLose stays still.
  machine.Push<Quarn::Core::WinState>();
  EXPECT_TRUE(won.IsPlaying());
  EXPECT_TRUE(finished.IsPlaying());
  EXPECT_FALSE(lost.IsPlaying());
}

TEST_F(GameStatePlayersTest, ClipPlayerStartsOnItsStartClipThenCrossFadesAfterItsDelay) {
  Engine::GameObject& figure = scene.CreateObject("Figure");
  figure.SetActive(false);
  auto& animator = figure.AddComponent<Engine::Animator>();
  auto& player = figure.AddComponent<PlayAnimationClipOnGameState>();
  player._onStart = {Clip("Idle")};
  player._onWin = {Clip("Dance1")};
  player._delay = 0.5f;
  player._blend = 0.3f;
  figure.SetActive(true);

  RunFor(0.6);
  EXPECT_EQ(animator.CurrentClipName(), "Idle");
  machine.Push<Quarn::Core::RunningState>(); // _onRunning is empty: nothing changes
  machine.Push<Quarn::Core::WinState>();
  // Times after the win: at 0.3 s the 0.5 s delay still holds Idle. At 0.6 s the cross-fade, which
  // runs from 0.5 to 0.8 s, is under way. At 1.0 s it is over.
  RunFor(0.3);
  EXPECT_EQ(animator.CurrentClipName(), "Idle") << "still waiting out the delay";
  RunFor(0.3);
  EXPECT_EQ(animator.CurrentClipName(), "Dance1");
  EXPECT_TRUE(animator.IsInTransition());
  RunFor(0.4);
  EXPECT_FALSE(animator.IsInTransition());
}

TEST_F(GameStatePlayersTest, ClipPlayerWithoutAnimatorDoesNothing) {
  // A figure next to it has an Animator: the player must not reach for that one either.
  Engine::GameObject& neighbour = scene.CreateObject("Neighbour");
  auto& other = neighbour.AddComponent<Engine::Animator>();
  Engine::GameObject& object = scene.CreateObject("NoAnimator");
  Engine::GameObject& child = scene.CreateObject("Child", &object.GetTransform());
  auto& below = child.AddComponent<Engine::Animator>();
  object.SetActive(false);
  auto& player = object.AddComponent<PlayAnimationClipOnGameState>();
  player._onStart = {Clip("Idle")};
  player._onRunning = {Clip("RunForward")};
  player._onWin = {Clip("Dance1")};
  player._onGameFinish = {Clip("Dance1")};
  player._blend = 0;
  object.SetActive(true);

  // Capturing starts after the setup, so the empty log speaks for the frames and the state changes
  // alone. A player without an Animator has to stay quiet as well as idle.
  Engine::Log::Capture capture;
  RunFor(0.2);
  machine.Push<Quarn::Core::RunningState>();
  machine.Push<Quarn::Core::WinState>();
  RunFor(0.2);
  EXPECT_TRUE(capture.Lines().empty()) << capture.Lines().front().text;
  EXPECT_EQ(object.GetComponent<Engine::Animator>(), nullptr) << "none added";
  EXPECT_EQ(other.CurrentClipName(), "");
  EXPECT_EQ(below.CurrentClipName(), "") << "only the Animator on its own object counts";
}

} // namespace
