/*
 * Plays rooms through from entry to finish: entering starts the waves, enemies come out of the
 * portals, and the last death or the last broken portal ends the room with a key or a win. A test
 * describes its room in a RoomPlan, AddRoom builds it in one batch, and a frame runs before Enter
 * reports member 0 at the entrance. Entering, killing and finishing take effect inside the call,
 * so many checks follow with no frame between. Waves with very long or zero times are used to
 * leave open just one way of finishing.
 */
#include "RoomScene.h"

#include "core/CoreSettings.h"
#include "levels/Finish.h"
#include "levels/FinishConditions.h"

#include "engine/scene/Time.h"

#include <glm/geometric.hpp>

using RoomTest::RoomPlan;

namespace {

class Rooms : public RoomTest::RoomScene {
protected:
  Rooms() {
    BuildSquad(2);
    Run();
    bar = &scene.CreateObject("Room bar").AddComponent<RoomBar>();
    // These rooms hand out keys, so the level is won elsewhere: without a way to be won, the
    // first room's frame would say so.
    scene.CreateObject("Finish pad").AddComponent<Finish>();
  }
  // Owned by the scene, so the pointer holds as long as no test destroys the bar's object.
  RoomBar* bar = nullptr;
};

// Returns a copy, because a death takes the enemy out of room.enemies. Tests can kill while
// looping over this list, which they could not do over the room's own. References whose enemy is
// gone are skipped.
std::vector<EnemyComponent*> Living(const Room& room) {
  std::vector<EnemyComponent*> living;
  for (const Engine::Ref<EnemyComponent>& ref : room.enemies)
    if (ref.Get()) living.push_back(ref.Get());
  return living;
}

} // namespace

TEST_F(Rooms, PlacedEnemiesFinishTheRoomWhenTheLastDiesAndTheBarCountsThem) {
  KeyHolder& holder = AddKeyHolder();
  // The wave has no enemies and no duration, so the spawning time is already over and the last
  // death can finish the room.
  Room& room = AddRoom("Room", {0, 0, 10}, {.placedEnemies = 3, .waves = {MakeWave({}, 0, 0)}});
  Frames(1);
  Enter(room);
  EXPECT_EQ(bar->currentRoom.Get(), &room);
  for (EnemyComponent* enemy : Living(room)) EXPECT_EQ(enemy->currentTarget.Get(), &Member(0)) << enemy->Name();

  // The bar shows the dead as a share of all enemies so far: 1 of 3, 2 of 3, then full.
  std::vector<float> fills;
  for (EnemyComponent* enemy : Living(room)) {
    EXPECT_FALSE(room.isFinished);
    Kill(*enemy);
    fills.push_back(bar->Calculate());
  }
  EXPECT_EQ(fills, (std::vector<float>{1.0f / 3, 2.0f / 3, 1.0f}));
  EXPECT_TRUE(room.isFinished);
  EXPECT_EQ(room.spawnedEnemies, 3);
  EXPECT_EQ(holder.Keys, 1);
  EXPECT_TRUE(holder.key.Get()->ActiveSelf());
}

TEST_F(Rooms, DestroyingEveryPortalFinishesAtOnceWhileItsEnemiesFightOn) {
  AddKeyHolder();
  // The wave lasts 100 s, so deaths cannot finish this room during the test and only the portals
  // can.
  Room& room = AddRoom("Room", {0, 0, 10}, {.placedEnemies = 1, .portals = 2, .waves = {EnemyWave(100, 100)}});
  int finishes = 0;
  room.OnFinishRoom.Subscribe([&finishes](Room&) { ++finishes; });
  Frames(1);
  Enter(room);
  Frames(2);
  ASSERT_EQ(room.spawnedEnemies, 2) << "the placed enemy and one out of a portal (the next is 100 s away)";
  // Both looks are fetched before the first kill, because a destroyed portal leaves
  // enemySpawnPoint and the indices shift.
  Portal& first = PortalOf(room, 0);
  Portal& second = PortalOf(room, 1);
  // Set just for the first portal's death and cleared again below, so the 30 coins counted come
  // from that portal alone.
  settings->RewardTemplate = MemoryTemplate<EnemyTest::TestCoin>("coin");
  const glm::vec3 pointPosition = room.enemySpawnPoint[0].Get()->GetTransform().Position();

  Kill(*room.enemySpawnPoint[0].Get()->health.Get());
  EXPECT_FALSE(room.isFinished);
  const std::vector<EnemyTest::TestCoin*> coins = scene.FindAll<EnemyTest::TestCoin>();
  ASSERT_EQ(coins.size(), 30u);
  EXPECT_EQ(coins[0]->origin, pointPosition);
  EXPECT_EQ(coins[0]->destination, formation->GetTransform().Position());
  settings->RewardTemplate = {};
  EXPECT_TRUE(first.IsBroken());
  EXPECT_EQ(first.GetTransform().Parent(), nullptr) << "the broken portal leaves the room, keeping its place";
  EXPECT_FALSE(first.rigidbodies[0].Get()->IsKinematic());
  EXPECT_FALSE(first.toOff[0].Get()->ActiveSelf());

  // Index 0 is the second portal now, since the first one has left the list.
  Kill(*room.enemySpawnPoint[0].Get()->health.Get());
  EXPECT_TRUE(second.IsBroken());
  EXPECT_TRUE(room.isFinished);
  EXPECT_EQ(finishes, 1);
  const std::vector<EnemyComponent*> living = Living(room);
  ASSERT_EQ(living.size(), 2u);
  for (EnemyComponent* enemy : living) EXPECT_FALSE(enemy->IsDead()) << enemy->Name();

  Frames(60);
  EXPECT_EQ(room.spawnedEnemies, 2) << "a finished room spawns no more";
  // Waits out the 5 + 2 s with a margin of 10 frames. The 60 frames above count as well, as the
  // portal broke before them.
  Frames(60 * 7 + 10);
  EXPECT_EQ(scene.FindObject("Room Portal 0 Look"), nullptr) << "the broken portal shrinks away after 5 + 2 s";
}

TEST_F(Rooms, AFinishedRoomWinsOrHandsOutAKey) {
  struct Case {
    bool setting;
    bool winOnFinish;
    bool wins;
    int keys;
  };
  // Either switch alone is enough for a win, and a room that wins hands out no key.
  const Case cases[] = {{false, false, false, 1}, {true, false, true, 0}, {false, true, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "setting " << c.setting << ", _winOnFinish " << c.winOnFinish);
    auto core = std::make_shared<Quarn::Core::CoreSettings>();
    core->FinishOnRoomFinish = c.setting;
    Engine::ResourceStore::Of(runtime).SetSingleton(core);
    // The state machine is carried over from the previous case, which may have ended in a win, so
    // the run is started anew.
    Run();
    // The holder sits on the squad's object and outlives each case's room. It is added once and
    // only its key count is reset.
    KeyHolder* holder = scene.FindFirst<KeyHolder>();
    if (!holder) holder = &AddKeyHolder();
    holder->Keys = 0;
    Room& room =
        AddRoom("Room", {0, 0, 10}, {.placedEnemies = 1, .waves = {MakeWave({}, 0, 0)}, .winOnFinish = c.winOnFinish});
    Frames(1);
    Enter(room);
    Kill(*Living(room)[0]);
    EXPECT_TRUE(room.isFinished);
    EXPECT_EQ(machine->Last()->Is<Quarn::Core::WinState>(), c.wins);
    EXPECT_EQ(holder->Keys, c.keys);
    Engine::Destroy(room.GetGameObject());
  }
}

TEST_F(Rooms, ARoomEnteredWithoutAKeyHolderGivesEveryHolderAKey) {
  KeyHolder& holder = AddKeyHolder();
  KeyHolder& other = scene.CreateObject("Other holder").AddComponent<KeyHolder>();
  Room& room = AddRoom("Room", {0, 0, 10}, {.placedEnemies = 1, .waves = {MakeWave({}, 0, 0)}});
  Frames(1);
  // Starts the waves directly with no holder, which the entrance would otherwise pass along.
  room.StartWaves(nullptr);
  Kill(*Living(room)[0]);
  EXPECT_EQ(holder.Keys, 1);
  EXPECT_EQ(other.Keys, 1);
}

TEST_F(Rooms, EnteringTwiceStartsTheWaveOnce) {
  AddKeyHolder();
  Room& room = AddRoom("Room", {0, 0, 10}, {.portals = 1, .waves = {EnemyWave(100, 0)}});
  int entries = 0;
  room.roomEnter.Get()->OnRoomEnter.Subscribe([&entries](KeyHolder*) { ++entries; });
  Frames(1);
  Engine::GameObject& stranger = scene.CreateObject("Stranger");
  auto* relay = room.roomEnter.Get()->onEnterComponent.Get();
  relay->OnEnter.Invoke(stranger.GetTransform(), relay->GetTransform());
  EXPECT_EQ(entries, 0) << "only the Player tag enters";
  Enter(room);
  // An unchanged timer after the second entry shows that the wave's end was not set again.
  const float timer = room.timer;
  Frames(3);
  Enter(room); // left and came back
  EXPECT_EQ(entries, 1);
  EXPECT_EQ(room.timer, timer);
  // The first enemy appears inside Enter and one more on each of the 3 frames, 1 + 3 = 4. A second
  // routine would have added a fifth inside the second Enter.
  EXPECT_EQ(CountLive<EnemyComponent>(), 4) << "one routine: one enemy a frame over four frames";
}

TEST_F(Rooms, KillingEveryEnemyWhileTheWaveSpawnsDoesNotFinish) {
  AddKeyHolder();
  Room& room = AddRoom("Room", {0, 0, 10}, {.placedEnemies = 1, .portals = 1, .waves = {EnemyWave(1, 10)}});
  Frames(1);
  Enter(room);
  Frames(1);
  ASSERT_EQ(room.spawnedEnemies, 2);
  for (EnemyComponent* enemy : Living(room)) Kill(*enemy);
  EXPECT_TRUE(room.enemies.empty());
  EXPECT_FALSE(room.isFinished) << "the wave still spawns";
  // 1.5 s, past the wave's 1 s but well before the next spawn would be due.
  Frames(90);
  EXPECT_FALSE(room.isFinished) << "an empty room waits for a death after the spawning time";
  EXPECT_EQ(room.spawnedEnemies, 2) << "the next spawn was 10 s away, past the wave's end";
}

TEST_F(Rooms, SpawnedEnemiesJumpOutOfThePortalAndChaseTheLeader) {
  // With a multiplier other than 1 the exponent shows: a single passed level would already double
  // the speed checked below.
  settings->baseSpeedMultiplier = 2;
  settings->enemyMaxSpeedLevel = 10;
  AddKeyHolder();
  Room& room = AddRoom("Room", {0, 0, 10}, {.portals = 1, .waves = {EnemyWave(100, 100)}});
  Frames(1);
  Enter(room);
  ASSERT_EQ(Living(room).size(), 1u);
  EnemyComponent& enemy = *Living(room)[0];
  EXPECT_FALSE(enemy.navMesh.Get()->IsEnabled()) << "off the mesh while it flies";
  EXPECT_EQ(enemy.currentTarget.Get(), &Member(0));
  EXPECT_FLOAT_EQ(enemy.navMesh.Get()->Speed(), enemy.speed) << "no level passed: 2 ^ 0";
  Frames(30);
  EXPECT_GT(enemy.GetTransform().Position().y, 1.0f) << "mid-jump";
  Frames(40);
  EXPECT_TRUE(enemy.navMesh.Get()->IsEnabled());
  const glm::vec3 portal = room.enemySpawnPoint[0].Get()->GetTransform().Position();
  // The portal's spawn radius is 1, and the other 0.5 leaves room for the first steps of the
  // chase.
  EXPECT_LE(std::abs(enemy.GetTransform().Position().x - portal.x), 1.5f);
  EXPECT_LE(std::abs(enemy.GetTransform().Position().z - portal.z), 1.5f);
}

TEST_F(Rooms, SetUpErrorsNameTheRoomAndTheField) {
  Engine::Log::Capture capture;
  // No frame runs before the check, so a room reports its set-up errors while it is being built.
  AddRoom("Hall", {0, 0, 10}, {.waves = {}, .entrance = false});
  EXPECT_EQ(capture.Errors(),
            (std::vector<std::string>{
                "Room on 'Hall': roomEnter: expected a RoomEnter on the object, found none; the room is never entered",
                "Room on 'Hall': enemySpawnPoint: expected portals (EnemySpawnPoint) or placed enemies among its "
                "children, found neither; the room never finishes",
                "Room on 'Hall': debugWaves: expected at least one wave, found none; nothing spawns"}));
  capture.Clear();
  AddKeyHolder();
  // This wave exists but has no enemy templates, which only comes up once the room is entered. Its
  // spawn delay is 0 and two frames pass, yet the error appears once.
  Room& empty = AddRoom("Cellar", {0, 0, 10}, {.portals = 1, .waves = {MakeWave({}, 10, 0)}});
  Frames(1);
  Enter(empty);
  Frames(2);
  EXPECT_EQ(capture.Errors(), std::vector<std::string>{"Room on 'Cellar': currentWave: 'assets/waves/test.json': "
                                                       "enemies: expected at least one enemy template, found none; "
                                                       "the portals spawn nothing"});
  EXPECT_EQ(empty.spawnedEnemies, 0);
}

namespace {

// Built on RoomScene and not on Rooms, whose finish pad would make every level here winnable.
class RoomLevel : public RoomTest::RoomScene, public ::testing::WithParamInterface<std::tuple<bool, bool>> {};

TEST_P(RoomLevel, OnlyAWinningRoomMakesALevelOfRoomsWinnable) {
  const auto [winOnFinish, setting] = GetParam();
  // The setting is in place before the room is created, and the level is checked on the room's
  // first frame.
  auto core = std::make_shared<Quarn::Core::CoreSettings>();
  core->FinishOnRoomFinish = setting;
  Engine::ResourceStore::Of(runtime).SetSingleton(core);
  BuildSquad(1);
  Run();
  Engine::Log::Capture capture;
  AddRoom("Hall", {0, 0, 10}, {.placedEnemies = 1, .waves = {MakeWave({}, 0, 0)}, .winOnFinish = winOnFinish});
  Frames(1);
  // The error is expected in one of the four combinations, the one with both switches off.
  EXPECT_EQ(capture.Contains("finish condition: " + std::string(kFinishConditionsExpected)), !winOnFinish && !setting);
}

INSTANTIATE_TEST_SUITE_P(WinOnFinishAndSetting, RoomLevel, ::testing::Combine(::testing::Bool(), ::testing::Bool()));

} // namespace

TEST_F(Rooms, AHeldLevelSpawnsNothingAndItsWaveTimeWaitsForTheRun) {
  AddKeyHolder();
  Room& room = AddRoom("Room", {0, 0, 10}, {.portals = 1, .waves = {EnemyWave(2, 0.6f)}});
  Frames(1);
  Enter(room);
  const int spawned = room.spawnedEnemies;
  // The time at which the wave ends, which is why a held level has to push it back.
  const float end = room.timer;
  machine->Push(std::make_shared<Quarn::Core::PauseState>());
  // 3 s, longer than the whole wave. If its time ran on while held, five spawns would fit in here
  // and none would be left for the run.
  Frames(180);
  EXPECT_EQ(room.spawnedEnemies, spawned) << "no spawn while the level is held";
  EXPECT_NEAR(room.timer - end, 3.0f, 0.05f) << "the held 3 s are added to the wave's end";
  machine->Push(std::make_shared<Quarn::Core::RunningState>());
  // 2.5 s, so a spawn at 2.4 s would fit as well. The count of three shows that the wave still
  // ends after its own 2 s.
  Frames(150); // the rest of the 2 s wave, a spawn every 0.6 s: at 0.6, 1.2 and 1.8 s
  EXPECT_EQ(room.spawnedEnemies, spawned + 3);
}
