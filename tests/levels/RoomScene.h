#pragma once
// Shared by the room tests: the enemy tests' scene (squad, baked 40 x 40 ground, state machine)
// plus rooms built as a scene load builds them (one batch): placed enemies and portals among the
// room's children, an entrance trigger relay, waves made in memory; doors with their navigation
// area across the ground; the squad's key holder with its key object.

#include "enemies/EnemyScene.h"

#include "levels/ArrowRoot.h"
#include "levels/Door.h"
#include "levels/EnemySpawnPoint.h"
#include "levels/Portal.h"
#include "levels/Room.h"
#include "levels/RoomBar.h"
#include "levels/RoomEnter.h"

#include "engine/navigation/NavMeshBox.h"

#include <memory>
#include <string>
#include <vector>

namespace RoomTest {

constexpr int kFirstDoorArea = 3;

struct RoomPlan {
  int placedEnemies = 0;
  int portals = 0;
  std::vector<WaveRef> waves;
  bool entrance = true;
  bool winOnFinish = false;
};

class RoomScene : public EnemyTest::EnemyScene {
protected:
  RoomScene() {
    auto loaded = Engine::ResourceStore::Of(runtime).Load<Engine::ObjectTemplate>("templates/enemies/enemy.json");
    EXPECT_TRUE(loaded.Ok()) << loaded.Error();
    if (loaded.Ok()) enemyTemplate = {"templates/enemies/enemy.json", loaded.Value()};
  }

  // A wave of `kinds` made in memory.
  static WaveRef MakeWave(std::vector<Wave::Template> kinds, float duration, float delaySpawn) {
    auto wave = std::make_shared<Wave>();
    wave->enemies = std::move(kinds);
    wave->duration = duration;
    wave->delaySpawn = delaySpawn;
    return {"assets/waves/test.json", wave};
  }
  WaveRef EnemyWave(float duration, float delaySpawn) { return MakeWave({enemyTemplate}, duration, delaySpawn); }

  Room& AddRoom(const std::string& name, glm::vec3 position, const RoomPlan& plan) {
    scene.BeginBatch();
    Engine::GameObject& object = scene.CreateObject(name);
    object.GetTransform().SetPosition(position);
    if (plan.entrance) {
      object.AddComponent<RoomEnter>();
      Engine::GameObject& trigger = scene.CreateObject(name + " Entrance", &object.GetTransform());
      trigger.AddComponent<Quarn::Utilities::TriggerEnterRelay>();
    }
    for (int i = 0; i < plan.placedEnemies; ++i) {
      EnemyComponent& enemy = AddEnemy(name + " Enemy " + std::to_string(i), position + glm::vec3(i * 2.0f, 0, 3));
      enemy.GetTransform().SetParent(&object.GetTransform(), true);
    }
    for (int i = 0; i < plan.portals; ++i) AddPortal(object, name + " Portal " + std::to_string(i));
    auto& room = object.AddComponent<Room>();
    room.debugWaves = plan.waves;
    room._winOnFinish = plan.winOnFinish;
    scene.EndBatch(true);
    return room;
  }

  // A portal: the spawn point with a 10-point Health on its core (which goes when it dies) and the
  // Portal look (one falling piece, one glow).
  void AddPortal(Engine::GameObject& room, const std::string& name) {
    Engine::GameObject& point = scene.CreateObject(name, &room.GetTransform());
    point.GetTransform().SetLocalPosition({-3, 0, -3});
    point.AddComponent<EnemySpawnPoint>().spawnRadius = 1;
    Engine::GameObject& core = scene.CreateObject(name + " Core", &point.GetTransform());
    core.AddComponent<Quarn::Gameplay::Health>()._maxPoints = 10;
    Engine::GameObject& look = scene.CreateObject(name + " Look", &point.GetTransform());
    auto& portal = look.AddComponent<Portal>();
    Engine::GameObject& piece = scene.CreateObject(name + " Piece", &look.GetTransform());
    auto& body = piece.AddComponent<Engine::Rigidbody>();
    body.SetIsKinematic(true);
    piece.AddComponent<Engine::BoxCollider>();
    portal.rigidbodies.emplace_back(&body);
    Engine::GameObject& glow = scene.CreateObject(name + " Glow", &look.GetTransform());
    portal.toOff.emplace_back(&glow);
  }

  static Portal& PortalOf(Room& room, std::size_t i) { return *room.enemySpawnPoint[i].Get()->portal.Get(); }
  static void Kill(Quarn::Gameplay::Health& health) { health.ApplyDamage(nullptr, health.CurrentPoints() + 1); }
  static void Kill(EnemyComponent& enemy) { enemy.GetHit(1000); }

  // The squad's key holder (on the squad's object) with its key object; call after BuildSquad.
  KeyHolder& AddKeyHolder() {
    scene.BeginBatch();
    Engine::GameObject& key = scene.CreateObject("Key", &squad->GetTransform());
    auto& holder = squad->GetGameObject().AddComponent<KeyHolder>();
    holder.key = Engine::Ref<Engine::GameObject>(&key);
    scene.EndBatch(true);
    return holder;
  }
  // Member 0 tagged "Player" with a body colliders can report.
  Engine::Collider& PlayerBody() {
    SquadMember& member = Member(0);
    member.GetGameObject().SetTag("Player");
    if (auto* body = member.GetGameObject().GetComponent<Engine::CapsuleCollider>()) return *body;
    GiveBody(member);
    return *member.GetGameObject().GetComponent<Engine::CapsuleCollider>();
  }
  // Walks member 0 into the room's entrance (the relay's report).
  void Enter(Room& room) {
    PlayerBody();
    Quarn::Utilities::TriggerEnterRelay* relay = room.roomEnter.Get()->onEnterComponent.Get();
    relay->OnEnter.Invoke(Member(0).GetTransform(), relay->GetTransform());
  }

  // A door at z with its navigation area (area id `area`) across the whole ground, 2 deep.
  Door& AddDoor(const std::string& name, glm::vec3 position, int area, bool withArea = true) {
    scene.BeginBatch();
    Engine::GameObject& object = scene.CreateObject(name);
    object.GetTransform().SetPosition(position);
    object.AddComponent<Engine::BoxCollider>().SetIsTrigger(true);
    if (withArea) {
      Engine::GameObject& passage = scene.CreateObject(name + " Passage", &object.GetTransform());
      passage.SetLayer(SquadTest::GroundLayer());
      auto& box = passage.AddComponent<Engine::NavMeshBox>();
      box.SetKind(Engine::NavBoxKind::Area);
      box.SetAreaId(area);
      box.SetSize({40, 2, 2});
    }
    auto& door = object.AddComponent<Door>();
    scene.EndBatch(true);
    return door;
  }

  const Engine::NavMesh* Mesh() { return scene.FindFirst<Engine::NavMeshSurface>()->Mesh(); }

  Engine::AssetRef<Engine::ObjectTemplate> enemyTemplate;
};

} // namespace RoomTest
