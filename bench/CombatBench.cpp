// Combat costs: a frame with 200 projectiles in flight among 100 targets, and feedback plays.

#include "ammo/Projectile.h"
#include "combat/Health.h"
#include "feedbacks/FeedbackPlayer.h"
#include "feedbacks/FeedbackPunch.h"
#include "feedbacks/FeedbackSound.h"
#include "feedbacks/FeedbackSpawn.h"
#include "game/GameTypes.h"

#include "core/GameplaySettings.h"
#include "device/SoundPresetPlayer.h"
#include "pools/PoolHub.h"

#include "engine/audio/AudioSource.h"
#include "engine/data/ResourceStore.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Runtime.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// 200 bullets and arrows flying back and forth through a field of 100 targets that never die.
void BM_ProjectilesInFlightFrame(benchmark::State& state) {
  RegisterGameTypes();
  Engine::Runtime runtime{Engine::RuntimeSettings{CROPFIRE_DATA_DIR}};
  Engine::Platform::Install(runtime);
  auto settings = std::make_shared<Quarn::Core::GameplaySettings>();
  // Has to name the layer the targets are put on below.
  settings->EnemyLayer = Engine::Layers::MaskOf({"Enemy"});
  Engine::ResourceStore::Of(runtime).SetSingleton<Quarn::Core::GameplaySettings>(settings);
  Engine::Scene& scene = runtime.ActiveScene();
  auto& hub = scene.CreateObject("Pool hub").AddComponent<Quarn::PoolHub>();
  std::vector<Engine::GameObject*> targets;
  for (int i = 0; i < 100; ++i) {
    Engine::GameObject& object = scene.CreateObject("Target");
    object.SetLayer(Engine::Layers::IndexOf("Enemy"));
    // A 10 x 10 grid with 3 between neighbours, x from -15 to 12 and z from 10 to 37: target 37
    // stands at x = 6, z = 19.
    object.GetTransform().SetPosition({(i % 10) * 3.0f - 15, 0, 10 + (i / 10) * 3.0f});
    object.AddComponent<Engine::BoxCollider>().SetSize({1, 2, 1});
    auto health = std::make_unique<Quarn::Gameplay::Health>();
    // Raised before the component joins its object, so the health never exists in the scene with a
    // lower maximum.
    health->_maxPoints = 1e9f;
    object.AddComponent(std::move(health));
    targets.push_back(&object);
  }
  auto bullet = Engine::ResourceStore::Of(runtime).Load<ProjectileStats>("assets/projectiles/bullet.json").Value();
  auto arrow = Engine::ResourceStore::Of(runtime).Load<ProjectileStats>("assets/projectiles/arrow.json").Value();
  int fired = 0;
  // Each shot is derived from its number alone, so every run fires the same sequence. Even shots
  // are bullets and odd ones arrows.
  auto fire = [&] {
    const ProjectileStats& stats = (fired % 2) ? *arrow : *bullet;
    // 37 and 100 share no factor, so any 100 shots in a row aim at every target once, in scattered
    // order: 0, 37, 74, 11. An even shot number gives an even target, so bullets go to the even
    // targets and arrows to the odd ones.
    Engine::GameObject* target = targets[static_cast<std::size_t>(fired * 37 % 100)];
    // Twenty starting points side by side, x from -10 to 9, and 20 short of the first row of
    // targets.
    const glm::vec3 from((fired % 20) - 10.0f, 1, -10);
    // Moved on only once the stats, the target and the start have all been taken from the same
    // number.
    ++fired;
    Engine::GameObject* object = hub.Spawn(stats.PoolType(), from);
    auto* projectile = object->GetComponent<Projectile>();
    projectile->SubscribeProjectile();
    projectile->InitProjectile(&target->GetTransform(), 1, {0, 0, 1});
  };
  // Filled before the loop, so the first timed frame already carries the full load.
  for (int i = 0; i < 200; ++i) fire();
  for (auto _ : state) {
    runtime.Frame(1.0 / 60.0);
    // Keep 200 in flight: every projectile that landed is replaced.
    int active = 0;
    // Inactive projectiles are not counted as in flight. With 197 active, the loop below fires
    // three more. Both the count and the refill are inside the timed part, so they add to the
    // reported frame time.
    for (Projectile* p : scene.FindAll<Projectile>()) active += p->GetGameObject().ActiveInHierarchy() ? 1 : 0;
    for (int i = active; i < 200; ++i) fire();
  }
  // Includes the 200 shots fired before timing; the rest are replacements.
  state.counters["fired"] = fired;
}
BENCHMARK(BM_ProjectilesInFlightFrame)->Unit(benchmark::kMicrosecond);

// 1,000 plays of a player with a sound, a spawn (instance replay) and a punch.
void BM_ThousandFeedbackPlaysThreeKinds(benchmark::State& state) {
  Engine::Runtime runtime{Engine::RuntimeSettings{CROPFIRE_DATA_DIR}};
  Engine::Platform::Install(runtime);
  Engine::Scene& scene = runtime.ActiveScene();
  Engine::GameObject& object = scene.CreateObject("Player");
  auto& player = object.AddComponent<Quarn::FeedbackPlayer>();
  player.SetNullParentOnPlay(false);
  auto& sound = scene.CreateObject("Sound", &object.GetTransform()).AddComponent<Quarn::FeedbackSound>();
  sound.SetParentNull = false;
  sound.GetGameObject().AddComponent<Engine::AudioSource>().SetPlayOnAwake(false);
  sound._player = Engine::Ref<Quarn::Common::SoundPresetPlayer>(
      &sound.GetGameObject().AddComponent<Quarn::Common::SoundPresetPlayer>());
  // 80 mono samples at 8,000 a second make a 10 ms clip, built in memory so that no audio asset is
  // needed.
  auto clip = Engine::AudioClip::FromSamples("beep", 8000, 1, std::vector<std::int16_t>(80, 100));
  auto& spawn = scene.CreateObject("Spawn", &object.GetTransform()).AddComponent<Quarn::FeedbackSpawn>();
  // The effect is an object already in the scene, so this benchmark needs no pool hub.
  spawn.spawnType = Quarn::ParticleSpawnType::Instance;
  spawn.particle = Engine::Ref<Engine::GameObject>(&scene.CreateObject("Effect"));
  auto& punch = scene.CreateObject("Punch", &object.GetTransform()).AddComponent<Quarn::FeedbackPunch>();
  player.SetFeels({Engine::Ref<Quarn::FeedbackBase>(&sound), Engine::Ref<Quarn::FeedbackBase>(&spawn),
                   Engine::Ref<Quarn::FeedbackBase>(&punch)});
  player.SetAudioClip(clip);
  Engine::GameObject& owner = scene.CreateObject("Owner");
  // One iteration is 1,000 plays of the same player with no frame between them, then one frame.
  // The reported time divided by 1,000 is therefore the cost of a play plus a thousandth of a
  // frame.
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) player.Play(&owner.GetTransform(), &owner.GetTransform());
    runtime.Frame(1.0 / 60.0);
  }
}
BENCHMARK(BM_ThousandFeedbackPlaysThreeKinds)->Unit(benchmark::kMicrosecond);

} // namespace
