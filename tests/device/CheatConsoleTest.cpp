// The cheats of a running level, driven as a developer drives them: keys from a scripted input
// file (space wins, R reloads) and the debug console's buttons with the amounts edited in the
// console's option container. The state machine's refusals are what a second win, or a win after
// a loss, leaves in the log.

#include "device/CheatConsole.h"
#include "device/DebugOptions.h"

#include "core/CommonGameplayFacade.h"
#include "core/GameStateMachine.h"
#include "game/GameTypes.h"
#include "persistence/GameProgressionDatabase.h"
#include "persistence/SaveStores.h"
#include "support/InstalledSave.h"

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/DebugConsole.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Runtime.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>

using namespace Quarn;
namespace Facade = Quarn::Core::CommonGameplayFacade;
using Quarn::Common::CheatConsole;

namespace {

// One level scene, "level", built from code: a running state machine, the progress and the cheats.
class LevelScene : public Engine::SceneLoader {
public:
  Engine::Result<std::vector<std::string>> SceneNames() override { return std::vector<std::string>{"level"}; }
  Engine::Result<void> Build(Engine::Scene& scene, const std::string& name) override {
    // Counting per name lets a test tell a reload from none. A missing entry starts at zero, so
    // the first Load makes it 1 and each further reload adds one.
    ++builds[name];
    scene.CreateObject("StateMachine")
        .AddComponent<Core::GameStateMachine>()
        .SetStartState(Core::CommonGameState::Running);
    scene.CreateObject("Progress").AddComponent<Databases::GameProgressionDatabase>();
    scene.CreateObject("Cheats").AddComponent<CheatConsole>();
    return {};
  }
  std::map<std::string, int> builds;
};

// Member order matters here: the save is declared before the runtime, so it is in place before the
// runtime exists and is torn down after it. The runtime owns the scene loader, and the raw pointer
// in scenes only borrows it to read the build counts.
class Cheats : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_NE(save.Database(), nullptr);
    RegisterGameTypes();
    ASSERT_TRUE(Engine::Platform::Install(runtime, Engine::PlatformOptions{true}).Ok());
    auto owned = std::make_unique<LevelScene>();
    // The pointer has to be taken before the move below, which leaves owned empty.
    scenes = owned.get();
    runtime.SetSceneLoader(std::move(owned));
  }

  // Replaces the input source with a parsed script, where a line such as "2f key down Space" names
  // the frame, then the event. A failed ASSERT here ends only this helper, not the test that
  // called it. The tests call it before Load, so the script's frame numbers match the frames they
  // count.
  void Script(const std::string& text) {
    auto script = Engine::ScriptedInput::Parse(text);
    ASSERT_TRUE(script.Ok()) << script.Error();
    Engine::InputSystem::Install(runtime).SetSource(std::make_unique<Engine::ScriptedInput>(std::move(script.Value())));
  }
  void Load() {
    auto loaded = runtime.LoadSceneNow("level");
    ASSERT_TRUE(loaded.Ok()) << loaded.Error();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) runtime.Frame();
  }
  // Gives an empty string while there is no machine, or while the machine has not entered a state,
  // so a comparison fails instead of dereferencing null.
  std::string Last() {
    const Core::GameStateMachine* machine = Facade::_stateMachine();
    return machine && machine->Last() ? machine->Last()->ToString() : "";
  }
  Engine::DebugConsole& Console() { return *runtime.FindSystem<Engine::DebugConsole>(); }
  // The container is named after the object and the component's class, so renaming the "Cheats"
  // object in Build breaks the console lookups.
  std::string OptionsName() { return "Cheats: CheatConsole"; }

  TestSupport::InstalledSave save;
  Engine::Runtime runtime{Engine::RuntimeSettings{CROPFIRE_DATA_DIR}};
  LevelScene* scenes = nullptr;
};

TEST_F(Cheats, SpaceInARunningLevelWinsOnceAndAgainLogsTheRefusal) {
  // The key is released between the presses so that the second one is a fresh key down. The first
  // four frames cover the press at 2, the next four the press at 5.
  Script("2f key down Space\n3f key up Space\n5f key down Space\n6f key up Space\n");
  Load();
  Engine::Log::Capture log;
  Frames(4);
  EXPECT_EQ(Last(), "WinState");
  EXPECT_FALSE(log.Contains("can't go after")) << "the first space is a win";
  Frames(4);
  // The capture has run since before the first press, so a list of exactly one error also shows
  // that the accepted win logged none.
  EXPECT_EQ(log.Errors(), std::vector<std::string>{"WinState can't go after WinState"});
  EXPECT_EQ(Last(), "WinState");
}

TEST_F(Cheats, SpaceAfterALossLogsTheRefusedWin) {
  Script("3f key down Space\n4f key up Space\n");
  Load();
  Frames(1);
  // Pressed after frame 1, so the level is already lost when the scripted space arrives at frame
  // 3.
  ASSERT_TRUE(Console().PressButton(CheatConsole::LoseButton));
  ASSERT_EQ(Last(), "LoseState");
  // Started after the loss, so that only what the refused win logs is in the list.
  Engine::Log::Capture log;
  Frames(4);
  EXPECT_EQ(log.Errors(), std::vector<std::string>{"WinState can't go after LoseState"});
  EXPECT_EQ(Last(), "LoseState");
}

TEST_F(Cheats, RReloadsTheCurrentSceneAndSpaceAndRInOneFrameWinFirst) {
  // R alone comes at frame 2, within the first four frames. Space and R come together at frame 6,
  // within the three frames run after the subscription.
  Script("2f key down R\n3f key up R\n6f key down Space\n6f key down R\n");
  Load();
  ASSERT_EQ(scenes->builds["level"], 1);
  Frames(4);
  EXPECT_EQ(scenes->builds["level"], 2) << "R reloads the scene through the scene loader";
  EXPECT_EQ(Last(), "RunningState") << "the reloaded level runs again";
  std::vector<std::string> entered;
  // Subscribed on the reloaded scene's machine: it sees the win before the reload replaces it.
  Facade::_stateMachine()->On<Core::WinState>([&] { entered.push_back("win"); });
  Frames(3);
  EXPECT_EQ(entered, std::vector<std::string>{"win"});
  // One build from Load and one for each of the two presses of R: 1 + 2 = 3.
  EXPECT_EQ(scenes->builds["level"], 3);
}

TEST_F(Cheats, MoneyAndPassedLevelsEditedInTheConsoleAreSetByItsButtons) {
  Load();
  Frames(1);
  Engine::DebugConsole& console = Console();
  ASSERT_TRUE(console.HasOptions(OptionsName()));
  // The fraction is deliberate: the field accepts 1250.4, and the button must save the whole
  // amount 1250.
  ASSERT_TRUE(console.EditOption(OptionsName(), "_money", 1250.4).Ok());
  ASSERT_TRUE(console.EditOption(OptionsName(), "_levelsPassed", 7).Ok());
  Databases::GameProgressionDatabase* db = Facade::_db();
  ASSERT_NE(db, nullptr);
  // Read before any button is pressed, so that the money button can be shown to leave the passed
  // levels as they were.
  const auto passed = db->PassedLevels.Value();
  EXPECT_NE(db->Money.Value(), 1250) << "editing the field alone changes nothing saved";
  EXPECT_NE(passed, 7) << "editing the field alone changes nothing saved";
  // Each button sets its own value, whole, and leaves the other one alone.
  ASSERT_TRUE(console.PressButton(CheatConsole::SetMoneyButton));
  EXPECT_EQ(db->Money.Value(), 1250);
  EXPECT_EQ(db->PassedLevels.Value(), passed);
  ASSERT_TRUE(console.PressButton(CheatConsole::SetLevelsButton));
  EXPECT_EQ(db->Money.Value(), 1250);
  EXPECT_EQ(db->PassedLevels.Value(), 7);
  // An amount the field rejects is one line naming the container and the field, and changes nothing.
  auto bad = console.EditOption(OptionsName(), "_money", -5);
  ASSERT_FALSE(bad.Ok());
  EXPECT_EQ(bad.Error(), "debug console: Cheats: CheatConsole: /_money: expected an amount from 0 to 9e18, found -5");
  // The field still holds 1250.4 after the rejected -5, so pressing the button again saves 1250
  // once more.
  ASSERT_TRUE(console.PressButton(CheatConsole::SetMoneyButton));
  EXPECT_EQ(db->Money.Value(), 1250) << "the field kept the amount before the rejected one";
}

TEST_F(Cheats, TheButtonsLeaveTheConsoleWithTheCheatsAndDebugOptionsJoinAfterTheFirstScene) {
  Engine::DebugConsole& console = Console();
  // Installing the platform in SetUp is not enough to register these options, so this check must
  // stay ahead of Load.
  EXPECT_FALSE(console.HasOptions(Common::DebugOptions::ConsoleName)) << "registered once a scene has loaded";
  Load();
  Frames(1);
  EXPECT_TRUE(console.HasOptions(Common::DebugOptions::ConsoleName));
  std::vector<std::string> changed;
  const Engine::Subscription heard = Common::DebugOptions::Current().PropertyChanged.Subscribe(
      [&](Common::DebugOptions&, const std::string& name) { changed.push_back(name); });
  console.NotifyEdited(Common::DebugOptions::ConsoleName, "anOption");
  // The handler writes to a local vector by reference, so it must be gone before the test returns.
  Common::DebugOptions::Current().PropertyChanged.Unsubscribe(heard);
  EXPECT_EQ(changed, std::vector<std::string>{"anOption"});

  EXPECT_EQ(console.Buttons().size(), 5u);
  Engine::Scene& level = runtime.ActiveScene();
  Engine::GameObject* cheats = level.FindObject("Cheats");
  ASSERT_NE(cheats, nullptr);
  level.Destroy(*cheats);
  // Destroy is followed by a frame before the console is checked, so the component has left the
  // scene and taken its buttons and options along.
  Frames(1);
  EXPECT_TRUE(console.Buttons().empty());
  EXPECT_FALSE(console.PressButton(CheatConsole::WinButton));
  EXPECT_FALSE(console.HasOptions(OptionsName()));
}

// A player's build: without developer tools the keys win and reload nothing and no cheat reaches
// the console, while backquote still opens the console itself.
TEST_F(Cheats, WithoutDeveloperToolsTheKeysAndButtonsDoNothing) {
  // The switch is static and would carry over into later tests. The old value is read when restore
  // is constructed, before the switch is turned off, and the destructor puts it back even if an
  // ASSERT leaves the test early.
  struct Restore {
    bool was = Engine::DebugConsole::DeveloperToolsEnabled();
    ~Restore() { Engine::DebugConsole::SetDeveloperToolsEnabled(was); }
  } restore;
  // Turned off before Load, so the level and its cheats are built with the tools already disabled.
  Engine::DebugConsole::SetDeveloperToolsEnabled(false);
  Script("2f key down Space\n3f key up Space\n4f key down R\n5f key up R\n7f key down Grave\n8f key up Grave\n");
  Load();
  // Ten frames reach past the last scripted event at frame 8, so each key has had its turn before
  // the checks.
  Frames(10);
  EXPECT_EQ(Last(), "RunningState") << "space wins nothing";
  EXPECT_EQ(scenes->builds["level"], 1) << "R reloads nothing";
  EXPECT_TRUE(Console().Buttons().empty());
  EXPECT_FALSE(Console().PressButton(CheatConsole::WinButton));
  EXPECT_FALSE(Console().HasOptions(OptionsName()));
  EXPECT_TRUE(Console().IsOpen()) << "the console itself still opens with backquote";
}

// Backquote opens the console through its entry check, as the console's button does.
TEST_F(Cheats, BackquoteAsksTheConsolesEntryCheck) {
  // Both locals are captured by reference, so changing allow halfway through alters the answer to
  // the next press. The presses fall at frames 2, 5 and 8, one in each run of frames below:
  // refused, opened, closed.
  bool allow = false;
  int asked = 0;
  Console().SetEntryCheck([&] {
    ++asked;
    return allow;
  });
  Script(
      "2f key down Grave\n3f key up Grave\n5f key down Grave\n6f key up Grave\n8f key down Grave\n9f key up Grave\n");
  Load();
  Frames(4);
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(Console().IsOpen()) << "the check said no";
  allow = true;
  Frames(3);
  EXPECT_TRUE(Console().IsOpen());
  Frames(3);
  EXPECT_FALSE(Console().IsOpen()) << "an open console closes without asking";
  // Three presses but two questions: the refused opening and the allowed one. The closing press
  // adds none.
  EXPECT_EQ(asked, 2);
}

} // namespace
