// Projectiles on the shipped data (stats, pool types, templates) in a headless physics scene.

#include "ammo/Projectile.h"
#include "ammo/ArrowProjectile.h"
#include "ammo/ExplodingProjectile.h"
#include "ammo/Head.h"
#include "ammo/PierceProjectile.h"
#include "combat/Health.h"
#include "game/GameTypes.h"

#include "core/GameplaySettings.h"
#include "pools/PoolHub.h"
#include "pools/PoolMember.h"

#include "engine/data/ResourceStore.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Runtime.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using Quarn::Gameplay::Health;

namespace {

// gtest builds a new fixture for each test, so runtime, scene and pools start fresh and no
// projectile carries over from one test to the next.
class ProjectileFixture : public ::testing::Test {
protected:
  // The types are registered before any asset is loaded, since templates name component classes.
  // The settings are built here rather than loaded, with the one field set that tells explosions
  // which layer to hit.
  ProjectileFixture() {
    RegisterGameTypes();
    Engine::Platform::Install(runtime);
    hub = &scene.CreateObject("Pool hub").AddComponent<Quarn::PoolHub>();
    auto settings = std::make_shared<Quarn::Core::GameplaySettings>();
    settings->EnemyLayer = Engine::Layers::MaskOf({"Enemy"});
    Engine::ResourceStore::Of(runtime).SetSingleton<Quarn::Core::GameplaySettings>(settings);
  }

  // ShippedKindsLoadWithTheirPools compares this address with the stats a projectile holds, so
  // loading a path again has to give the same object.
  const ProjectileStats& Stats(const std::string& kind) {
    auto loaded = Engine::ResourceStore::Of(runtime).Load<ProjectileStats>("assets/projectiles/" + kind + ".json");
    EXPECT_TRUE(loaded.Ok()) << loaded.Error();
    return *loaded.Value();
  }

  // A target that survives many hits (grey death keeps it around), 1 x 2 x 1 on its layer.
  Health& Target(glm::vec3 at, const char* layer = "Enemy", const std::string& name = "Target") {
    Engine::GameObject& object = scene.CreateObject(name);
    object.SetLayer(Engine::Layers::IndexOf(layer));
    object.GetTransform().SetPosition(at);
    auto& box = object.AddComponent<Engine::BoxCollider>();
    box.SetSize({1, 2, 1});
    // Lifting the centre by half the height puts the feet at the object's origin. The box then
    // covers heights 0 to 2, with the default muzzle height of 1 in its middle; a target at z 4
    // has its front face at z 3.5.
    box.SetCentre({0, 1, 0});
    // The fields are filled in before the component joins the object, so anything that runs on
    // joining already sees them.
    auto health = std::make_unique<Health>();
    health->_maxPoints = 1000;
    health->_isGrayFadeout = true;
    return static_cast<Health&>(object.AddComponent(std::move(health)));
  }

  // The box is centred on the object: at (0, 1, 3) it spans heights -1 to 3 and z 2.75 to 3.25,
  // which blocks a shot at height 1.
  Engine::GameObject& Wall(glm::vec3 at) {
    Engine::GameObject& object = scene.CreateObject("Wall");
    object.GetTransform().SetPosition(at);
    object.AddComponent<Engine::BoxCollider>().SetSize({4, 4, 0.5f});
    return object;
  }

  // The 1000 is the _maxPoints given in Target; the two must change together.
  static float Taken(const Health& health) { return 1000 - health.CurrentPoints(); }

  // A shot in a member's order: subscribe, place, init (throws), detach.
  Projectile& Fire(const std::string& kind, Engine::GameObject* target, glm::vec3 from = {0, 1, 0}) {
    const ProjectileStats& stats = Stats(kind);
    Engine::GameObject* object = hub->Spawn(stats.PoolType(), from);
    EXPECT_NE(object, nullptr);
    auto* projectile = object->GetComponent<Projectile>();
    projectile->SubscribeProjectile();
    // glm takes w first, so this is the identity rotation. It clears whatever turn a reused
    // projectile kept from its last flight.
    object->GetTransform().SetPositionAndRotation(from, glm::quat(1, 0, 0, 0));
    projectile->InitProjectile(target ? &target->GetTransform() : nullptr, stats.Damage, {0, 0, 1});
    object->GetTransform().SetParent(nullptr, true);
    // The reference dangles once the object is destroyed. Tests that expect removal therefore keep
    // an Engine::Ref and ask IsAlive.
    return *projectile;
  }

  void Advance(double seconds) {
    // Adding 0.5 before the cast rounds to the nearest frame: 0.35 s gives 21 frames even if the
    // product comes out a hair below 21.
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) runtime.Frame(1.0 / 60.0);
  }

  // Must stay above `scene`: members are initialised in declaration order, and the scene reference
  // is taken from the runtime.
  Engine::Runtime runtime{Engine::RuntimeSettings{CROPFIRE_DATA_DIR}};
  Engine::Scene& scene = runtime.ActiveScene();
  Quarn::PoolHub* hub = nullptr;
};

// Both conditions matter: a projectile that was merely deactivated is inactive too, but its pool
// member is not waiting. One without a PoolMember counts as not waiting.
bool Waiting(Projectile& projectile) {
  auto* member = projectile.GetComponent<Quarn::PoolMember>();
  return member && member->IsWaiting() && !projectile.GetGameObject().ActiveSelf();
}

} // namespace

TEST_F(ProjectileFixture, ShippedKindsLoadWithTheirPools) {
  for (const char* kind : {"bullet", "pierce", "arrow", "grenade", "freeze"}) {
    const ProjectileStats& stats = Stats(kind);
    EXPECT_GT(stats.Damage, 0) << kind;
    ASSERT_TRUE(stats.PoolType().Get()) << kind;
    Engine::GameObject* object = hub->Spawn(stats.PoolType(), {0, 0, 0});
    ASSERT_NE(object, nullptr) << kind;
    auto* projectile = object->GetComponent<Projectile>();
    ASSERT_NE(projectile, nullptr) << kind;
    // Compares addresses, not values: the pooled template must refer to the very stats object that
    // names its pool.
    EXPECT_EQ(projectile->GetProjectileStat(), &stats) << kind;
  }
}

TEST_F(ProjectileFixture, BulletHitsOnlyTheFirstTargetAndGoesBackToItsPool) {
  Health& front = Target({0, 0, 4}, "Enemy", "Front");
  Health& back = Target({0, 0, 6}, "Enemy", "Back");
  // Aimed at the back target while the front one stands in the line, so the hit has to come from
  // contact and not from the chosen target.
  Projectile& bullet = Fire("bullet", &back.GetGameObject());
  Advance(1.0);
  EXPECT_EQ(Taken(front), 10);
  EXPECT_EQ(Taken(back), 0);
  EXPECT_TRUE(Waiting(bullet));
  // The attacker on record is the projectile's object, not a shooter.
  EXPECT_EQ(front.LastAttacker(), &bullet.GetGameObject());
}

TEST_F(ProjectileFixture, BulletOnAWallGoesBackWithoutDamage) {
  Health& behind = Target({0, 0, 6});
  Wall({0, 1, 3});
  Projectile& bullet = Fire("bullet", &behind.GetGameObject());
  Advance(1.0);
  EXPECT_EQ(Taken(behind), 0);
  EXPECT_TRUE(Waiting(bullet));
}

TEST_F(ProjectileFixture, ReusedBulletsDamageOncePerContact) {
  Health& target = Target({0, 0, 4});
  std::vector<Engine::GameObject*> objects;
  for (int shot = 0; shot < 6; ++shot) {
    objects.push_back(&Fire("bullet", &target.GetGameObject()).GetGameObject());
    // Long enough for the bullet to hit and return to its pool before the next shot; otherwise the
    // reuse checked below could not be told from a pool running dry.
    Advance(0.6);
  }
  // Six hits of 10. A reused bullet that answered one contact twice, say through a subscription
  // left from its first flight, would push this above 60.
  EXPECT_EQ(Taken(target), 60);
  // Four were made in advance; the fifth shot took the first one back out of the queue.
  EXPECT_EQ(objects[4], objects[0]);
  // This object has been thrown twice, so damage that added up from throw to throw would show here
  // as 20.
  EXPECT_EQ(objects[4]->GetComponent<Projectile>()->damage, 10);
}

TEST_F(ProjectileFixture, PiercingBulletPassesTwoTargetsAndIsRemovedAtTheThird) {
  Health& a = Target({0, 0, 3}, "Enemy", "A");
  Health& b = Target({0, 0, 5}, "Enemy", "B");
  Health& c = Target({0, 0, 7}, "Enemy", "C");
  Health& d = Target({0, 0, 9}, "Enemy", "D");
  // Held as a weak Ref, because this kind is destroyed at the end rather than returned to its
  // pool.
  const Engine::Ref<Engine::GameObject> bullet(&Fire("pierce", &d.GetGameObject()).GetGameObject());
  Advance(1.5);
  EXPECT_EQ(Taken(a), 8);
  EXPECT_EQ(Taken(b), 8);
  EXPECT_EQ(Taken(c), 8);
  EXPECT_EQ(Taken(d), 0);
  EXPECT_FALSE(bullet.IsAlive());
}

TEST_F(ProjectileFixture, PiercingBulletOnAWallIsRemovedAtOnce) {
  Health& behind = Target({0, 0, 6});
  Wall({0, 1, 3});
  const Engine::Ref<Engine::GameObject> bullet(&Fire("pierce", &behind.GetGameObject()).GetGameObject());
  Advance(1.0);
  EXPECT_EQ(Taken(behind), 0);
  EXPECT_FALSE(bullet.IsAlive());
}

TEST_F(ProjectileFixture, ProjectileWithoutATargetDestroysItselfAndNeverFlies) {
  const Engine::Ref<Engine::GameObject> bullet(&Fire("bullet", nullptr).GetGameObject());
  // Fire goes on using the object after InitProjectile, so the check waits for a frame instead of
  // looking straight away.
  runtime.Frame();
  EXPECT_FALSE(bullet.IsAlive());
}

// The two distances, 8 and 12, lie on either side of the point where the arrow changes from free
// flight to following a path.
TEST_F(ProjectileFixture, NearArrowFliesUnderPhysicsFarArrowFollowsItsPathAtItsSpeed) {
  Health& near = Target({0, 0, 8}, "Enemy", "Near");
  auto& nearArrow = static_cast<ArrowProjectile&>(Fire("arrow", &near.GetGameObject()));
  EXPECT_FALSE(nearArrow.IsHoming());
  EXPECT_FALSE(nearArrow.rb.Get()->IsKinematic());

  // Three units to the side, so the near target's box, from x -0.5 to 0.5, and the first arrow
  // stay out of this flight.
  Health& far = Target({-3, 0, 12}, "Enemy", "Far");
  Engine::GameObject& headObject = scene.CreateObject("Head", &far.GetTransform());
  headObject.GetTransform().SetLocalPosition({0, 2.2f, 0});
  headObject.AddComponent<Head>();
  // 12 units at 2.5 units a second: 4.8 s.
  const ProjectileStats& stats = Stats("arrow");
  // Thrown by hand instead of through Fire, because speed, offset and curve must be set before
  // InitProjectile starts the flight. No offset and an empty curve keep the timing a matter of
  // distance over speed.
  Engine::GameObject* object = hub->Spawn(stats.PoolType(), {-3, 1, 0});
  auto& arrow = *object->GetComponent<ArrowProjectile>();
  arrow.flySpeed = 2.5f;
  arrow.yOffset = 0;
  arrow.NoiseCurve = Engine::Curve();
  arrow.SubscribeProjectile();
  arrow.InitProjectile(&far.GetTransform(), stats.Damage, {0, 0, 1});
  EXPECT_TRUE(arrow.IsHoming());
  EXPECT_TRUE(arrow.rb.Get()->IsKinematic());
  // Its trigger meets the target's box half a unit before the path's end (11.5 / 2.5 = 4.6 s).
  Advance(4.5);
  EXPECT_TRUE(arrow.IsHoming());
  EXPECT_EQ(Taken(far), 0);
  // Brings the total to 4.9 s, past both the contact at 4.6 s and the path's end at 4.8 s, so a
  // second hit at the end would show up in the damage.
  Advance(0.4);
  EXPECT_FALSE(arrow.IsHoming());
  EXPECT_EQ(Taken(far), 15) << "the contact hit once; the stopped path does not hit again at its end";

  // Stuck in the head: it moves with the victim and listens to no more contacts.
  EXPECT_EQ(arrow.GetTransform().Parent(), &headObject.GetTransform());
  EXPECT_FALSE(arrow.IsSubscribed());
  const glm::vec3 before = arrow.GetTransform().Position();
  far.GetTransform().SetPosition({-1, 0, 12});
  Advance(0.1);
  // The victim moved from x -3 to -1, so the arrow must have moved by 2 as well. Its position is
  // read again after some frames to show that nothing pulls it back onto its old path.
  EXPECT_NEAR(glm::distance(arrow.GetTransform().Position(), before + glm::vec3(2, 0, 0)), 0, 1e-4f);
  EXPECT_EQ(Taken(far), 15);
  // Stuck for good, it is no physics body any more, so a long fight does not pile them up there.
  EXPECT_FALSE(arrow.rb.Get()->IsActiveAndEnabled());
  EXPECT_FALSE(arrow.GetComponent<Engine::Collider>()->IsActiveAndEnabled());
  // Thrown again, it is one again.
  arrow.GetTransform().SetParent(nullptr, true);
  arrow.SubscribeProjectile();
  arrow.InitProjectile(&far.GetTransform(), stats.Damage, {0, 0, 1});
  EXPECT_TRUE(arrow.rb.Get()->IsActiveAndEnabled());
  EXPECT_TRUE(arrow.GetComponent<Engine::Collider>()->IsActiveAndEnabled());
}

// The same distance as the far arrow above, but the target has no Head below it. The contact still
// deals its 15 points before the arrow goes inactive.
TEST_F(ProjectileFixture, ArrowWithoutAHeadToStickInIsDeactivated) {
  Health& target = Target({0, 0, 12});
  Projectile& arrow = Fire("arrow", &target.GetGameObject());
  Advance(3.0);
  EXPECT_EQ(Taken(target), 15);
  EXPECT_FALSE(arrow.GetGameObject().ActiveSelf());
}

// The endings that only deactivate a projectile leave it inactive where it ended, out of its pool;
// once none waits there, the pool hands the spent ones out again instead of making more, so a long
// fight does not pile them up. A shrunk arrow comes back at its own scale.
TEST_F(ProjectileFixture, SpentProjectilesAreHandedOutAgainOnceTheirPoolRunsDry) {
  // `seconds` has to outlast the flight and the ending after it; `targetVanishes` destroys the
  // target once the projectile is on its way.
  struct Ending {
    const char* name;
    const char* kind;
    bool targetVanishes;
    double seconds;
  };
  const Ending endings[] = {
      {"freezing charge after its explosion", "freeze", false, 1.0},
      {"arrow whose target vanished on the way", "arrow", true, 4.5},
      {"arrow without a head to stick in", "arrow", false, 3.0},
  };
  for (const Ending& ending : endings) {
    SCOPED_TRACE(ending.name);
    std::set<Engine::GameObject*> used;
    for (int shot = 0; shot < 5; ++shot) {
      Health& target = Target({0, 0, 12});
      Projectile& projectile = Fire(ending.kind, &target.GetGameObject());
      used.insert(&projectile.GetGameObject());
      // Read right after the throw, before a frame runs: an arrow that shrank at its last ending
      // must already be back at full size.
      EXPECT_EQ(projectile.GetTransform().LocalScale(), glm::vec3(1)) << "shot " << shot;
      if (ending.targetVanishes) Engine::Destroy(target.GetGameObject());
      Advance(ending.seconds);
      EXPECT_FALSE(projectile.GetGameObject().ActiveSelf()) << "shot " << shot;
      EXPECT_EQ(projectile.GetTransform().Parent(), nullptr) << "shot " << shot;
      // Inactive but not waiting is the mark of a spent projectile; a returned one would be
      // waiting, and the reuse below would prove nothing.
      EXPECT_FALSE(projectile.GetComponent<Quarn::PoolMember>()->IsWaiting()) << "shot " << shot;
      // Clears the line of fire, so the next shot meets its own target and not the one left from
      // this round.
      if (!ending.targetVanishes) target.GetTransform().SetPosition({100, 0, 0});
    }
    // The set keeps distinct objects, so five shots giving four entries means the fifth took a
    // spent one.
    EXPECT_EQ(used.size(), 4u) << "five shots from the four members made in advance";
  }
}

// flyDuration works as a rate: 1 / 2.5 = 0.4 s. At a fixed speed, 20 units would take 2.5 times as
// long as 8, so passing the same window of 0.35 to 0.45 s at both distances shows that the time
// does not depend on the distance.
TEST_F(ProjectileFixture, GrenadePathLastsFlyDurationWhateverTheDistance) {
  for (float distance : {8.0f, 20.0f}) {
    Health& target = Target({0, 0, distance});
    Projectile& projectile = Fire("grenade", &target.GetGameObject());
    auto& grenade = static_cast<GrenadeProjectile&>(projectile);
    // Re-throw with the default rate, 2.5 a second: 0.4 s.
    grenade.flyDuration = 2.5f;
    grenade.GetTransform().SetPosition({0, 1, 0});
    // Replaces the throw begun in Fire; the single explosion counted below shows that the first
    // one does not go off as well.
    grenade.InitProjectile(&target.GetTransform(), 25, {0, 0, 1});
    Advance(0.35);
    EXPECT_EQ(grenade.Explosions(), 0) << distance;
    Advance(0.1);
    EXPECT_EQ(grenade.Explosions(), 1) << distance;
    EXPECT_EQ(Taken(target), 25) << distance;
    // Left in place, the target at 8 would stand in the way of the throw to 20.
    target.GetTransform().SetPosition({100, 0, 0});
  }
}

TEST_F(ProjectileFixture, ExplosionHitsOnlyEnemyLayerCollidersWithinTheRadius) {
  // The freezing charge's radius is 2.5 around where its path ends (the target's origin).
  Health& aimed = Target({0, 0, 10}, "Enemy", "Aimed");
  // The nearest face counts, not the origin: this box begins 1.5 from the centre, while the one at
  // x 4 begins at 3.5, beyond the radius. The friend at x -2 is just as close as this enemy, so
  // its layer alone can spare it.
  Health& nearEnemy = Target({2, 0, 10}, "Enemy", "Near enemy");
  Health& farEnemy = Target({4, 0, 10}, "Enemy", "Far enemy");
  Health& nearFriend = Target({-2, 0, 10}, "Player", "Near friend");
  Projectile& charge = Fire("freeze", &aimed.GetGameObject());
  Advance(1.0);
  EXPECT_EQ(Taken(aimed), 12);
  EXPECT_EQ(Taken(nearEnemy), 12);
  EXPECT_EQ(Taken(farEnemy), 0);
  EXPECT_EQ(Taken(nearFriend), 0);
  EXPECT_FALSE(charge.GetGameObject().ActiveSelf()) << "the freezing charge deactivates after exploding";
}

TEST_F(ProjectileFixture, ExplosionInACrowdDamagesEveryoneInTheRadius) {
  // 80 enemies packed just behind the aimed one, out of the charge's way but within its 2.5 units.
  Health& aimed = Target({0, 0, 10}, "Enemy", "Aimed");
  std::vector<Health*> crowd;
  // The farthest origin is at (-1.2, 0, 12.11), about 2.43 from the centre at z 10. The front
  // faces start at z 10.7, behind the aimed box's back at 10.5, so the charge does not touch the
  // crowd on its way.
  for (int x = 0; x < 10; ++x)
    for (int z = 0; z < 8; ++z) crowd.push_back(&Target({-1.2f + x * 0.26f, 0, 11.2f + z * 0.13f}, "Enemy", "Crowd"));
  Fire("freeze", &aimed.GetGameObject());
  Advance(1.0);
  EXPECT_EQ(Taken(aimed), 12);
  int damaged = 0;
  // Tests for exactly one hit of 12, so an enemy struck twice is missing from the count just like
  // one not struck.
  for (const Health* member : crowd) damaged += Taken(*member) == 12 ? 1 : 0;
  EXPECT_EQ(damaged, 80);
}

TEST_F(ProjectileFixture, GrenadeFeedbackSendsItBackToItsPool) {
  Health& target = Target({0, 0, 10});
  Projectile& grenade = Fire("grenade", &target.GetGameObject());
  Advance(1.0);
  EXPECT_EQ(Taken(target), 25);
  // Unlike the freezing charge, which stays out of its pool after exploding, the grenade has to be
  // waiting in its pool here.
  EXPECT_TRUE(Waiting(grenade));
}
