#pragma once
// Shared by the weapon tests: the squad scene (a baked ground, the state machine, a save in a
// temporary folder) with sound mixed into memory, a pool hub, the shared audio source, the shipped
// effect pools and shot clips in the settings, members made from the shipped kind templates, and
// enemies built as an enemy object is (Health, NavMeshAgent, a capsule on the "Enemy" layer with
// the tag "Enemy", EnemyComponent), standing still. Shots are seen as they happen: every frame
// the fixture notes the projectiles that came into play.

#include "squad/SquadScene.h"

#include "enemies/EnemyComponent.h"

#include "ammo/Projectile.h"
#include "ammo/ProjectileComponent.h"
#include "ammo/Storage.h"
#include "core/CoreSettings.h"
#include "device/AudioManager.h"
#include "pools/PoolHub.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Time.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace WeaponTest {

// A projectile that came into play, as the fixture saw it at the end of its first frame.
struct Fired {
  double time = 0;
  Engine::GameObject* object = nullptr;
  std::string kind; // the projectile's stats path, or the object's name for light bullets
  glm::vec3 position{0.0f};
};

class WeaponScene : public SquadTest::SquadScene {
protected:
  WeaponScene() : SquadScene(true) {
    settings->minSoundDelay = 0.5f;
    settings->EnemyLayer = Engine::LayerMask::Of(SquadTest::TargetLayer());
    settings->bulletMuzzleFlash = Pool("assets/weapons/muzzle_flash.pool.json");
    settings->laserMuzzleVFX = Pool("assets/weapons/laser_hit.pool.json");
    settings->pistolShotClip = Clip("sounds/pistol.wav");
    settings->rifleShotClip = Clip("sounds/rifle.wav");
    settings->machineGunShotClip = Clip("sounds/machinegun.wav");
    settings->laserClip = Clip("sounds/laser.wav");
    settings->explosionClip = Clip("sounds/explosion.wav");
    settings->ContainerLayer = Engine::Layers::IndexOf("Container");
    Engine::ResourceStore::Of(runtime).SetSingleton<Quarn::Core::CoreSettings>(core);
    hub = &scene.CreateObject("Pool hub").AddComponent<Quarn::PoolHub>();
    Engine::GameObject& audio = scene.CreateObject("Audio");
    audio.AddComponent<Engine::AudioSource>().SetPlayOnAwake(false);
    audio.AddComponent<Quarn::Common::AudioManager>();
  }

  template <typename T> Engine::AssetRef<T> Asset(const std::string& path) {
    auto loaded = Engine::ResourceStore::Of(runtime).Load<T>(path);
    if (!loaded.Ok()) throw std::runtime_error(loaded.Error());
    return Engine::AssetRef<T>(path, loaded.Value());
  }
  Quarn::PoolTypeRef Pool(const std::string& path) { return Asset<Quarn::PoolType>(path); }
  Engine::AssetRef<Engine::AudioClip> Clip(const std::string& path) { return Asset<Engine::AudioClip>(path); }
  Engine::AssetRef<MemberClass> Stats(float reload, float damage) {
    auto stats = std::make_shared<MemberClass>();
    stats->baseReloadDuration = reload;
    stats->baseDamage = damage;
    return {"test member class", stats};
  }

  // The squad of the shipped kind templates named ("rifle" is templates/squad/rifle.json), 1.5
  // apart along x from the origin, facing +z, built in one batch as a level loads it.
  SquadComponent& BuildSquadOf(const std::vector<std::string>& kinds) {
    return BuildSquadWith(static_cast<int>(kinds.size()), [&](Engine::Transform& squadObject, int i) {
      const Engine::ObjectTemplate& kind = Template("templates/squad/" + kinds[static_cast<std::size_t>(i)] + ".json");
      auto copy = Engine::CopyObjectTree(*kind.Root(), scene, &squadObject);
      if (!copy.Ok()) throw std::runtime_error(copy.Error());
      copy.Value()->SetName("Member " + std::to_string(i));
      copy.Value()->GetTransform().SetPosition({1.5f * static_cast<float>(i), 0, 0});
    });
  }
  template <typename T> T& Kind(int i) {
    T* member = scene.FindObject("Member " + std::to_string(i))->GetComponent<T>();
    if (!member) throw std::runtime_error("member " + std::to_string(i) + " is not of the kind asked");
    return *member;
  }

  // The ammunition store of templates/ammo/storage.json on the squad's object.
  Storage& AddStore() {
    Engine::GameObject* made = Engine::Instantiate(Template("templates/ammo/storage.json"), &squad->GetTransform());
    if (!made || !made->GetComponent<Storage>()) throw std::runtime_error("no store");
    store = made->GetComponent<Storage>();
    return *store;
  }
  const Engine::ObjectTemplate& Template(const std::string& path) {
    auto loaded = Engine::ResourceStore::Of(runtime).Load<Engine::ObjectTemplate>(path);
    if (!loaded.Ok()) throw std::runtime_error(loaded.Error());
    return *loaded.Value();
  }

  // An enemy standing still at `position` with `points` of health.
  EnemyComponent& Enemy(glm::vec3 position, float points = 1000, const std::string& name = "Enemy") {
    scene.BeginBatch();
    Engine::GameObject& object = scene.CreateObject(name);
    object.SetLayer(SquadTest::TargetLayer());
    object.SetTag("Enemy");
    object.GetTransform().SetPosition(position);
    auto& health = object.AddComponent<Quarn::Gameplay::Health>();
    health._maxPoints = points;
    auto& agent = object.AddComponent<Engine::NavMeshAgent>();
    agent.SetRadius(0.4f);
    agent.SetSpeed(0);
    auto& capsule = object.AddComponent<Engine::CapsuleCollider>();
    capsule.SetRadius(0.4f);
    capsule.SetHeight(1.8f);
    capsule.SetCentre({0, 0.9f, 0});
    auto& enemy = object.AddComponent<EnemyComponent>();
    enemy.speed = 0;
    enemy.health = Engine::Ref<Quarn::Gameplay::Health>(&health);
    enemy.navMesh = Engine::Ref<Engine::NavMeshAgent>(&agent);
    enemy.collider = Engine::Ref<Engine::CapsuleCollider>(&capsule);
    scene.EndBatch(true);
    return enemy;
  }
  static float Points(const EnemyComponent& enemy) { return enemy.health.Get()->CurrentPoints(); }

  // One frame, then the projectiles that came into play in it are noted.
  void Step() {
    runtime.Frame(1.0 / 60.0);
    std::vector<Engine::Ref<Engine::GameObject>> live;
    for (ProjectileComponent* bullet : scene.FindAll<ProjectileComponent>())
      live.emplace_back(&bullet->GetGameObject());
    for (Projectile* projectile : scene.FindAll<Projectile>()) live.emplace_back(&projectile->GetGameObject());
    for (const auto& ref : live) {
      Engine::GameObject* object = ref.Get();
      const bool known =
          std::any_of(_live.begin(), _live.end(), [object](const auto& seen) { return seen.Get() == object; });
      if (known) continue;
      Fired shot;
      shot.time = Engine::Time::Now();
      shot.object = object;
      const Projectile* projectile = object->GetComponent<Projectile>();
      shot.kind = projectile ? projectile->projectileStats.Path() : object->Name();
      shot.position = object->GetTransform().Position();
      fired.push_back(shot);
    }
    _live = std::move(live);
  }
  void Steps(int frames) {
    for (int i = 0; i < frames; ++i) Step();
  }
  void RunFor(double seconds) { Steps(static_cast<int>(seconds * 60.0 + 0.5)); }
  // Frames until `done` holds, at most `seconds` of game time; false when it never did.
  template <typename Done> bool RunUntil(Done done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }
  std::vector<double> FiredTimes() const {
    std::vector<double> times;
    for (const Fired& shot : fired) times.push_back(shot.time);
    return times;
  }

  // The error lines about the squad's members (enemies and other parts may have their own say).
  static std::vector<std::string> MemberErrors(const Engine::Log::Capture& capture) {
    std::vector<std::string> lines;
    for (const std::string& line : capture.Errors())
      if (line.find(" on 'Member ") != std::string::npos) lines.push_back(line);
    return lines;
  }

  // Sounds playing now: with nothing mixed, every sound started stays playing.
  static int Sounding() { return Engine::AudioSystem::CurrentEngine()->PlayingCount(); }

  std::shared_ptr<Quarn::Core::CoreSettings> core = std::make_shared<Quarn::Core::CoreSettings>();
  Quarn::PoolHub* hub = nullptr;
  Storage* store = nullptr;
  std::vector<Fired> fired;

private:
  std::vector<Engine::Ref<Engine::GameObject>> _live;
};

} // namespace WeaponTest
