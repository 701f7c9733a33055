#pragma once
// Shared by the enemy tests: the squad tests' headless runtime (shipped data, a 40 x 40 baked
// ground, a state machine, a squad) plus enemies built in code as a template copy builds them
// (fields set before Awake), collectables made in memory that record how they were initialised,
// and haptic settings so that the death pulses reach the recorder.

#include "squad/SquadScene.h"

#include "enemies/BombEnemy.h"
#include "enemies/EnemyComponent.h"

#include "collectables/Collectable.h"
#include "collectables/Pickable.h"
#include "core/CoreSettings.h"
#include "core/HapticSettings.h"
#include "device/QHaptic.h"
#include "pools/PoolHub.h"

#include "engine/animation/Figure.h"
#include "engine/haptics/HapticRecorder.h"
#include "engine/haptics/HapticsSystem.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Time.h"

#include <functional>
#include <memory>
#include <string>

namespace EnemyTest {

// A coin that remembers its Init.
class TestCoin : public Quarn::Gameplay::Collectable {
public:
  void OnPick(Engine::GameObject&) override {}
  void Init(const glm::vec3& origin, const glm::vec3& destination) override {
    this->origin = origin;
    this->destination = destination;
    ++inits;
  }
  glm::vec3 origin{0.0f};
  glm::vec3 destination{0.0f};
  int inits = 0;
};

// A power-up point that remembers its Init.
class TestPowerUp : public Pickable {
public:
  void OnPick(Engine::GameObject&) override {}
  void Init(const glm::vec3& origin, const glm::vec3& player) override {
    this->origin = origin;
    this->player = player;
    ++inits;
  }
  glm::vec3 origin{0.0f};
  glm::vec3 player{0.0f};
  int inits = 0;
};

struct EnemyParts {
  bool health = true;
  bool agent = true;
  bool collider = true;
  bool animations = true;
};

inline int PlayerLayer() { return Engine::Layers::IndexOf("Player"); }

class EnemyScene : public SquadTest::SquadScene {
protected:
  // A copy of the shipped template at `path`, or null (and a failure) when it does not load.
  Engine::GameObject* Spawn(const std::string& path, glm::vec3 position) {
    auto loaded = Engine::ResourceStore::Of(runtime).Load<Engine::ObjectTemplate>(path);
    EXPECT_TRUE(loaded.Ok()) << loaded.Error();
    if (!loaded.Ok()) return nullptr;
    return Engine::Instantiate(*loaded.Value(), position, glm::quat(1, 0, 0, 0));
  }
  EnemyScene() {
    Engine::ComponentRegistry::Add<TestCoin>("TestCoin");
    Engine::ComponentRegistry::Add<TestPowerUp>("TestPowerUp");
    settings->findRange = 8;
    auto haptics = std::make_shared<Quarn::Core::HapticSettings>();
    haptics->lightDuration = 10;
    haptics->lightAmplitude = 51;
    haptics->heavyDuration = 40;
    haptics->heavyAmplitude = 255;
    Engine::ResourceStore::Of(runtime).SetSingleton(haptics);
    Quarn::Common::QHaptic::ResetLastTime();
    auto loaded = Engine::ResourceStore::Of(runtime).Load<Animations>(kClips);
    EXPECT_TRUE(loaded.Ok()) << loaded.Error();
    if (loaded.Ok()) clips = Engine::AssetRef<Animations>(kClips, loaded.Value());
  }

  static constexpr const char* kClips = "assets/enemies/enemyAnimations.json";

  // The stick-figure or capsule look follows CoreSettings::useStickmans.
  void UseStickmans(bool on) {
    auto core = std::make_shared<Quarn::Core::CoreSettings>();
    core->useStickmans = on;
    Engine::ResourceStore::Of(runtime).SetSingleton(core);
  }

  // An enemy (or bomb) of 10 points (kept as a grey corpse when it dies) at `position`, on the Enemy layer, with a
  // stick figure, a capsule body and a health bar among its children. A bomb gets a blast overlap of `blastRadius` on
  // the Player and Enemy layers.
  template <typename T = EnemyComponent>
  T& AddEnemy(const std::string& name, glm::vec3 position, EnemyParts parts = {}, float blastRadius = 2.5f) {
    scene.BeginBatch();
    Engine::GameObject& object = scene.CreateObject(name);
    object.SetLayer(SquadTest::TargetLayer());
    object.GetTransform().SetPosition(position);
    if (parts.health) {
      auto& points = object.AddComponent<Quarn::Gameplay::Health>();
      points._maxPoints = 10;
      points._isGrayFadeout = true; // the corpse stays for the enemy's own removal
    }
    if (parts.agent) object.AddComponent<Engine::NavMeshAgent>().SetRadius(0.3f);
    if (parts.collider) {
      auto& body = object.AddComponent<Engine::CapsuleCollider>();
      body.SetCentre({0, 0.9f, 0});
    }
    object.AddComponent<Quarn::Utilities::TriggerEnterRelay>();
    Engine::GameObject& figure = scene.CreateObject(name + " Stickman", &object.GetTransform());
    figure.AddComponent<Engine::Figure>();
    figure.AddComponent<Engine::Animator>();
    Engine::GameObject& capsuleBody = scene.CreateObject(name + " Capsule", &object.GetTransform());
    capsuleBody.AddComponent<Engine::MeshRenderer>().mesh = Engine::MeshKind::Capsule;
    Engine::GameObject& bar = scene.CreateObject(name + " Bar", &object.GetTransform());
    auto& healthBar = bar.AddComponent<Quarn::Gameplay::HealthBar>();
    bar.AddComponent<CharacterCanvas>().HealthBar = Engine::Ref<Quarn::Gameplay::HealthBar>(&healthBar);
    auto& enemy = object.AddComponent<T>();
    if (parts.animations) enemy.animations = clips;
    enemy.stickman = Engine::Ref<Engine::GameObject>(&figure);
    enemy.capsule = Engine::Ref<Engine::GameObject>(&capsuleBody);
    if constexpr (std::is_base_of_v<BombEnemy, T>) {
      Engine::GameObject& blast = scene.CreateObject(name + " Blast", &object.GetTransform());
      blast.AddComponent<Engine::SphereCollider>().SetRadius(blastRadius);
      auto& overlap = blast.AddComponent<Quarn::Utilities::SexyOverlap>();
      overlap.SetLayer(Engine::Layers::MaskOf({"Player", "Enemy"}));
      overlap.SetAutoCastInUpdate(false);
      enemy.bombOverlap = Engine::Ref<Quarn::Utilities::SexyOverlap>(&overlap);
    }
    scene.EndBatch(true);
    return enemy;
  }

  // Gives a member a body the bombs' overlap can touch (a capsule: the member's own obstacle
  // sensor takes a sphere on its object for its shape and switches it off).
  void GiveBody(SquadMember& member) {
    member.GetGameObject().SetLayer(PlayerLayer());
    auto& body = member.GetGameObject().AddComponent<Engine::CapsuleCollider>();
    body.SetCentre({0, 0.9f, 0});
    body.SetIsTrigger(true);
  }

  // A template of one object carrying a T, kept in a scene of its own.
  template <typename T> Engine::AssetRef<Engine::ObjectTemplate> MemoryTemplate(const std::string& name) {
    const std::string path = "templates/test/" + name + ".json";
    auto store = std::make_unique<Engine::Scene>(path);
    store->BeginBatch(); // a template's objects are never awoken
    Engine::GameObject& root = store->CreateObject(name);
    root.AddComponent<T>();
    return {path, std::make_shared<Engine::ObjectTemplate>(path, std::move(store), root)};
  }

  template <typename T> int CountLive() const { return static_cast<int>(scene.FindAll<T>().size()); }

  const std::vector<Engine::HapticPulse>& Pulses() { return Engine::HapticsSystem::CurrentRecorder()->Pulses(); }

  // Pushes the won state (from running).
  void Win() {
    if (!machine->Last()) Run();
    machine->Push(std::make_shared<Quarn::Core::WinState>());
  }

  Engine::AssetRef<Animations> clips;
};

} // namespace EnemyTest
