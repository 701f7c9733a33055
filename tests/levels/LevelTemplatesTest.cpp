// The shipped room pieces: every template under templates/levels loads; a portal copy is complete
// (no error line), throws enemies out, and breaks (shaking the level's camera) when its core is
// shot down; the door copy asks for its passage, which each scene instance adds.

#include "RoomScene.h"

#include "cameras/CamerasHasher.h"

#include "engine/cameras/CameraNoise.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/core/Log.h"

#include <filesystem>

namespace {

class LevelTemplates : public RoomTest::RoomScene {};

} // namespace

TEST_F(LevelTemplates, EveryLevelPieceLoads) {
  const std::filesystem::path folder = std::filesystem::path(CROPFIRE_DATA_DIR) / "templates/levels";
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    // EXPECT rather than ASSERT keeps the loop going after a piece that fails, so one run names
    // each broken template through its load error.
    auto loaded = Engine::ResourceStore::Of(runtime).Load<Engine::ObjectTemplate>("templates/levels/" +
                                                                                  entry.path().filename().string());
    EXPECT_TRUE(loaded.Ok()) << loaded.Error();
  }
}

TEST_F(LevelTemplates, APortalCopyThrowsEnemiesOutAndBreaksWhenShotDown) {
  BuildSquad(1);
  auto coin = Engine::ResourceStore::Of(runtime).Load<Engine::ObjectTemplate>("templates/collectables/coin.json");
  ASSERT_TRUE(coin.Ok()) << coin.Error();
  // Must be set before the core dies: the break reads the reward from the settings and turns it
  // into the 30 Collectable objects counted below.
  settings->RewardTemplate = {"templates/collectables/coin.json", coin.Value()};
  settings->Pickable = "Pickable";
  scene.CreateObject("Pool hub").AddComponent<Quarn::PoolHub>();
  // The camera rig of a level scene, whose noise channel the portal's break shakes.
  Engine::GameObject& cam = scene.CreateObject("Squad camera");
  auto& camera = cam.AddComponent<Engine::VirtualCamera>();
  cam.AddComponent<Engine::CameraNoise>().amplitudeGain = 0;
  scene.CreateObject("Cameras").AddComponent<Quarn::Cameras::CamerasHasher>()._vcams = {
      Engine::Ref<Engine::VirtualCamera>(&camera)};
  Engine::Log::Capture capture(false);
  Engine::GameObject* portalObject = Spawn("templates/levels/portal.json", {0, 0, 12});
  // The rest of the test dereferences these pointers, so a portal.json that lacks the spawn point,
  // its health or its portal ends the test here instead of crashing the run.
  ASSERT_NE(portalObject, nullptr);
  auto* point = portalObject->GetComponent<EnemySpawnPoint>();
  ASSERT_NE(point, nullptr);
  ASSERT_NE(point->health.Get(), nullptr);
  ASSERT_NE(point->portal.Get(), nullptr);
  // The streamed message is evaluated only when the expectation fails, so index 0 is read only
  // from a list that holds an error.
  EXPECT_TRUE(capture.Errors().empty()) << capture.Errors()[0];

  Engine::GameObject* enemyObject = Spawn("templates/enemies/enemy.json", point->GetTransform().Position());
  point->SpawnEnemy(*enemyObject->GetComponent<EnemyComponent>());
  // The enemy's navMesh stays disabled during its jump out of the portal; 70 frames at 60 a
  // second, about 1.17 s, outlast the jump.
  Frames(70);
  EXPECT_TRUE(enemyObject->GetComponent<EnemyComponent>()->navMesh.Get()->IsEnabled());

  Portal& look = *point->portal.Get();
  // Kill deals the current points plus one, so the test holds whatever health portal.json gives
  // the core.
  Kill(*point->health.Get());
  Frames(1);
  EXPECT_TRUE(look.IsBroken());
  EXPECT_EQ(scene.FindAll<Quarn::Gameplay::Collectable>().size(), 30u);
  for (const auto& piece : look.rigidbodies) EXPECT_FALSE(piece.Get()->IsKinematic());
  EXPECT_TRUE(capture.Errors().empty()) << capture.Errors()[0];
}

TEST_F(LevelTemplates, TheDoorCopyAsksForItsPassage) {
  Engine::Log::Capture capture;
  Engine::GameObject* door = Spawn("templates/levels/door.json", {0, 0, 0});
  ASSERT_NE(door, nullptr);
  // The whole list is compared, so a second error of another kind would fail too. The message is
  // already there after the spawn, before the door is used, and a door without a passage must
  // still open.
  EXPECT_EQ(capture.Errors(), std::vector<std::string>{"Door on 'Door': navArea: expected a NavMeshBox of kind Area "
                                                       "among its children, found none; the door opens but no path "
                                                       "goes through it"});
  door->GetComponent<Door>()->OpenDoor();
  EXPECT_TRUE(door->GetComponent<Door>()->IsOpened());
}
