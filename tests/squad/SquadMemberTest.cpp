// The squad member and its small companions: the stat formulas with the saved boosts (a real
// save database) and the squad's temporary ones, reload and the shot-sound throttle, turning,
// punches that never stack, keys, boarding, and the member-class file errors.

#include "SquadScene.h"

#include "squad/KeyHolder.h"
#include "squad/MemberClass.h"

#include "device/AudioManager.h"
#include "persistence/GameProgressionDatabase.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/data/ResourceStore.h"
#include "engine/scene/Time.h"

#include <glm/geometric.hpp>

using namespace SquadTest;

namespace {

// Calls the overloads that take both boosts as arguments, so no scene or save is needed. The saved
// boost is a fraction and the temporary one is percent points: c = saved + temporary / 100. Reload
// is base x (1 - c) with c held between 0 and 0.8, and damage is base x (1 + c) without those
// limits. For base 2, saved 0.1 and temporary 10, c is 0.2, giving 1.6 and 2.4.
TEST(MemberStats, ReloadAndDamageFormulas) {
  struct Case {
    float base, saved, temporary, reload, damage;
  };
  const Case cases[] = {
      {1, 0.5f, 40, 0.2f, 1 + 0.9f}, // c = 0.9 is clamped to 0.8 for the reload, damage has no cap
      {1, 0, 0, 1, 1},
      {2, 0.1f, 10, 1.6f, 2.4f},
      {10, 0.3f, 50, 2.0f, 18}, // damage 10 + 10 x (0.3 + 0.5)
      {1, -0.5f, 0, 1, 0.5f},   // the reload never grows past its base
  };
  for (const Case& c : cases) {
    MemberClass stats;
    stats.baseReloadDuration = c.base;
    stats.baseDamage = c.base;
    EXPECT_NEAR(stats.ReloadDuration(c.saved, c.temporary), c.reload, 1e-5f) << c.base << " " << c.saved;
    EXPECT_NEAR(stats.Damage(c.saved, c.temporary), c.damage, 1e-5f) << c.base << " " << c.saved;
  }
}

// The overloads without arguments find the boosts themselves: stats is handed neither the database
// nor the squad. The expected values repeat two cases of the formula table, so a difference here
// points at the lookup rather than the arithmetic.
TEST_F(SquadScene, StatsReadTheSavedBoostsAndTheSquadsTemporaryIncreases) {
  BuildSquad(1);
  Quarn::Databases::GameProgressionDatabase& db = *Quarn::Core::CommonGameplayFacade::_db();
  db.FireRateDecreasePercent.SetValue(0.5f);
  db.PowerIncreasePercent.SetValue(0.3f);
  squad->temporaryFireRateIncrease = 40;
  squad->temporaryFirePowerIncrease = 50;
  MemberClass stats;
  stats.baseReloadDuration = 1;
  stats.baseDamage = 10;
  EXPECT_NEAR(stats.ReloadDuration(), 0.2f, 1e-5f);
  EXPECT_NEAR(stats.Damage(), 18, 1e-4f);
  EXPECT_NEAR(squad->TemporaryFirePowerIncrease(), 0.5f, 1e-6f);
  // IncreaseFireRate adds percent points and punches the squad.
  squad->IncreaseFireRate(-40);
  // 40 - 40 leaves no temporary part, so only the saved 0.5 still shortens the reload: 1 x (1 -
  // 0.5).
  EXPECT_NEAR(stats.ReloadDuration(), 0.5f, 1e-5f);
  EXPECT_TRUE(Member(0).punchTween.IsActive());
}

TEST(MemberClassFile, ANegativeBaseFailsTheLoadNamingFileAndField) {
  TestSupport::TempDir data;
  data.Write("assets/squad/slow.json", R"({"baseReloadDuration": -1, "baseDamage": 5})");
  data.Write("assets/squad/weak.json", R"({"baseReloadDuration": 1, "baseDamage": -2})");
  data.Write("assets/squad/fine.json", R"({"baseReloadDuration": 0.5, "baseDamage": 5})");
  Engine::Runtime runtime{Engine::RuntimeSettings{data.Path()}};
  auto slow = Engine::ResourceStore::Of(runtime).Load<MemberClass>("assets/squad/slow.json");
  ASSERT_FALSE(slow.Ok());
  EXPECT_EQ(slow.Error(), (data / "assets/squad/slow.json").string() +
                              ": /baseReloadDuration: expected 0 or more (seconds), found -1");
  auto weak = Engine::ResourceStore::Of(runtime).Load<MemberClass>("assets/squad/weak.json");
  ASSERT_FALSE(weak.Ok());
  EXPECT_EQ(weak.Error(), (data / "assets/squad/weak.json").string() + ": /baseDamage: expected 0 or more, found -2");
  EXPECT_TRUE(Engine::ResourceStore::Of(runtime).Load<MemberClass>("assets/squad/fine.json").Ok());
}

// The squad with its sounds mixed into memory and the scene's audio manager, so that a test can
// count the clips that start.
class LoudSquad : public SquadScene {
protected:
  LoudSquad() : SquadScene(true) {
    Engine::GameObject& audio = scene.CreateObject("Audio");
    audio.AddComponent<Engine::AudioSource>().SetPlayOnAwake(false);
    audio.AddComponent<Quarn::Common::AudioManager>();
    auto loaded = Engine::ResourceStore::Of(runtime).Load<Engine::AudioClip>("sounds/rifle.wav");
    EXPECT_TRUE(loaded.Ok()) << loaded.Error();
    if (loaded.Ok()) shot = Engine::AssetRef<Engine::AudioClip>("sounds/rifle.wav", loaded.Value());
  }
  // Whether the member's throttle let the shot sound, checked against the clips that started.
  bool Sounded(SquadMember& member) {
    const int before = Engine::AudioSystem::CurrentEngine()->PlayingCount();
    const bool played = member.PlayShotSound(shot, 0.5f);
    EXPECT_EQ(Engine::AudioSystem::CurrentEngine()->PlayingCount() - before, played ? 1 : 0)
        << "a clip starts exactly when the throttle says it played";
    return played;
  }
  Engine::AssetRef<Engine::AudioClip> shot;
};

TEST_F(LoudSquad, ReloadGateAndTheShotSoundThrottle) {
  settings->minSoundDelay = 0.5f;
  BuildSquad(1);
  SquadMember& member = Member(0);
  Frames(1);
  const float now = static_cast<float>(Engine::Time::Now());
  member.reloadTime = now;
  EXPECT_FALSE(member.IsReloading()) << "a shot is allowed at the reload time itself";
  member.reloadTime = now + 0.1f;
  EXPECT_TRUE(member.IsReloading());
  Frames(5); // 0.083 s
  EXPECT_TRUE(member.IsReloading());
  Frames(2); // 0.117 s
  EXPECT_FALSE(member.IsReloading());
  // Three shots close together: only the first sounds until minSoundDelay has passed.
  EXPECT_TRUE(Sounded(member));
  EXPECT_FALSE(Sounded(member));
  Frames(10);
  EXPECT_FALSE(Sounded(member));
  Frames(25);
  EXPECT_TRUE(Sounded(member));
}

// Run is not called here, so the turning must work without the running state having been entered.
TEST_F(SquadScene, AMemberTurnsTowardsItsTargetVectorInEveryState) {
  BuildSquad(1);
  SquadMember& member = Member(0);
  Frames(1);
  // Created facing forward x 10 + up.
  const glm::vec3 start = member.targetVector;
  EXPECT_NEAR(start.z, 10, 1e-4f);
  EXPECT_NEAR(start.y, 1, 1e-4f);
  // targetVector is a point in the world, not a direction, hence the member's position is added.
  // The point lies 90 degrees away from the starting forward, so the dot product with x begins
  // near 0 and rises to 1 as the turn completes.
  member.targetVector = member.GetTransform().Position() + glm::vec3(10, 0, 0);
  Frames(1);
  const float firstStep = glm::dot(member.GetTransform().Forward(), glm::vec3(1, 0, 0));
  EXPECT_GT(firstStep, 0.05f);
  EXPECT_LT(firstStep, 0.5f); // a share of the turn per frame, not all of it
  Frames(60);
  EXPECT_GT(glm::dot(member.GetTransform().Forward(), glm::vec3(1, 0, 0)), 0.999f);
}

// A second punch that took the enlarged scale as its starting point would settle at the wrong
// size. The final scale of 1 shows that it started from the rest scale.
TEST_F(SquadScene, PunchesNeverStack) {
  BuildSquad(1);
  SquadMember& member = Member(0);
  Frames(1);
  member.PunchScaleWithDelay(0);
  // Five frames are about 0.083 s, inside the fixture's punchDuration of 0.3 s, so the next call
  // arrives while the first punch is still active.
  Frames(5);
  member.PunchScaleWithDelay(0); // the first one is rewound and killed first
  Frames(60);
  EXPECT_NEAR(member.GetTransform().LocalScale().x, 1, 1e-5f);
  EXPECT_FALSE(member.punchTween.IsActive());
}

TEST_F(SquadScene, KeysShowTheKeyObjectWhileOneIsHeld) {
  Engine::GameObject& holderObject = scene.CreateObject("Holder");
  Engine::GameObject& key = scene.CreateObject("Key", &holderObject.GetTransform());
  // The batch lets the key reference be set before the holder wakes, which is when it hides the
  // key.
  scene.BeginBatch();
  auto& holder = holderObject.AddComponent<KeyHolder>();
  holder.key = Engine::Ref<Engine::GameObject>(&key);
  scene.EndBatch(true);
  EXPECT_FALSE(key.ActiveSelf()); // hidden when created
  std::vector<int> counts;
  holder.OnKeysChanged.Subscribe([&](int keys) { counts.push_back(keys); });
  holder.GetKey();
  EXPECT_TRUE(key.ActiveSelf());
  holder.GetKey();
  holder.OpenDoor();
  EXPECT_TRUE(key.ActiveSelf());
  holder.OpenDoor(); // the only key left
  EXPECT_FALSE(key.ActiveSelf());
  holder.GetKey();
  EXPECT_TRUE(key.ActiveSelf());
  // Hides the key without reporting a count: the expected list ends with the 1 from the GetKey
  // before it.
  holder.DisableKeys();
  EXPECT_FALSE(key.ActiveSelf());
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 1, 0, 1}));
}

// The checks right after the call run without a frame in between, so boarding has to take effect
// at once.
TEST_F(SquadScene, BoardingParentsTheMemberToTheHelicopterAndStopsIt) {
  BuildSquad(2);
  Run();
  Frames(2);
  SquadMember& member = Member(1);
  Engine::GameObject& helicopter = scene.CreateObject("Helicopter");
  helicopter.GetTransform().SetPosition({5, 2, 5});
  Engine::GameObject& climb = scene.CreateObject("Climb", &helicopter.GetTransform());
  // climb and the boarded member share the helicopter as parent, so their local positions can be
  // compared directly.
  climb.GetTransform().SetLocalPosition({0, 0.5f, -1});
  climb.GetTransform().SetLocalEulerAngles({0, 90, 0});
  member.GetInHelicopter(helicopter.GetTransform(), climb.GetTransform());
  EXPECT_EQ(member.GetTransform().Parent(), &helicopter.GetTransform());
  EXPECT_NEAR(glm::distance(member.GetTransform().LocalPosition(), glm::vec3(0, 0.5f, -1)), 0, 1e-5f);
  EXPECT_GT(glm::dot(member.GetTransform().Forward(), climb.GetTransform().Forward()), 0.999f);
  EXPECT_FALSE(member.navMesh.Get()->IsEnabled());
  EXPECT_FALSE(member.IsEnabled());
  const glm::quat rotation = member.GetTransform().Rotation();
  // A far target would visibly turn a member that still updates. The absolute dot product is used
  // below because a quaternion and its negative are the same rotation.
  member.targetVector = {-50, 0, -50};
  Frames(10);
  EXPECT_GT(std::abs(glm::dot(member.GetTransform().Rotation(), rotation)), 0.9999f); // no more turning
}

} // namespace
