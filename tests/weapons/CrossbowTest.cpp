// The crossbow member: crates drawn from the squad's store in the store's order, the chainsaw when
// the store runs dry, the per-frame chainsaw rule, the fall-back shot and a crate it cannot fire.

#include "WeaponScene.h"

#include "weapons/PistolMember.h"

#include "ammo/ProjectileContainer.h"

#include "engine/physics/Collider.h"

#include <cmath>

using namespace WeaponTest;

namespace {

// A squad of one crossbow with a crate store beside it. Tests set the switches on core before
// Build, so they hold from the member's first step.
class Crossbow : public WeaponScene {
protected:
  PistolMember& Build() {
    BuildSquadOf({"crossbow"});
    AddStore();
    Step();
    return Kind<PistolMember>(0);
  }
  // A crate of the pool `name` ("crate" holds arrows) dropped in the store's reach and picked up.
  ProjectileContainer& PickUp(const std::string& name) {
    // The count is read before the crate appears, and the wait ends when it has grown by one.
    // Picking up crates one by one like this fixes their order in the store.
    const int before = store->ProjectilesCount();
    Engine::GameObject* object = hub->Spawn(Pool("assets/ammo/" + name + ".pool.json"), {0.6f, 0.3f, -0.6f});
    if (!object) throw std::runtime_error("no crate from " + name);
    auto& crate = *object->GetComponent<ProjectileContainer>();
    // Failures throw because the method returns a reference, and a fatal assertion works only in a
    // function that returns nothing.
    if (!RunUntil([&] { return store->ProjectilesCount() == before + 1; }, 1))
      throw std::runtime_error("the store never took the crate of " + name);
    return crate;
  }
  static bool Shown(const Engine::Ref<Engine::GameObject>& object) { return object.Get()->ActiveSelf(); }
};

// The store hands crates out from the top. Picked up as arrow, bullet and pierce, they are fired
// as pierce, bullet and arrow. Only when all three are gone does the chainsaw replace the
// crossbow.
TEST_F(Crossbow, FiresTheCratesInTheStoresOrderThenHoldsItsChainsawWhileEnemiesStayInRange) {
  core->UseSaw = true;
  PistolMember& member = Build();
  for (const char* name : {"crate", "crate_bullet", "crate_pierce"}) PickUp(name);
  EnemyComponent& enemy = Enemy({0, 0, 4}, 1e6f);
  Run();
  ASSERT_TRUE(RunUntil([&] { return fired.size() == 3; }, 5));
  // Last picked up, first fired.
  std::vector<std::string> kinds;
  for (const Fired& shot : fired) kinds.push_back(shot.kind);
  EXPECT_EQ(kinds, (std::vector<std::string>{"assets/projectiles/pierce.json", "assets/projectiles/bullet.json",
                                             "assets/projectiles/arrow.json"}));
  EXPECT_TRUE(Shown(member.crossBow));
  EXPECT_FALSE(Shown(member.chainSaw));

  ASSERT_TRUE(RunUntil([&] { return Shown(member.chainSaw); }, 3)) << "the empty store turns it to the chainsaw";
  EXPECT_FALSE(Shown(member.crossBow));
  EXPECT_EQ(member.clipPlayer.Get()->CurrentClipName(PistolMember::kSawLayer), "SwordIdle");
  // Three seconds with an enemy in range would be enough for further shots, so the unchanged count
  // shows that the hidden crossbow doesn't fall back on its default projectile.
  RunFor(3);
  EXPECT_EQ(fired.size(), 3u) << "no shot with the crossbow hidden";
  EXPECT_TRUE(Shown(member.chainSaw)) << "kept out: the store is empty and an enemy is in range";

  // The store is still empty, so the missing enemy alone puts the chainsaw away and brings the
  // crossbow back.
  Engine::Destroy(enemy.GetGameObject());
  ASSERT_TRUE(RunUntil([&] { return !Shown(member.chainSaw); }, 1));
  EXPECT_TRUE(Shown(member.crossBow));
  EXPECT_FALSE(member.clipPlayer.Get()->IsPlaying(PistolMember::kSawLayer));
}

// UseSaw is left as it comes, and the member goes on shooting arrows from an empty store instead
// of changing weapon.
TEST_F(Crossbow, WithoutTheSawAnEmptyStoreFiresTheDefaultProjectile) {
  Build();
  Enemy({0, 0, 4}, 1e6f);
  Run();
  ASSERT_TRUE(RunUntil([&] { return fired.size() == 2; }, 3));
  for (const Fired& shot : fired) EXPECT_EQ(shot.kind, "assets/projectiles/arrow.json");
}

TEST_F(Crossbow, ACrateItCannotFireIsSpentWithOneErrorAndTheDefaultShotGoesInstead) {
  // Capturing starts before the squad is built, so errors from its first step would be counted
  // too.
  Engine::Log::Capture capture;
  PistolMember& member = Build();
  ProjectileContainer& odd = PickUp("crate_bullet");
  (void)odd;
  // A crate whose "projectile" is an effect: no Projectile on its template's root.
  for (int i = 0; i < 2; ++i) {
    Engine::GameObject* object = hub->Spawn(Pool("assets/ammo/crate.pool.json"), {0.6f, 0.3f, -0.6f});
    // The projectile is swapped before the store takes the crate, so it is already the wrong kind
    // when the member draws it. The two odd crates end up on top of the good one and are drawn
    // first.
    object->GetComponent<ProjectileContainer>()->projectile =
        Asset<Engine::ObjectTemplate>("templates/weapons/muzzle_flash.json");
    const int before = store->ProjectilesCount();
    ASSERT_TRUE(RunUntil([&] { return store->ProjectilesCount() == before + 1; }, 1));
  }
  Enemy({0, 0, 4}, 1e6f);
  Run();
  ASSERT_TRUE(RunUntil([&] { return fired.size() == 3; }, 5));
  EXPECT_EQ(fired[0].kind, "assets/projectiles/arrow.json");
  EXPECT_EQ(fired[1].kind, "assets/projectiles/arrow.json");
  EXPECT_EQ(fired[2].kind, "assets/projectiles/bullet.json") << "the good crate below is fired in its turn";
  // Two crates fail but only one error is logged, so the message isn't repeated for each crate.
  // Each failed crate is still used up, or the bullet below would never be reached.
  EXPECT_EQ(MemberErrors(capture),
            std::vector<std::string>{"PistolMember on 'Member 0': storage: expected a crate whose projectile template "
                                     "has a Projectile on its root with a pool type, found "
                                     "'templates/weapons/muzzle_flash.json'; the member fires its defaultProjectile "
                                     "instead"});
  EXPECT_TRUE(member.IsUsable());
}

// The per-frame rule: field seeds bring the chainsaw out; whether the crossbow stays in hand follows
// CanShootAndCut; the saw model shows only with VisibleSaw.
struct SawCase {
  bool canShootAndCut;
  bool visibleSaw;
};
// Runs the seed test once for each pair of switches listed at the instantiation below.
class SeedSaw : public Crossbow, public ::testing::WithParamInterface<SawCase> {};

TEST_P(SeedSaw, SeedsBringTheChainsawOutUntilTheyAreLeftBehind) {
  // The switches must be set before Build, because whether the saw model shows is checked right
  // after it, with no seeds about yet.
  core->CanShootAndCut = GetParam().canShootAndCut;
  core->VisibleSaw = GetParam().visibleSaw;
  PistolMember& member = Build();
  PickUp("crate"); // a store with crates: no saw for want of ammunition
  EXPECT_EQ(Shown(member.chainSawModel), GetParam().visibleSaw);
  Engine::GameObject& seeds = scene.CreateObject("Seeds");
  seeds.SetLayer(Engine::Layers::IndexOf("Field"));
  // The seeds are put exactly where the member's seed sensor is, on the field layer, so the sensor
  // meets them without anything having to move.
  seeds.GetTransform().SetPosition(member.seedOverlap.Get()->GetTransform().Position());
  seeds.AddComponent<Engine::BoxCollider>().SetSize({0.4f, 0.4f, 0.4f});
  ASSERT_TRUE(RunUntil([&] { return Shown(member.chainSaw); }, 1));
  EXPECT_EQ(Shown(member.crossBow), GetParam().canShootAndCut);
  // Without an active audio engine no source can play, so the sound is required only where there
  // is one.
  EXPECT_TRUE(member.chainSawSound.Get()->Source()->IsPlaying() || !Engine::AudioSystem::CurrentEngine()->Active());
  // Removing the seeds is enough to end the cutting: the chainsaw goes and the crossbow is back,
  // whatever the switches say.
  Engine::Destroy(seeds);
  ASSERT_TRUE(RunUntil([&] { return !Shown(member.chainSaw); }, 1));
  EXPECT_TRUE(Shown(member.crossBow));
}

INSTANTIATE_TEST_SUITE_P(Switches, SeedSaw,
                         ::testing::Values(SawCase{false, false}, SawCase{true, true}, SawCase{false, true}));

TEST_F(Crossbow, BoardingHidesTheChainsaw) {
  core->UseSaw = true;
  PistolMember& member = Build();
  // The chainsaw is swung by a direct call, so no seeds or enemies are needed, and boarding is the
  // only thing between its being shown and hidden.
  member.SwingChainsaw();
  ASSERT_TRUE(Shown(member.chainSaw));
  Engine::GameObject& helicopter = scene.CreateObject("Helicopter");
  Engine::GameObject& climb = scene.CreateObject("Climb", &helicopter.GetTransform());
  member.GetInHelicopter(helicopter.GetTransform(), climb.GetTransform());
  EXPECT_FALSE(Shown(member.chainSaw));
}

} // namespace
