// The open-level spawner on the 40 x 40 baked ground under a camera looking straight down, with the
// shipped enemy: the cap it keeps (by the passed levels saved in a real store), where its enemies
// appear (off screen, on the ground), a ray that meets no ground, which waves it draws, how much
// faster and tougher its enemies are, and that a win, a loss or a pause stops it.

#include "enemies/EnemyScene.h"

#include "levels/EnemySpawn.h"
#include "levels/Finish.h"
#include "levels/FinishConditions.h"

#include "persistence/GameProgressionDatabase.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <memory>
#include <set>

using namespace EnemyTest;

namespace {

namespace Facade = Quarn::Core::CommonGameplayFacade;

constexpr const char* kEnemy = "templates/enemies/enemy.json";

class Spawner : public EnemyScene {
protected:
  Spawner() {
    settings->GroundLayer = Engine::LayerMask::Of(SquadTest::GroundLayer());
    // A multiplier of 1 keeps speed and health at the template's own values however many levels
    // are passed; the test of tougher enemies raises it.
    settings->baseSpeedMultiplier = 1;
    settings->enemyMaxSpeedLevel = 10;
    auto loaded = Engine::ResourceStore::Of(runtime).Load<Engine::ObjectTemplate>(kEnemy);
    EXPECT_TRUE(loaded.Ok()) << loaded.Error();
    // When the load fails, `enemy` keeps its default value and the failed expectation above
    // reports why.
    if (loaded.Ok()) enemy = Wave::Template(kEnemy, loaded.Value());
    Engine::GameObject& object = scene.CreateObject("Main Camera");
    object.SetTag("MainCamera");
    object.GetTransform().SetPosition({0, 15, 0});
    object.GetTransform().SetRotation(Engine::RenderCamera::LookRotation({0, 15, 0}, {0, 0, 0}));
    camera = &object.AddComponent<Engine::Camera>();
    Frames(1); // the surface bakes
  }

  // Builds a wave in memory; the path serves to tell waves apart in log lines and comparisons.
  // Passing false for `withEnemy` leaves the enemy list empty, which is the bad wave one test
  // needs.
  WaveRef MakeWave(const std::string& name, float duration, int minLevel, bool withEnemy = true) {
    auto wave = std::make_shared<Wave>();
    if (withEnemy) wave->enemies.push_back(enemy);
    wave->duration = duration;
    wave->minLevel = minLevel;
    return {"assets/waves/" + name + ".json", wave};
  }
  // The saved count drives three things in these tests: the cap on living enemies, the waves that
  // are unlocked, and the strength of new enemies.
  void PassedLevels(int count) { Facade::_db()->PassedLevels.SetValue(count); }

  EnemySpawn& AddSpawner(int maxEnemiesOnField, float delay = 0.1f) {
    // A first wave set by the test is kept. The default lasts 1000 seconds, so it does not end
    // while a test runs.
    if (!settings->firstWave) settings->firstWave = MakeWave("first", 1000, 0);
    scene.BeginBatch();
    // A level that spawns must have a way to be won, or its first frame logs that it has none.
    if (!scene.FindFirst<Finish>()) scene.CreateObject("Finish").AddComponent<Finish>();
    auto& spawn = scene.CreateObject("EnemySpawn").AddComponent<EnemySpawn>();
    spawn.maxEnemiesOnField = maxEnemiesOnField;
    spawn.delayBetweenSpawn = delay;
    scene.EndBatch(true);
    return spawn;
  }
  // Frames before `due` spawn nothing; the first frame at or after it spawns one.
  void ExpectOneSpawnAt(const EnemySpawn& spawn, float due) {
    const int amount = spawn.CurrentAmount();
    // A frame runs only while the next one would still come before `due`, so the loop stops just
    // short of the due frame. Two frames follow to leave room for rounding. The spawn delay must
    // therefore be longer than two frames, or a second enemy could appear and break the count.
    while (Engine::Time::Now() + 1.0 / 60.0 < due) {
      Frames(1);
      EXPECT_EQ(spawn.CurrentAmount(), amount);
    }
    Frames(2);
    EXPECT_EQ(spawn.CurrentAmount(), amount + 1);
  }
  void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds * 60))); }

  Wave::Template enemy;
  Engine::Camera* camera = nullptr;
};

TEST_F(Spawner, KeepsAtMostTheBaseCapPlusThePassedLevelsAlive) {
  struct Case {
    int maxEnemiesOnField;
    int passedLevels;
    int cap;
  };
  // The cap is the sum of both numbers, 5 + 3 = 8. A base of 0 is not a special case: it gives 0
  // without passed levels and 2 with two of them.
  for (const Case c : {Case{5, 3, 8}, Case{0, 0, 0}, Case{0, 2, 2}}) {
    SCOPED_TRACE(std::to_string(c.maxEnemiesOnField) + " + " + std::to_string(c.passedLevels));
    PassedLevels(c.passedLevels);
    EnemySpawn& spawn = AddSpawner(c.maxEnemiesOnField);
    EXPECT_EQ(spawn.MaxOnFieldNow(), c.cap);
    // At a delay of 0.1 s, three seconds have room for about 30 spawns, so it is the cap and not
    // the time that holds the count at 8 or less.
    Seconds(3);
    EXPECT_EQ(spawn.CurrentAmount(), c.cap);
    EXPECT_EQ(CountLive<EnemyComponent>(), c.cap);
    // Enemies outlive their spawner, so both are destroyed, and a frame is run, before the next
    // case counts what is alive in the same scene.
    for (EnemyComponent* alive : scene.FindAll<EnemyComponent>()) Engine::Destroy(alive->GetGameObject());
    Engine::Destroy(spawn.GetGameObject());
    Frames(1);
  }
}

TEST_F(Spawner, ADeathMakesRoomForTheNextSpawnAtItsDueTime) {
  PassedLevels(3);
  EnemySpawn& spawn = AddSpawner(5, 0.51f);
  // Eight spawns 0.51 s apart take about 4 seconds, so after 6 the field is full.
  Seconds(6);
  ASSERT_EQ(spawn.CurrentAmount(), 8);
  // The timer holds the moment of the next spawn on the clock of Time::Now(), not the time left
  // until it.
  const float due = spawn.timer;
  scene.FindAll<EnemyComponent>().front()->Die();
  // The count falls inside Die itself; no frame has run since.
  EXPECT_EQ(spawn.CurrentAmount(), 7);
  ExpectOneSpawnAt(spawn, due);
}

TEST_F(Spawner, EnemiesAppearJustOffScreenOnTheGround) {
  // The draws: edge -1 gives -0.1, 0 and 1 give 1.1; a side draw of 51 or more puts it on x.
  struct Case {
    int edge, side, along;
    glm::vec2 point;
  };
  // `along` is a percentage of the other axis. In the first case side 51 puts the edge on x, which
  // gives (-0.1, 0.3); in the third, side 50 is just below the limit, so the edge goes on y and
  // gives (0.99, 1.1).
  for (const Case c : {Case{-1, 51, 30, {-0.1f, 0.3f}}, Case{0, 99, 0, {1.1f, 0.0f}}, Case{1, 50, 99, {0.99f, 1.1f}},
                       Case{-1, 0, 50, {0.5f, -0.1f}}}) {
    const glm::vec2 point = EnemySpawn::OffScreenPoint(c.edge, c.side, c.along);
    EXPECT_NEAR(point.x, c.point.x, 1e-6f);
    EXPECT_NEAR(point.y, c.point.y, 1e-6f);
  }

  PassedLevels(0);
  // With a cap of 0 the spawner makes nothing by itself. SpawnEnemy called directly does not look
  // at the cap but still counts, so all 60 enemies come from the loop below.
  EnemySpawn& spawn = AddSpawner(0);
  std::vector<glm::vec3> made;
  for (int i = 0; i < 60; ++i)
    if (EnemyComponent* one = spawn.SpawnEnemy(enemy)) made.push_back(one->GetTransform().Position());
  ASSERT_EQ(made.size(), 60u);
  EXPECT_EQ(spawn.CurrentAmount(), 60);
  std::set<int> sides;
  for (const glm::vec3& at : made) {
    const glm::vec3 seen = camera->WorldToViewportPoint(at);
    // The agent stands it on the navigation mesh, a little above the ground's top.
    const bool offX = std::abs(seen.x + 0.1f) < 0.01f || std::abs(seen.x - 1.1f) < 0.01f;
    const bool offY = std::abs(seen.y + 0.1f) < 0.01f || std::abs(seen.y - 1.1f) < 0.01f;
    EXPECT_TRUE(offX || offY) << seen.x << ", " << seen.y;
    EXPECT_NEAR(at.y, 0.0f, 0.15f);
    // Each side has its own bit: 1 left, 2 right, 4 below, 8 above. An enemy seen at (-0.1, 0.3)
    // adds 1 and one at (0.5, 1.1) adds 8, so the size of the set is the number of different
    // places they came from.
    sides.insert((seen.x < 0 ? 1 : 0) + (seen.x > 1 ? 2 : 0) + (seen.y < 0 ? 4 : 0) + (seen.y > 1 ? 8 : 0));
  }
  EXPECT_GE(sides.size(), 3u); // they come from several sides
}

TEST_F(Spawner, ARayMissingTheGroundSpawnsNothingAndStillWaits) {
  // From a height of 15 the camera now looks up at a point at height 30, so no ray through the
  // view comes down to the ground.
  camera->GetTransform().SetRotation(Engine::RenderCamera::LookRotation({0, 15, 0}, {0, 30, 1}));
  // A delay between two frames, so that the due frame is not in doubt.
  EnemySpawn& spawn = AddSpawner(10, 0.51f);
  Frames(1);
  EXPECT_EQ(spawn.CurrentAmount(), 0);
  // The missed attempt has already moved the timer on by a full delay. That is 30.6 frames, so the
  // next attempt falls on the 31st frame from here.
  const float due = spawn.timer;
  EXPECT_NEAR(due, Engine::Time::Now() + 0.51, 1e-4);
  // Looking down again before the timer is due lets the next attempt find the ground.
  camera->GetTransform().SetRotation(Engine::RenderCamera::LookRotation({0, 15, 0}, {0, 0, 0}));
  ExpectOneSpawnAt(spawn, due);
}

TEST_F(Spawner, DrawsOnlyUnlockedWavesAfterTheFirstWaveWhateverItsMinLevel) {
  const WaveRef open = MakeWave("open", 0.2f, 0);
  const WaveRef later = MakeWave("later", 0.2f, 2);
  settings->allWaves = {later, open};
  // The first wave needs two passed levels, yet it has to run in the case with only one; the
  // minimum level counts for the later draws.
  settings->firstWave = later;
  struct Case {
    int passedLevels;
    std::vector<std::string> available;
  };
  // With one level passed only "open" qualifies; with two, "later" does as well, and the list
  // keeps the order of allWaves.
  for (const Case& c : {Case{1, {open.Path()}}, Case{2, {later.Path(), open.Path()}}}) {
    SCOPED_TRACE(c.passedLevels);
    PassedLevels(c.passedLevels);
    Engine::Log::Capture capture;
    EnemySpawn& spawn = AddSpawner(0);
    EXPECT_EQ(spawn.CurrentWave().Path(), later.Path());
    EXPECT_EQ(capture.Infos().front(), "EnemySpawn: wave " + later.Path());
    std::vector<std::string> available;
    for (const WaveRef& wave : spawn.AvailableWaves()) available.push_back(wave.Path());
    EXPECT_EQ(available, c.available);
    std::set<std::string> drawn;
    for (int i = 0; i < 40; ++i) {
      // Twelve frames are 0.2 s, the length of both waves, so each step sees the spawner move on.
      // The first step must already be past the first wave, or "later" would get into the set of
      // the first case. Forty steps give a draw between two waves ample chance to show both.
      Frames(12);
      drawn.insert(spawn.CurrentWave().Path());
    }
    EXPECT_EQ(drawn, std::set<std::string>(c.available.begin(), c.available.end()));
    Engine::Destroy(spawn.GetGameObject());
    Frames(1);
  }
}

TEST_F(Spawner, LaterEnemiesAreFasterUpToTheSpeedCapAndTougherWithoutOne) {
  settings->baseSpeedMultiplier = 1.1f;
  settings->enemyMaxSpeedLevel = 10;
  // Twelve passed levels are two more than the speed cap of 10, so speed stops at 4 x 1.1^10,
  // about 10.37, while health goes on to the twelfth power.
  PassedLevels(12);
  EnemySpawn& spawn = AddSpawner(12);
  // One frame is enough, because the first spawn does not wait for the delay.
  Frames(1);
  const std::vector<EnemyComponent*> spawned = scene.FindAll<EnemyComponent>();
  ASSERT_EQ(spawned.size(), 1u);
  EXPECT_NEAR(spawned[0]->navMesh.Get()->Speed(), 4 * std::pow(1.1, 10), 1e-3);
  // 60 x 1.1^12 = 188.3, cut to 188.
  EXPECT_EQ(spawned[0]->health.Get()->MaxPoints(), 188);
  EXPECT_EQ(spawned[0]->health.Get()->CurrentPoints(), 188);
  EXPECT_NEAR(spawn.LevelTimer(), 1.0f / 60.0f, 1e-6f);
}

// Without gameplay settings (their file failed to load) the spawner starts with no wave and its
// enemies keep their own speed and health.
TEST_F(Spawner, WithoutSettingsItStartsWithNoWaveAndNothingScaled) {
  Engine::ResourceStore::Of(runtime).SetSingleton<Quarn::Core::GameplaySettings>(nullptr);
  PassedLevels(3);
  Engine::Log::Capture capture;
  EnemySpawn& spawn = AddSpawner(12);
  Seconds(1);
  EXPECT_EQ(spawn.CurrentAmount(), 0);
  EXPECT_TRUE(spawn.CurrentWave().Path().empty());
}

enum class Push { Win, Lose, Pause };

class SpawnerAfter : public Spawner, public ::testing::WithParamInterface<Push> {};

TEST_P(SpawnerAfter, AWinOrALossStopsItForGoodAndAPauseHoldsItsTimers) {
  const Push push = GetParam();
  Run();
  // At 0.25 s a spawn, the seconds run here come nowhere near the cap of 50, so a count that
  // stands still is due to the pushed state.
  EnemySpawn& spawn = AddSpawner(50, 0.25f);
  Seconds(1);
  const int before = spawn.CurrentAmount();
  ASSERT_GT(before, 0);
  const float levelTimer = spawn.LevelTimer();
  if (push == Push::Win) machine->Push(std::make_shared<Quarn::Core::WinState>());
  if (push == Push::Lose) machine->Push(std::make_shared<Quarn::Core::LoseState>());
  if (push == Push::Pause) machine->Push(std::make_shared<Quarn::Core::PauseState>());
  Seconds(2);
  EXPECT_EQ(spawn.IsStopped(), push != Push::Pause);
  EXPECT_EQ(spawn.LevelTimer(), levelTimer);
  // A win kills the living ones (their deaths count down); a loss or a pause leaves them.
  EXPECT_EQ(spawn.CurrentAmount(), push == Push::Win ? 0 : before);
  if (push == Push::Pause) {
    // Going back to the running state is all it takes to resume: spawning and the level timer both
    // go on from where they were held.
    machine->Push(std::make_shared<Quarn::Core::RunningState>());
    Seconds(1);
    EXPECT_GT(spawn.CurrentAmount(), before);
    EXPECT_GT(spawn.LevelTimer(), levelTimer);
  }
}

INSTANTIATE_TEST_SUITE_P(States, SpawnerAfter, ::testing::Values(Push::Win, Push::Lose, Push::Pause),
                         [](const ::testing::TestParamInfo<Push>& info) {
                           return std::string(info.param == Push::Win    ? "Win"
                                              : info.param == Push::Lose ? "Lose"
                                                                         : "Pause");
                         });

TEST_F(Spawner, BadWavesAreOneLineEachAndTheLevelGoesOn) {
  const WaveRef empty = MakeWave("empty", 0.2f, 0, false);
  settings->firstWave = empty;
  // "late" needs five passed levels and stays locked, so the empty wave is the only one to draw.
  // It comes up about ten times in two seconds, yet its error is logged once.
  settings->allWaves = {empty, MakeWave("late", 0.2f, 5)};
  Engine::Log::Capture capture;
  EnemySpawn& spawn = AddSpawner(10);
  Seconds(2);
  EXPECT_EQ(spawn.CurrentAmount(), 0);
  EXPECT_EQ(capture.Errors(),
            (std::vector<std::string>{"assets/waves/empty.json: enemies: expected at least one enemy template, found "
                                      "none; 'EnemySpawn' spawns nothing while this wave runs"}));
  Engine::Destroy(spawn.GetGameObject());
  Frames(1);

  // Nothing unlocked: the first wave goes on when it ends, with one line.
  capture.Clear();
  PassedLevels(0);
  settings->firstWave = MakeWave("first", 0.2f, 0);
  settings->allWaves = {MakeWave("late", 0.2f, 5)};
  EnemySpawn& second = AddSpawner(10);
  Seconds(2);
  EXPECT_EQ(second.CurrentWave().Path(), "assets/waves/first.json");
  // Two seconds at 0.1 s a spawn have room for about 20 enemies, so 10 is the cap, with no passed
  // levels added to it. Spawning is thus not disturbed by the wave being extended.
  EXPECT_EQ(second.CurrentAmount(), 10);
  EXPECT_EQ(capture.Errors(),
            (std::vector<std::string>{"EnemySpawn on 'EnemySpawn': availableWaves: expected at least one wave of "
                                      "GameplaySettings.allWaves with minLevel at most 0, found none; the current wave "
                                      "assets/waves/first.json goes on"}));
}

// A wave naming a template that is no enemy (a coin) says so as the spawner wakes, before any
// frame draws that kind, and only once.
TEST_F(Spawner, AWaveNamingANonEnemyTemplateIsOneLineAsItWakes) {
  constexpr const char* kCoin = "templates/collectables/coin.json";
  auto coin = Engine::ResourceStore::Of(runtime).Load<Engine::ObjectTemplate>(kCoin);
  ASSERT_TRUE(coin.Ok()) << coin.Error();
  auto wave = std::make_shared<Wave>();
  wave->enemies = {Wave::Template(kCoin, coin.Value())};
  wave->duration = 1000;
  settings->firstWave = {"assets/waves/coins.json", wave};
  settings->allWaves = {settings->firstWave};
  Engine::Log::Capture capture;
  EnemySpawn& spawn = AddSpawner(10);
  const std::vector<std::string> line{"assets/waves/coins.json: enemies: expected enemy templates with an "
                                      "EnemyComponent, found templates/collectables/coin.json; that kind is not "
                                      "spawned"};
  EXPECT_EQ(capture.Errors(), line);
  Seconds(1);
  EXPECT_EQ(spawn.CurrentAmount(), 0);
  EXPECT_EQ(capture.Errors(), line);
}

} // namespace

namespace {

TEST_F(Spawner, ASpawningLevelWithoutAWayToBeWonSaysSoOnItsFirstFrame) {
  settings->firstWave = MakeWave("first", 1000, 0);
  Engine::Log::Capture capture;
  scene.BeginBatch();
  // The spawner is built by hand here, since AddSpawner would add the Finish whose absence is
  // being tested.
  scene.CreateObject("EnemySpawn").AddComponent<EnemySpawn>().maxEnemiesOnField = 2;
  scene.EndBatch(true);
  Seconds(1);
  EXPECT_EQ(capture.Errors(), std::vector<std::string>{"Scene '" + scene.Name() + "': finish condition: " +
                                                       std::string(kFinishConditionsExpected)});
  EXPECT_EQ(CountLive<EnemyComponent>(), 2) << "the level goes on";
}

} // namespace
