// The squad scene as a level loads it: the state machine of the scene file is the one every
// state user of the scene finds while the scene wakes (no second machine made at run time), and it
// starts the level running.

#include "core/GameState.h"
#include "core/GameStateMachine.h"
#include "demos/DemoTypes.h"
#include "game/GameTypes.h"

#include "engine/platform/Platform.h"
#include "engine/scene/Runtime.h"

#include <gtest/gtest.h>

namespace {

TEST(SquadSceneLoad, TheSceneFilesStateMachineIsTheOneItsUsersFollow) {
  RegisterGameTypes();
  RegisterDemoTypes();
  Engine::Runtime runtime{Engine::RuntimeSettings{CROPFIRE_DATA_DIR}};
  ASSERT_TRUE(Engine::Platform::Install(runtime, Engine::PlatformOptions{true}).Ok());
  auto loaded = runtime.LoadSceneNow("squad");
  ASSERT_TRUE(loaded.Ok()) << loaded.Error();

  const auto machines = runtime.ActiveScene().FindAll<Quarn::Core::GameStateMachine>();
  ASSERT_EQ(machines.size(), 1u) << "a second machine was made at run time";
  EXPECT_EQ(machines[0]->GetGameObject().Name(), "Game state machine");
  runtime.Frame();
  ASSERT_NE(machines[0]->Last(), nullptr);
  EXPECT_TRUE(machines[0]->Last()->Is<Quarn::Core::RunningState>());
}

} // namespace
