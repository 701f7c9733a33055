/*
 * Checks the player's saved progress by writing through the database object and reading the raw
 * stores back, so a changed key or stored type fails even where the object still agrees with
 * itself. Kv and Pref show an entry of the key-value store and the preference store as
 * "type|value", and Kv gives "absent" for a key with no entry. The facade makes the database when
 * a test first asks for it, so values that it must start from are stored before that call. The
 * later tests cover the start counter that feeds the random seed, and the application start, which
 * seeds and pays an owed reward before the first scene and resets the session count once that
 * scene is loaded.
 */
#include "PersistenceTestSupport.h"

#include "persistence/ApplicationStart.h"
#include "persistence/GameProgressionDatabase.h"
#include "persistence/PersistenceTypes.h"
#include "persistence/RandomSeeding.h"

#include "core/CommonGameplayFacade.h"
#include "core/GameStateMachine.h"
#include "core/GameStateMachineUser.h"
#include "core/WinReward.h"
#include "utilities/QMath.h"

#include "engine/core/Log.h"
#include "engine/data/ResourceStore.h"
#include "engine/data/SceneFile.h"

#include <gtest/gtest.h>

using namespace Quarn::Databases;
namespace CommonGameplayFacade = Quarn::Core::CommonGameplayFacade;
using Quarn::Core::GameStateMachine;

namespace {

using Progression = PersistenceTest::GameFixture;

TEST_F(Progression, FirstRunValuesAndTheMembersListStoredOnFirstRead) {
  GameProgressionDatabase* db = CommonGameplayFacade::_db();
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(db->GetGameObject().Name(), "GameProgressionDatabase [created at runtime]");
  EXPECT_EQ(db->PassedLevels.Value(), 0);
  EXPECT_EQ(db->LastSceneNumber.Value(), 1);
  EXPECT_EQ(db->UnlockableItem.Value(), "");
  EXPECT_EQ(db->Money.Value(), 0);
  // Reading the list has a side effect: the key has no entry until UnlockedMembers() is first
  // called, and that call stores the empty list.
  EXPECT_EQ(Kv("UnlockedMembers"), "absent");
  EXPECT_TRUE(db->UnlockedMembers().empty());
  EXPECT_EQ(Kv("UnlockedMembers"), "text list|[]");
  // This change is lost: the next UnlockedMembers() call fills the list from the store again, so
  // "Pistol" is gone and only "Rifle", added and then saved, remains.
  db->UnlockedMembers().push_back("Pistol");
  // The list one read returned is the one SaveMembers stores.
  auto& members = db->UnlockedMembers();
  members.push_back("Rifle");
  db->SaveMembers();
  EXPECT_EQ(db->UnlockedMembers(), (std::vector<std::string>{"Rifle"}));
}

TEST_F(Progression, SaveFormatKeysTypesAndDefaults) {
  GameProgressionDatabase* db = CommonGameplayFacade::_db();
  ASSERT_NE(db, nullptr);
  db->Reloads.SetValue(0);
  db->CompletedLevelsPerSession.SetValue(2);
  db->PowerIncreasePercent.SetValue(0.1f);
  db->FireRateDecreasePercent.SetValue(0.25f);
  db->PowerIncreaseLevel.SetValue(1);
  db->FireRateDecreaseLevel.SetValue(2);
  db->UnlockableItem.SetValue("Shotgun");
  db->UnlockableItemProgress.SetValue(0.5f);
  db->LastUnlockedMember.SetValue("Rifle");
  db->PassedLevels.SetValue(4);
  db->LastSceneNumber.SetValue(3);
  db->Money.SetValue(12);
  EXPECT_EQ(Kv("ReloadsCount"), "int|0");
  EXPECT_EQ(Kv("CompletedLevelsPerSession"), "int|2");
  // 0.1f has no exact binary form, so its text may run on after the first decimal; only the nine
  // characters of "float|0.1" are compared. 0.25 and 0.5 are exact and are compared whole.
  EXPECT_EQ(Kv("PowerIncreasePercent").substr(0, 9), "float|0.1");
  EXPECT_EQ(Kv("FireRateDecreasePercent"), "float|0.25");
  // Both upgrade levels are set as whole numbers but stored as floats, so 1 reads back as "1.0".
  // Storing them as int would change the type of entries in existing saves.
  EXPECT_EQ(Kv("PowerIncreaseLevel"), "float|1.0");
  EXPECT_EQ(Kv("FireRateDecreaseLevel"), "float|2.0");
  EXPECT_EQ(Kv("UnlockableItem"), "text|Shotgun");
  EXPECT_EQ(Kv("UnlockableItemProgress"), "float|0.5");
  EXPECT_EQ(Kv("LastUnlockedMember"), "text|Rifle");
  EXPECT_EQ(Kv("PassedLevels"), "int|4");
  EXPECT_EQ(Kv("LastSceneNumber"), "int|3");
  EXPECT_EQ(Pref("Money"), "int|12");
  EXPECT_EQ(Kv("Money"), "absent"); // money lives in the preference store only
}

TEST_F(Progression, MoneyStartsFromThePreferenceStoreAndIsSavedOnlyWhileEnabled) {
  ASSERT_TRUE(Db().Preferences().SetInt("Money", 40).Ok());
  GameProgressionDatabase* db = CommonGameplayFacade::_db();
  EXPECT_EQ(db->Money.Value(), 40);
  // While disabled, the database keeps the 50 in memory and the store stays at 40, even across a
  // quit. Once it is enabled again, the next quit leaves 50 in the store.
  db->SetEnabled(false);
  db->Money.SetValue(50);
  EXPECT_EQ(Pref("Money"), "int|40");
  GameProgressionDatabase::ApplicationQuit(); // a disabled database is not searched at quit
  db->SetEnabled(true);
  GameProgressionDatabase::ApplicationQuit();
  EXPECT_EQ(Pref("Money"), "int|50");
}

class Cheerer : public Quarn::Core::GameStateMachineUser {
public:
  void OnGameWin() override { ++wins; }
  int wins = 0;
};

TEST_F(Progression, AWinAddsExactlyOneLevel) {
  GameProgressionDatabase* db = CommonGameplayFacade::_db();
  db->PassedLevels.SetValue(2);
  // Two more listeners hear the same win; a count raised once per listener would go past 3.
  scene.CreateObject("a").AddComponent<Cheerer>();
  scene.CreateObject("b").AddComponent<Cheerer>();
  GameStateMachine* machine = CommonGameplayFacade::_stateMachine();
  machine->Push<Quarn::Core::RunningState>();
  machine->Push<Quarn::Core::WinState>();
  Engine::Log::Capture capture;
  machine->Push<Quarn::Core::WinState>(); // refused
  EXPECT_EQ(db->PassedLevels.Value(), 3);
  EXPECT_EQ(db->CompletedLevelsPerSession.Value(), 1);
}

// The win saves the reward it owes with the passed-level count; the claim moves it into the money.
TEST_F(Progression, AWinOwesItsRewardUntilTheClaimCreditsIt) {
  GameProgressionDatabase* db = CommonGameplayFacade::_db();
  db->PassedLevels.SetValue(2);
  db->Money.SetValue(7);
  GameStateMachine* machine = CommonGameplayFacade::_stateMachine();
  machine->Push<Quarn::Core::RunningState>();
  machine->Push<Quarn::Core::WinState>();
  // Taken after the win, so it is the reward for the raised count of 3. The same amount must
  // already be stored as owed while the money is still 7, so that a game ending here can pay it at
  // its next start.
  const std::int64_t reward = GameProgressionDatabase::CurrentLevelReward();
  EXPECT_GT(reward, 0);
  EXPECT_EQ(Kv("PassedLevels"), "int|3");
  EXPECT_EQ(Pref("OwedReward"), "int|" + std::to_string(reward));
  EXPECT_EQ(Pref("Money"), "int|7");
  // Crediting does both halves: the money rises and the debt falls to 0. A debt left standing
  // would be paid a second time at the next start.
  db->CreditReward(reward);
  EXPECT_EQ(Pref("Money"), "int|" + std::to_string(7 + reward));
  EXPECT_EQ(Pref("OwedReward"), "int|0");
  // A claim where nothing is owed (no win) credits the reward and owes nothing.
  db->CreditReward(10);
  // The debt stops at 0 instead of going to -10, and the money is 7 + reward + 10.
  EXPECT_EQ(Pref("OwedReward"), "int|0");
  EXPECT_EQ(db->Money.Value(), 17 + reward);
}

TEST_F(Progression, ClearStartsANewPlayerButKeepsPercentagesAndSeed) {
  GameProgressionDatabase* db = CommonGameplayFacade::_db();
  db->PassedLevels.SetValue(9);
  db->LastSceneNumber.SetValue(4);
  db->PowerIncreasePercent.SetValue(0.3f);
  db->Money.SetValue(99);
  // The start counter lives under its own key and must survive Clear; back at 0 it would make the
  // next frame-time seed 0 again.
  DataContainer<std::int32_t>(RandomSeeding::SeedKey, 0, true, true).SetValue(5);
  GameProgressionDatabase::Clear();
  // Clear is static, yet the live object has to show the new values too. The scene number goes
  // back to 1, its first-run value, and not to 0.
  EXPECT_EQ(db->PassedLevels.Value(), 0);
  EXPECT_EQ(db->LastSceneNumber.Value(), 1);
  EXPECT_EQ(Pref("Money"), "int|0");
  EXPECT_EQ(Kv("UnlockedMembers"), "text list|[]");
  EXPECT_EQ(db->PowerIncreasePercent.Value(), 0.3f);
  EXPECT_EQ(Kv("_seed"), "int|5");
}

TEST_F(Progression, ResetLevelsPerSessionKeepsPassedLevels) {
  GameProgressionDatabase* db = CommonGameplayFacade::_db();
  db->CompletedLevelsPerSession.SetValue(3);
  db->PassedLevels.SetValue(3);
  GameProgressionDatabase::ResetLevelsPerSession();
  EXPECT_EQ(Kv("CompletedLevelsPerSession"), "int|0");
  EXPECT_EQ(db->PassedLevels.Value(), 3);
}

TEST_F(Progression, TheRewardForLevelMinusOneIsTheRewardForTheSavedPassedLevels) {
  RegisterPersistenceTypes();
  Quarn::Utils::WinReward table; // 50, and 50 more per passed level
  for (const int passed : {0, 3}) {
    // Saved straight to the store, not through a database object: -1 makes the table look up this
    // count, so 3 gives 50 + 150 = 200.
    SaveStores::Check(Db().KeyValues().Save<std::int32_t>("PassedLevels", passed));
    EXPECT_EQ(table.GetRewardForCurrentLevel(-1), 50 + 50 * passed) << passed;
  }
  // The saved count is still 3 here, so 50 for -2 and 100 for 1 show that neither of them looks it
  // up.
  EXPECT_EQ(table.GetRewardForCurrentLevel(-2), 50) << "other counts below 0 are the zero-level reward";
  EXPECT_EQ(table.GetRewardForCurrentLevel(1), 100) << "a count given is used as it is";
}

TEST_F(Progression, ResetLevelsPerSessionWithoutAnyDatabaseStillResets) {
  auto settings = std::make_shared<Quarn::Core::CoreSettings>();
  // With lazy creation off the facade cannot make a database, so the reset has to write the store
  // itself; the object count of 0 below confirms that none was made.
  settings->lazyRuntimeCreationEnabled = false;
  Engine::ResourceStore::Of(runtime).SetSingleton<Quarn::Core::CoreSettings>(settings);
  ASSERT_TRUE(Db().KeyValues().Save<std::int32_t>("CompletedLevelsPerSession", 4).Ok());
  Engine::Log::Capture capture;
  GameProgressionDatabase::ResetLevelsPerSession();
  EXPECT_EQ(Kv("CompletedLevelsPerSession"), "int|0");
  EXPECT_EQ(scene.ObjectCount(), 0u);
}

using Seeding = PersistenceTest::SaveFixture;

TEST_F(Seeding, CounterAdvancesAndSeedsFromFrameTime) {
  // The seed is the frame time in milliseconds times the saved counter, cut to a whole number; the
  // counter is used first and raised afterwards.
  EXPECT_EQ(RandomSeeding::Run(1.0f / 60.0f), 0u); // first start: s = 0
  EXPECT_EQ(Kv("_seed"), "int|1");
  Reopen();
  EXPECT_EQ(RandomSeeding::Run(1.0f / 60.0f), 16u); // trunc(16.67 ms x 1)
  EXPECT_EQ(Kv("_seed"), "int|2");
  EXPECT_EQ(RandomSeeding::Run(0.02f), 40u); // 20 ms x 2
  EXPECT_EQ(RandomSeeding::Run(0.02f, 1234u), 1234u);
  EXPECT_EQ(Kv("_seed"), "int|4"); // an explicit seed still counts the start
}

TEST_F(Seeding, SameSeedGivesTheSameDraws) {
  // The counter moves on between the two runs, so seeds taken from the frame time would differ;
  // the explicit seed alone makes the draws equal.
  RandomSeeding::Run(0.02f, 99u);
  const float first = Quarn::Utilities::QMath::Random(0.0f, 1.0f);
  RandomSeeding::Run(0.02f, 99u);
  EXPECT_EQ(Quarn::Utilities::QMath::Random(0.0f, 1.0f), first);
}

using StartUp = PersistenceTest::GameFixture;

TEST_F(StartUp, SeedsBeforeTheFirstSceneAndResetsAfterItOncePerProcess) {
  TestSupport::TempDir data;
  // The scene has no objects, so the changes seen below come from the application start and not
  // from a component.
  data.Write("scenes/empty.json", R"({ "objects": [] })");
  Engine::Runtime game{Engine::RuntimeSettings{data.Path()}};
  Engine::SceneFile::Install(game);
  ApplicationStart::Install(game);
  EXPECT_EQ(Kv("_seed"), "int|1") << "seeded before any scene's components wake";
  ApplicationStart::Install(game); // a second install changes nothing
  EXPECT_EQ(Kv("_seed"), "int|1");
  // Stored after the install and before the first load, so the 0 read afterwards shows that the
  // reset belongs to the first scene load and not to the install.
  ASSERT_TRUE(Db().KeyValues().Save<std::int32_t>("CompletedLevelsPerSession", 5).Ok());
  ASSERT_TRUE(game.LoadSceneNow("empty").Ok());
  EXPECT_EQ(Kv("CompletedLevelsPerSession"), "int|0");
  game.Frame();
  EXPECT_EQ(Kv("_seed"), "int|1");
  // The second load must leave this 2 alone, because the session count has to carry over from one
  // level to the next.
  ASSERT_TRUE(Db().KeyValues().Save<std::int32_t>("CompletedLevelsPerSession", 2).Ok());
  ASSERT_TRUE(game.LoadSceneNow("empty").Ok());
  game.Frame();
  EXPECT_EQ(Kv("CompletedLevelsPerSession"), "int|2");
  EXPECT_EQ(Kv("_seed"), "int|1");
}

// A reward left owed (the game quit or was killed on the win screen) is credited once when the
// application starts, before any scene reads the money.
TEST_F(StartUp, CreditsTheOwedRewardOnceBeforeTheFirstScene) {
  ASSERT_TRUE(Db().Preferences().SetInt64("Money", 24).Ok());
  ASSERT_TRUE(Db().Preferences().SetInt64("OwedReward", 100).Ok());
  TestSupport::TempDir data;
  data.Write("scenes/empty.json", R"({ "objects": [] })");
  Engine::Runtime game{Engine::RuntimeSettings{data.Path()}};
  Engine::SceneFile::Install(game);
  ApplicationStart::Install(game);
  EXPECT_EQ(Pref("Money"), "int|124");
  EXPECT_EQ(Pref("OwedReward"), "int|0");
  // A second install, a scene load and a frame must not pay again: 24 + 100 stays 124, where a
  // second payment would give 224.
  ApplicationStart::Install(game);
  ASSERT_TRUE(game.LoadSceneNow("empty").Ok());
  game.Frame();
  EXPECT_EQ(Pref("Money"), "int|124");
}

} // namespace
