/*
 * Runs the service lookups, the settings records and the kill counter against real runtimes, with
 * no game scene loaded. Most tests start from an empty scene on the shipped data and place the
 * objects they need; the settings file test builds its own small data folder instead. Lookups go
 * through the facade or through the lazy finder under it, and results are compared by address, so
 * a second instance can't pass for the first. Captured log output is part of what is checked, so
 * where a capture opens decides which messages count.
 */
#include "CoreTestSupport.h"

#include "core/CommonGameplayFacade.h"
#include "core/GameplaySettings.h"
#include "core/HapticSettings.h"
#include "core/LazySugar.h"
#include "core/UISettings.h"

#include "engine/core/Log.h"
#include "engine/data/JsonFields.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Layers.h"
#include "game/GameTypes.h"
#include "support/TempDir.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Quarn::Core;
using Strings = std::vector<std::string>;

namespace {

using Facade = CoreTest::CoreFixture;

// Objects already marked for destruction are left out, so the count is of those that will outlive
// the current frame.
std::size_t ObjectsNamed(Engine::Scene& scene, const std::string& name) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < scene.ObjectCount(); ++i)
    if (scene.ObjectAt(i).Name() == name && !scene.ObjectAt(i).IsDestroyPending()) ++count;
  return count;
}

TEST_F(Facade, LazyLookupCreatesOnceWhenMissing) {
  Engine::Log::Capture capture;
  // The scene is empty, so this first call has to create the state machine. The facade call and
  // the direct finder call further down must both return that same object, and the name count of 1
  // shows that neither added another.
  GameStateMachine* first = CommonGameplayFacade::_stateMachine();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetGameObject().Name(), "GameStateMachine [created at runtime]");
  EXPECT_EQ(first->StartState(), CommonGameState::None);
  EXPECT_EQ(CommonGameplayFacade::_stateMachine(), first);
  EXPECT_EQ(LazySugar::FindLazy<GameStateMachine>(), first);
  EXPECT_EQ(ObjectsNamed(scene, "GameStateMachine [created at runtime]"), 1u);
  EXPECT_TRUE(capture.Errors().empty());
}

TEST_F(Facade, DuplicateServicesAreReportedAndTheFirstIsUsed) {
  auto& first = scene.CreateObject("one").AddComponent<GameStateMachine>();
  scene.CreateObject("two").AddComponent<GameStateMachine>();
  // Opened after both objects exist, so the list holds only what the lookup itself reports.
  Engine::Log::Capture capture;
  EXPECT_EQ(LazySugar::FindLazy<GameStateMachine>(), &first);
  // Compares the whole list, so a second report from the same lookup would fail too.
  EXPECT_EQ(capture.Errors(), (Strings{LazySugar::DuplicatesError}));
  // Spells the text out, because the check above compares the constant with itself and would pass
  // whatever its wording.
  EXPECT_EQ(capture.Errors().front(),
            "There are more than 1 LazyCreating objects! Please, find the duplicates and remove them.");
}

TEST_F(Facade, LazyCreationOffGivesNothing) {
  // Replaces the core settings for this runtime, so it has to come before the first lookup.
  Settings().lazyRuntimeCreationEnabled = false;
  EXPECT_EQ(CommonGameplayFacade::_stateMachine(), nullptr);
  // A null result is not enough: no empty holder object may be left in the scene either.
  EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(Facade, ReplacedServiceIsFoundAfterTheOldOneIsGone) {
  auto& old = scene.CreateObject("old").AddComponent<GameStateMachine>();
  // Looks the old one up first, so that the facade has had the chance to remember it. Without this
  // call the test would cover only a first search, not the switch to a new object.
  EXPECT_EQ(CommonGameplayFacade::_stateMachine(), &old);
  Engine::Destroy(old.GetGameObject());
  auto& replacement = scene.CreateObject("new").AddComponent<GameStateMachine>();
  // Destroy is pending: the facade already looks past the old one.
  EXPECT_EQ(CommonGameplayFacade::_stateMachine(), &replacement);
  // The frame carries out the pending destruction; the answer must be the same once the old object
  // is really gone.
  runtime.Frame();
  EXPECT_EQ(CommonGameplayFacade::_stateMachine(), &replacement);
}

TEST_F(Facade, PlayerIsSearchedAndNothingIsNotRemembered) {
  // Asked before a player exists. If this null were kept as the answer, the next lookup would miss
  // the player added in between.
  EXPECT_EQ(CommonGameplayFacade::_player(), nullptr);
  auto& player = scene.CreateObject("squad").AddComponent<Player>();
  EXPECT_EQ(CommonGameplayFacade::_player(), &player);
  EXPECT_EQ(scene.ObjectCount(), 1u); // a scene search never creates
}

// The shipped files hold exactly the defaults of the records: written back, they equal a fresh record.
// (Not the haptic settings: their defaults are zero and the shipped file tunes them; the device
// tests check the shipped values.)
template <typename T> void ExpectFileHoldsDefaults(const Strings& tunedInData = {}) {
  const T* loaded = Engine::SingletonData<T>::Instance();
  ASSERT_NE(loaded, nullptr) << T::kDataName;
  T fresh;
  // The shared instance comes back const, so the fields are visited on a copy and the instance
  // stays untouched.
  T copy = *loaded;
  // Both start as objects rather than null, since erasing a key from a null JSON value throws.
  nlohmann::json expected = nlohmann::json::object();
  nlohmann::json actual = nlohmann::json::object();
  Engine::JsonWriter writeFresh(expected);
  fresh.VisitFields(writeFresh);
  Engine::JsonWriter writeLoaded(actual);
  copy.VisitFields(writeLoaded);
  // Tuned keys are dropped from both sides, so their values are not compared here, while a
  // difference in any other field still fails. Erasing an absent key does nothing.
  for (const std::string& key : tunedInData) {
    expected.erase(key);
    actual.erase(key);
  }
  EXPECT_EQ(actual, expected) << T::kDataName;
}

TEST_F(Facade, ShippedSettingsHoldTheDefaults) {
  // The gameplay settings name projectile templates, whose classes and layers must be known.
  RegisterGameTypes();
  ASSERT_TRUE(Engine::Platform::Install(runtime).Ok());
  Engine::Log::Capture capture;
  // The bunch of coins a reward claim flies is tuned in the file.
  ExpectFileHoldsDefaults<CoreSettings>({"defaultBunchData"});
  // The game's levels and member unlock chain, the store's projectile kinds, the crates' layer, the fight (rewards,
  // pick-ups, weapon effects and sounds, enemy reach, corpses), the open levels' waves and enemy scaling, the sound
  // of a taken offer, and the squad's camera zoom range, level-up effect and punches are tuned in the file.
  ExpectFileHoldsDefaults<GameplaySettings>({"allProjectiles",
                                             "groundMaterials",
                                             "ContainerLayer",
                                             "EnemiesToKillForCoin",
                                             "ParticlesOnReward",
                                             "RewardTemplate",
                                             "bulletMuzzleFlash",
                                             "fieldSpeedMultiplier",
                                             "EnemyLayer",
                                             "GroundLayer",
                                             "Pickable",
                                             "timeBeforePickableActivate",
                                             "pickUpFlyForce",
                                             "pistolShotClip",
                                             "machineGunShotClip",
                                             "rifleShotClip",
                                             "explosionClip",
                                             "pickUpClip",
                                             "laserClip",
                                             "minSoundDelay",
                                             "findRange",
                                             "laserMuzzleVFX",
                                             "explosionVFX",
                                             "grayDeathColor",
                                             "grayDeathDuration",
                                             "grayCorpseLifetime",
                                             "firstWave",
                                             "allWaves",
                                             "baseSpeedMultiplier",
                                             "spawnClip",
                                             "levels",
                                             "firstUnlockable",
                                             "unlockables",
                                             "upgradePercentPerLevel",
                                             "cameraZoomRange",
                                             "levelUpVFX",
                                             "punchScale",
                                             "punchDuration",
                                             "punchDelay"});
  ExpectFileHoldsDefaults<UISettings>();
  // The message is built only when the expectation fails, so front() is never called on an empty
  // list.
  EXPECT_TRUE(capture.Errors().empty()) << capture.Errors().front();

  // The comparison above shows only that file and record agree, and would still pass if both
  // changed together. These literals pin the values themselves.
  const CoreSettings& core = *CommonGameplayFacade::_coreData();
  EXPECT_EQ(core.safeZoneOffset, -90);
  EXPECT_TRUE(core.lazyRuntimeCreationEnabled);
  EXPECT_FALSE(core.stateMachineOptimizedMode);
  EXPECT_EQ(core.production.version, 1);
  EXPECT_EQ(core.tools.separatorName, std::string(20, '-'));
  EXPECT_EQ(core.tools.palettePosition, glm::vec2(1200, 25));
  EXPECT_FALSE(core.tools.IsImporterOn());
  // Stops the test here on a wrong size, because the next line indexes the first chunk.
  ASSERT_EQ(core.winReward._chunks.size(), 1u);
  EXPECT_EQ(core.winReward._chunks[0].rewardIncrease, 50);
  EXPECT_EQ(core.winReward._startOffset, 50.0f);
  const GameplaySettings& game = *CommonGameplayFacade::_gameData();
  EXPECT_EQ(game.playerSpeedChangeLerp, 5.0f);
  EXPECT_EQ(game.enemyDespawnDistance, 14.0f);
  EXPECT_EQ(game.boostInitialPricee, 150.0f);
  EXPECT_EQ(game.boostPriceStep, 75.0f);
  // Left out of the comparison as a tuned key, so it is checked against the layer table instead.
  EXPECT_EQ(game.ContainerLayer, Engine::Layers::IndexOf("Container"));
  EXPECT_EQ(game.allProjectiles.size(), 5u);
  ASSERT_EQ(game.levels.size(), 3u);
  // Each level must resolve to a loaded asset; a path alone is not enough.
  for (const auto& level : game.levels) EXPECT_NE(level.Get(), nullptr) << level.Path();
  EXPECT_NE(core.defaultBunchData.Get(), nullptr);
  EXPECT_EQ(SingletonData<UISettings>::Instance()->winWindowOpenDelay, 1.0f);
}

TEST(SettingsFiles, WavesAndUnlocksLoadWithTheSettingsAndAMissingFileIsNoInstance) {
  // Declared before the runtime, so it is destroyed after it and the folder outlasts its reader.
  TestSupport::TempDir data;
  data.Write("assets/waves/first.json", R"({ "enemies": [], "duration": 12, "minLevel": 2 })");
  // Links to the second item, which names no successor and so ends the chain. The upgrade files
  // both items name are not written, and the empty log at the end shows that this passes without a
  // message.
  data.Write("unlocks/first.json", R"({ "unlockStep": 0.5, "memberUpgradesSO": "assets/upgrades/m.json",
                                        "nextUnlockable": "unlocks/last.json" })");
  data.Write("unlocks/last.json", R"({ "unlockStep": 1, "memberUpgradesSO": "assets/upgrades/n.json" })");
  data.Write("settings/GameplaySettings.json",
             R"({ "firstWave": "assets/waves/first.json", "firstUnlockable": "unlocks/first.json",
                 "EnemiesToKillForCoin": 3 })");
  Engine::Runtime runtime{Engine::RuntimeSettings{data.Path()}};
  Engine::Log::Capture capture;
  const GameplaySettings* game = GameplaySettings::Instance();
  ASSERT_NE(game, nullptr);
  ASSERT_NE(game->firstWave.Get(), nullptr); // a built kind loads with its settings
  EXPECT_EQ(game->firstWave.Get()->Duration(), 12.0f);
  EXPECT_EQ(game->firstWave.Get()->MinLevel(), 2);
  ASSERT_NE(game->firstUnlockable.Get(), nullptr);
  EXPECT_EQ(game->firstUnlockable.Get()->UnlockStep(), 0.5f);
  ASSERT_NE(game->firstUnlockable.Get()->NextUnlockable(), nullptr) << "the chain loads with its first item";
  EXPECT_EQ(DataAssetName(game->firstUnlockable.Get()->nextUnlockable.Path()), "last");
  EXPECT_EQ(game->firstUnlockable.Get()->NextUnlockable()->NextUnlockable(), nullptr);
  EXPECT_EQ(game->playerSpeedChangeLerp, 5.0f); // absent field: the default
  // No haptic settings file was written to this folder, so there is no instance, rather than one
  // filled with defaults.
  EXPECT_EQ(HapticSettings::Instance(), nullptr);
  // Checks every captured line, not just errors, and comes after the haptic lookup so that a
  // missing file is shown to be silent as well.
  EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(Facade, CoinEveryNthKillAcrossLevels) {
  struct Case {
    int every;
    std::vector<bool> expected;
  };
  // With 3, the third and sixth kills drop a coin; with 1, every kill does; with 0, none does, so
  // zero turns the drops off.
  for (const Case& c : {Case{3, {false, false, true, false, false, true}}, Case{1, {true, true, true}},
                        Case{0, {false, false, false}}}) {
    // A fresh record for each case, so the kill count starts again and one case can't shift the
    // next.
    GameplaySettings settings;
    settings.EnemiesToKillForCoin = c.every;
    std::vector<bool> drops;
    for (std::size_t i = 0; i < c.expected.size(); ++i) drops.push_back(settings.SpawnCoinAfterEnemyKilled());
    EXPECT_EQ(drops, c.expected) << "every " << c.every;
    // Kills that drop nothing are counted too: the case with 0 gives no coin but still ends at 3.
    EXPECT_EQ(settings.killedEnemmies, static_cast<int>(c.expected.size()));
  }
}

} // namespace
