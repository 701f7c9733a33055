// The speed-and-zoom rule on the real ammunition store (templates/ammo/storage.json on the squad)
// and the zoom controller: the ratio of crates carried drives desiredSpeed and the zoom target,
// at the store's moments and when the in-field flag is set, and never for upgrade crates.

#include "SquadScene.h"

#include "ammo/ProjectileContainer.h"
#include "ammo/Storage.h"
#include "pools/PoolHub.h"

#include <cmath>

using namespace SquadTest;

namespace {

class SpeedAndZoom : public SquadScene {
protected:
  SpeedAndZoom() {
    hub = &scene.CreateObject("Pool hub").AddComponent<Quarn::PoolHub>();
    tools = &Camera();
    BuildSquad(1);
    Engine::GameObject* made = Engine::Instantiate(Template("templates/ammo/storage.json"), &squad->GetTransform());
    storage = made ? made->GetComponent<Storage>() : nullptr;
    EXPECT_NE(storage, nullptr);
    Frames(2);
  }
  const Engine::ObjectTemplate& Template(const std::string& path) {
    auto loaded = runtime.Resources().Load<Engine::ObjectTemplate>(path);
    EXPECT_TRUE(loaded.Ok()) << loaded.Error();
    return *loaded.Value();
  }
  // Upgrade crates: onto the pile without running the rule.
  void Carry(int count) { storage->CreateProjectilesUpgrade(Template("templates/ammo/crate.json"), count); }

  Quarn::PoolHub* hub = nullptr;
  Quarn::Cameras::CameraTools* tools = nullptr;
  Storage* storage = nullptr;
};

TEST_F(SpeedAndZoom, TheCratesCarriedSetTheDesiredSpeedAndTheZoomTarget) {
  struct Case {
    int crates;
    float speedFactor;
    float zoom; // cameraZoomRange is (10, 20)
  };
  const Case cases[] = {{0, 1.0f, 10}, {25, 1.5f, 15}, {30, 1.6f, 16}, {50, 2.0f, 20}, {60, 2.0f, 20}};
  int carried = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.crates);
    Carry(c.crates - carried);
    carried = c.crates;
    storage->DoBuffs(); // a pick-up's moment
    EXPECT_FLOAT_EQ(squad->desiredSpeed, c.speedFactor * squad->_speed);
    EXPECT_FLOAT_EQ(tools->Target(), c.zoom);
  }
}

TEST_F(SpeedAndZoom, UpgradeCratesDoNotRunTheRuleAndEveryHandOutDoes) {
  Carry(10);
  EXPECT_FLOAT_EQ(squad->desiredSpeed, 5);
  EXPECT_EQ(storage->ProjectilesCount(), 10);
  storage->GetProjectile();
  EXPECT_FLOAT_EQ(squad->desiredSpeed, 5 * (1 + 9 / 50.0f));
  // Also a request to an empty store.
  while (storage->ProjectilesCount() > 0) storage->GetProjectile();
  squad->desiredSpeed = 99;
  EXPECT_EQ(storage->GetProjectile(), nullptr);
  EXPECT_FLOAT_EQ(squad->desiredSpeed, 5);
}

TEST_F(SpeedAndZoom, EachCratePickedUpFromTheGroundRunsTheRule) {
  const std::string pool = "assets/ammo/crate.pool.json";
  auto type = runtime.Resources().Load<Quarn::PoolType>(pool);
  ASSERT_TRUE(type.Ok()) << type.Error();
  for (int i = 0; i < 3; ++i) {
    const float angle = static_cast<float>(i) * 0.7f;
    hub->Spawn(Quarn::PoolTypeRef(pool, type.Value()), {0.8f * std::cos(angle), 0.3f, 0.8f * std::sin(angle)});
  }
  Frames(storage->framesSkip);
  ASSERT_EQ(storage->ProjectilesCount(), 3);
  EXPECT_FLOAT_EQ(squad->desiredSpeed, 5 * (1 + 3 / 50.0f));
  EXPECT_FLOAT_EQ(tools->Target(), 10 + 10 * 3 / 50.0f);
}

TEST_F(SpeedAndZoom, InAFieldTheDesiredSpeedIsLeftToTheFieldAndLeavingRestoresIt) {
  Carry(25);
  storage->DoBuffs();
  tools->SetInField(true);
  squad->desiredSpeed = 7; // what the field detector sets
  storage->DoBuffs();
  EXPECT_FLOAT_EQ(squad->desiredSpeed, 7);
  EXPECT_FLOAT_EQ(tools->Target(), 10); // pinned to cameraZoomRange.x in a field
  tools->SetInField(false);
  EXPECT_FLOAT_EQ(squad->desiredSpeed, 7.5f);
  EXPECT_FLOAT_EQ(tools->Target(), 15);
}

} // namespace
