// The gameplay scene as the game loads it, one level at a time (the level chosen through the save,
// as a replay of an unfinished level): the HUD shows what the level uses and keeps its top row out
// from under a notch, and the squad held against the ground's edge stays on the ground.

#include "core/CommonGameplayFacade.h"
#include "core/CoreSettings.h"
#include "core/GameState.h"
#include "core/GameStateMachine.h"
#include "demos/DemoTypes.h"
#include "game/GameTypes.h"
#include "squad/SquadMember.h"
#include "support/InstalledSave.h"

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Platform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Level places in GameplaySettings.levels (0-based).
constexpr int kHelicopter = 0, kOpenWaves = 1, kRooms = 2;

class GameScene : public ::testing::Test {
protected:
  void TearDown() override { Engine::UiScreen::ResetSafeArea(); }

  // Opens the gameplay scene on the level at `index`, with `passed` levels won before, and runs
  // its first frame. A non-empty `input` is a scripted input file's text.
  void Open(int index, int passed = 0, const std::string& input = "") {
    RegisterGameTypes();
    RegisterDemoTypes();
    auto& values = save->KeyValues();
    ASSERT_TRUE(values.Save("LastShuffledIndexLevels", static_cast<std::int32_t>(index)).Ok());
    ASSERT_TRUE(values.Save("IsLastLevelWinLevels", false).Ok());
    ASSERT_TRUE(values.Save("PassedLevels", static_cast<std::int32_t>(passed)).Ok());
    runtime = std::make_unique<Engine::Runtime>(Engine::RuntimeSettings{CROPFIRE_DATA_DIR});
    ASSERT_TRUE(Engine::Platform::Install(*runtime, Engine::PlatformOptions{true}).Ok());
    if (!input.empty()) {
      auto script = Engine::ScriptedInput::Parse(input, "test input");
      ASSERT_TRUE(script.Ok()) << script.Error();
      Engine::InputSystem::Install(*runtime).SetSource(
          std::make_unique<Engine::ScriptedInput>(std::move(script.Value())));
    }
    auto loaded = runtime->LoadSceneNow("game");
    ASSERT_TRUE(loaded.Ok()) << loaded.Error();
    runtime->Frame();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) runtime->Frame();
  }
  Engine::Scene& Scene() { return runtime->ActiveScene(); }
  Engine::GameObject* Hud(const std::string& name) { return Scene().FindObject(name); }
  bool Shown(const std::string& name) {
    Engine::GameObject* object = Hud(name);
    return object && object->ActiveInHierarchy();
  }
  // The top edge of a HUD piece on screen after a layout (pixels from the bottom).
  float Top(const std::string& name) {
    Scene().Service<Engine::UiSystem>().Layout();
    Engine::GameObject* object = Hud(name);
    if (!object) return -1;
    const auto* rect = object->GetComponent<Engine::RectTransform>();
    return rect ? rect->ScreenRect().Max().y : -1;
  }

  TestSupport::InstalledSave save{"cropfire-game-scene"};
  std::unique_ptr<Engine::Runtime> runtime;
};

const std::vector<std::string> kTopPieces{"Kills", "Enemies Left", "Crate Counter",
                                          "Money", "Storage Bar",  "Level Number"};

TEST_F(GameScene, UnderANotchTheTopPiecesMoveDownByTheSafeZoneOffset) {
  Open(kHelicopter);
  std::vector<float> plain;
  for (const std::string& name : kTopPieces) plain.push_back(Top(name));
  const Engine::UiRect screen{{0, 0}, glm::vec2(Engine::UiScreen::Size())};

  runtime.reset();
  Engine::UiScreen::SetSafeInsets(80, 0);
  Open(kHelicopter);
  const Quarn::Core::CoreSettings* settings = Quarn::Core::CommonGameplayFacade::_coreData();
  ASSERT_NE(settings, nullptr);
  ASSERT_LT(settings->safeZoneOffset, 0) << "the shipped offset moves down";
  // The canvas scales its 1080 x 1920 units to the screen.
  const float pixelsPerUnit = screen.size.y / 1920.0f;
  for (std::size_t i = 0; i < kTopPieces.size(); ++i) {
    ASSERT_GT(plain[i], 0) << kTopPieces[i] << " is on the HUD";
    EXPECT_FLOAT_EQ(Top(kTopPieces[i]), plain[i] + settings->safeZoneOffset * pixelsPerUnit) << kTopPieces[i];
    EXPECT_LE(Top(kTopPieces[i]), screen.size.y - 80) << kTopPieces[i] << " sits under the notch";
  }
}

struct LevelHud {
  int index;
  const char* level;
  bool roomBar;
};

class GameSceneHud : public GameScene, public ::testing::WithParamInterface<LevelHud> {};

TEST_P(GameSceneHud, ShowsTheRoomBarOnlyInARoomLevelAndTheCountersOfItsEnemies) {
  Open(GetParam().index);
  EXPECT_EQ(Shown("Room Bar"), GetParam().roomBar);
  for (const char* name : {"Kills", "Enemies Left", "Crate Counter", "Level Number"})
    EXPECT_TRUE(Shown(name)) << name << ": every shipped level has enemies and crates";
}

INSTANTIATE_TEST_SUITE_P(Levels, GameSceneHud,
                         ::testing::Values(LevelHud{kHelicopter, "helicopter", false},
                                           LevelHud{kOpenWaves, "open_waves", false}, LevelHud{kRooms, "rooms", true}),
                         [](const auto& info) { return std::string(info.param.level); });

TEST_F(GameScene, TheLevelNumberIsThePassedLevelsPlusOne) {
  Open(kOpenWaves, 4);
  Engine::GameObject* text = Hud("Level Text");
  ASSERT_NE(text, nullptr);
  const auto* label = text->GetComponent<Engine::UiText>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->Text(), "LEVEL 5");
}

} // namespace

namespace {

// The squad held east (then north-east, into the corner) from the start for 14 s, on levels
// whose ground ends within reach: every member is still on the ground, inside its edge.
struct GroundEdge {
  int index;
  const char* level;
  const char* stick;
  float halfX, centreZ, halfZ; // the ground's top, from the level file
};

class SquadAtTheEdge : public GameScene, public ::testing::WithParamInterface<GroundEdge> {};

TEST_P(SquadAtTheEdge, StaysOnTheGroundWithTheJoystickHeldOutwards) {
  const GroundEdge& c = GetParam();
  Open(c.index, 0, std::string("0.2s pointer down 540 100\n0.3s pointer up 540 100\n0.5s joystick ") + c.stick + "\n");
  Frames(14 * 60);
  const auto members = Scene().FindAll<SquadMember>();
  ASSERT_FALSE(members.empty());
  float farthest = 0;
  for (SquadMember* member : members) {
    const glm::vec3 at = member->GetTransform().Position();
    farthest = std::max(farthest, std::abs(at.x));
    EXPECT_LE(std::abs(at.x), c.halfX) << member->GetGameObject().Name() << " left the ground at x " << at.x;
    EXPECT_LE(std::abs(at.z - c.centreZ), c.halfZ) << member->GetGameObject().Name() << " at z " << at.z;
    EXPECT_GT(at.y, -0.5f) << member->GetGameObject().Name() << " fell off";
  }
  EXPECT_GT(farthest, c.halfX - 4) << "the squad reached the edge";
}

INSTANTIATE_TEST_SUITE_P(Levels, SquadAtTheEdge,
                         ::testing::Values(GroundEdge{kHelicopter, "helicopter", "1 0", 20, 0, 35}),
                         [](const auto& info) { return std::string(info.param.level); });

} // namespace
