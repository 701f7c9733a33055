// The shipped enemy data: every template under templates/enemies loads, and the enemy, the bomb
// and the shielded enemy work as copies against a real squad: complete (no error line), chasing,
// hitting, dying with their clip, exploding, shedding the shield.

#include "EnemyScene.h"

#include "enemies/DeadParts.h"
#include "enemies/FloatingDamageNumbers.h"
#include "enemies/Shield.h"

#include "engine/core/Log.h"

#include <glm/geometric.hpp>

#include <filesystem>

using namespace EnemyTest;

namespace {

// Checks the data on disk through the components it produces. Spawn copies a template into the
// scene, and the test then reads the copy's wiring, steps time and drives it into a hit, an
// explosion or a death. Damage and health are read from the copies rather than written here, so
// those values can be retuned without touching the tests. Settings that shape a copy as it wakes,
// such as the look, are made before Spawn.
class EnemyTemplates : public EnemyScene {};

TEST_F(EnemyTemplates, EveryEnemyTemplateLoads) {
  const std::filesystem::path folder = std::filesystem::path(CROPFIRE_DATA_DIR) / "templates/enemies";
  int files = 0;
  // Walks the folder itself, so a new template is covered without being listed. Everything in
  // there must load as an object template.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string relative = "templates/enemies/" + entry.path().filename().string();
    auto loaded = Engine::ResourceStore::Of(runtime).Load<Engine::ObjectTemplate>(relative);
    EXPECT_TRUE(loaded.Ok()) << loaded.Error();
    ++files;
  }
  // Keeps a folder with too few files from passing unnoticed, since the loop alone would accept an
  // empty one.
  EXPECT_GE(files, 6);
  auto clipSet = Engine::ResourceStore::Of(runtime).Load<Animations>(kClips);
  ASSERT_TRUE(clipSet.Ok()) << clipSet.Error();
  for (const Animations::Clip* clip :
       {&clipSet.Value()->UnarmedIdle, &clipSet.Value()->UnarmedRun, &clipSet.Value()->Death})
    EXPECT_NE(clip->Get(), nullptr) << clip->Path();
}

TEST_F(EnemyTemplates, TheEnemyChasesHitsAndDiesWithItsClip) {
  // Long enough that the removal seen below is the enemy's own and not the end of the grey corpse.
  settings->grayCorpseLifetime = 10;
  BuildSquad(1);
  SquadMember& member = Member(0);
  Frames(1);
  // Opened after the squad is up, so the lines caught belong to the spawned enemy.
  Engine::Log::Capture capture;
  Engine::GameObject* object = Spawn("templates/enemies/enemy.json", {0, 0, 5});
  ASSERT_NE(object, nullptr);
  // The message is evaluated just on failure, when the list has a first entry to show.
  EXPECT_TRUE(capture.Errors().empty()) << capture.Errors().front();
  EnemyComponent& enemy = *object->GetComponent<EnemyComponent>();
  EXPECT_TRUE(enemy.IsUsable());
  EXPECT_EQ(object->Layer(), SquadTest::TargetLayer());
  ASSERT_NE(enemy.clipPlayer.Get(), nullptr);
  EXPECT_EQ(enemy.clipPlayer.Get()->CurrentClipName(), "UnarmedIdle");
  EXPECT_TRUE(enemy.stickman.Get()->ActiveSelf());
  EXPECT_FALSE(enemy.capsule.Get()->ActiveSelf());
  ASSERT_NE(enemy.canvas.Get(), nullptr);
  EXPECT_NE(enemy.canvas.Get()->HealthBar.Get(), nullptr);
  EXPECT_NE(object->GetComponent<FloatingDamageNumbers>()->damageText.Get(), nullptr);

  const float full = member.health.Get()->CurrentPoints();
  while (member.health.Get()->CurrentPoints() == full && Engine::Time::Now() < 5) Frames(1);
  // The loop stops at the first loss, so exactly one hit has landed.
  EXPECT_FLOAT_EQ(member.health.Get()->CurrentPoints(), full - enemy.damage);
  EXPECT_EQ(enemy.clipPlayer.Get()->CurrentClipName(), "UnarmedRun");

  int died = 0;
  enemy.Died.Subscribe([&](EnemyComponent&) { ++died; });
  const Engine::Ref<Engine::GameObject> ref(object);
  // The full maximum kills whatever health the template gives.
  enemy.GetHit(enemy.health.Get()->MaxPoints());
  EXPECT_EQ(died, 1);
  EXPECT_EQ(enemy.clipPlayer.Get()->CurrentClipName(), "Death");
  Frames(60);
  EXPECT_NE(ref.Get(), nullptr);
  // 60 frames after the death the corpse is still there; at 210, which is 3.5 s, it has to be
  // gone.
  Frames(150);
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_TRUE(capture.Errors().empty()) << capture.Errors().front();
}

TEST_F(EnemyTemplates, TheBombFollowsTheSquadAndExplodesOnItsTarget) {
  BuildSquad(1);
  // Without a collider on the Player layer the blast overlap would find nothing to hurt.
  GiveBody(Member(0));
  auto explosion = Engine::ResourceStore::Of(runtime).Load<Quarn::PoolType>("assets/projectiles/explosion.pool.json");
  ASSERT_TRUE(explosion.Ok()) << explosion.Error();
  settings->explosionVFX = Quarn::PoolTypeRef("assets/projectiles/explosion.pool.json", explosion.Value());
  // The explosion effect comes from a pool, so its type and the hub are in place before the bomb
  // is spawned.
  scene.CreateObject("Pools").AddComponent<Quarn::PoolHub>();
  Frames(1);
  Engine::Log::Capture capture;
  Engine::GameObject* object = Spawn("templates/enemies/bomb_enemy.json", {0, 0, 6});
  ASSERT_NE(object, nullptr);
  EXPECT_TRUE(capture.Errors().empty()) << capture.Errors().front();
  BombEnemy& bomb = *object->GetComponent<BombEnemy>();
  EXPECT_TRUE(bomb.IsUsable());
  ASSERT_NE(bomb.bombOverlap.Get(), nullptr);
  // 2.5 s to come from 6 units away to under 2.
  Frames(150);
  EXPECT_LT(object->GetTransform().Position().z, 2.0f); // there along its path

  bomb.SetTarget(&Member(0));
  const float full = Member(0).health.Get()->CurrentPoints();
  // Copied now, because the bomb no longer exists when the damage is checked.
  const float damage = bomb.damage;
  const Engine::Ref<Engine::GameObject> ref(object);
  // A single frame with the target set must both set off the bomb and remove it. The member loses
  // the damage exactly once.
  Frames(1);
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_FLOAT_EQ(Member(0).health.Get()->CurrentPoints(), full - damage);
  EXPECT_TRUE(capture.Errors().empty()) << capture.Errors().front();
}

TEST_F(EnemyTemplates, TheShieldedEnemyShedsItsShieldWhenItDies) {
  BuildSquad(1);
  Engine::GameObject* object = Spawn("templates/enemies/shielded_enemy.json", {0, 0, 12});
  ASSERT_NE(object, nullptr);
  Shield* shield = object->GetComponentInChildren<Shield>();
  ASSERT_NE(shield, nullptr);
  EXPECT_EQ(shield->rb.size(), 1u);
  Frames(2);
  EnemyComponent& enemy = *object->GetComponent<EnemyComponent>();
  enemy.GetHit(enemy.health.Get()->MaxPoints());
  // Checked straight after the hit: the shield comes off during the death itself, as in the
  // hand-built case.
  EXPECT_EQ(shield->GetTransform().Parent(), nullptr);
  EXPECT_FALSE(shield->rb[0].Get()->IsKinematic());
}

TEST_F(EnemyTemplates, TheCapsuleLookShowsTheBodyAndItsDeadParts) {
  // Has to precede Spawn: the enemy picks its body on waking, and dead parts would hide themselves
  // for stick figures.
  UseStickmans(false);
  BuildSquad(1);
  Engine::GameObject* object = Spawn("templates/enemies/enemy.json", {0, 0, 12});
  ASSERT_NE(object, nullptr);
  EnemyComponent& enemy = *object->GetComponent<EnemyComponent>();
  EXPECT_TRUE(enemy.capsule.Get()->ActiveSelf());
  EXPECT_FALSE(enemy.stickman.Get()->ActiveSelf());
  Engine::GameObject* parts = Spawn("templates/enemies/dead_parts.json", {2, 0, 12});
  ASSERT_NE(parts, nullptr);
  DeadParts* pieces = parts->GetComponentInChildren<DeadParts>();
  ASSERT_NE(pieces, nullptr);
  EXPECT_EQ(pieces->renderers.size(), 4u);
  // No frame has run since the spawn, so the fade still stands at its starting colour.
  EXPECT_EQ(pieces->renderers[0].Get()->material.baseColor, pieces->fromColor.ToVec4());
}

} // namespace
