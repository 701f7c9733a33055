/*
 * Takes a snapshot of a running scene as plain values: the buttons that can be pressed, the squad,
 * living enemies, pick-ups, doors, rooms and ways to finish. AutoplayLook starts from an empty
 * AutoplaySight and passes it through a chain of helpers, each of which finds components by class
 * and fills its own part. The helpers share only that struct, and their order matters: the squad
 * must be read before the enemies, because InSight measures from the leader stored there. Whatever
 * the scene lacks leaves its default value or an empty list.
 */
#include "autoplay/AutoplaySight.h"

#include "ammo/ProjectileContainer.h"
#include "ammo/Storage.h"
#include "collectables/Coin.h"
#include "core/GameStateMachine.h"
#include "enemies/BombEnemy.h"
#include "enemies/EnemyComponent.h"
#include "fields/Field.h"
#include "fields/SpawnSpot.h"
#include "levels/Door.h"
#include "levels/EnemySpawnPoint.h"
#include "levels/Finish.h"
#include "levels/FinishFinalBoss.h"
#include "levels/FinishHelicopter.h"
#include "levels/FinishOnKillAllEnemies.h"
#include "levels/Room.h"
#include "levels/RoomEnter.h"
#include "progression/MenuUI.h"
#include "progression/UnlockableItemBlock.h"
#include "progression/UpgradeButtonUI.h"
#include "squad/KeyHolder.h"
#include "squad/SquadComponent.h"
#include "squad/SquadMember.h"
#include "ui/ClaimRewardOnClick.h"
#include "ui/FinishScreenSceneLoader.h"
#include "ui/QButton.h"

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <set>

namespace {

using Quarn::UI::QButton;

// A button a finger could press now: active, interactive, laid out on screen, and the UI's ray at
// its centre hits it (or one of its children), so no window covers it.
std::optional<glm::vec2> PressPoint(Engine::UiSystem* ui, const QButton* button) {
  // Callers hand over component lookups and references unchecked, so a null button ends here as
  // "nothing to press".
  if (!ui || !button || !button->IsInteractive() || !button->GetGameObject().ActiveInHierarchy()) return std::nullopt;
  const Engine::RectTransform* rect = button->GetGameObject().GetComponent<Engine::RectTransform>();
  // A rect one pixel or less on either side has no usable area to tap.
  if (!rect || rect->ScreenRect().size.x <= 1 || rect->ScreenRect().size.y <= 1) return std::nullopt;
  // Whole pixels: a recorded press replays at exactly the same point.
  const glm::vec2 center = glm::round(rect->ScreenRect().Center());
  // The ray is cast at the rounded centre, the same point that is returned, so the test holds for
  // the press itself.
  const Engine::GameObject* hit = ui->Raycast(center);
  if (!hit) return std::nullopt;
  const Engine::Transform& own = button->GetGameObject().GetTransform();
  // A label or icon inside the button may be what the ray hits, so descendants count as the
  // button. A hit on anything else means another element is on top.
  if (&hit->GetTransform() != &own && !hit->GetTransform().IsChildOf(own)) return std::nullopt;
  return center;
}

// Adds nothing when the button cannot be pressed. The price stays 0 for every kind but Offer.
void AddButton(AutoplaySight& sight, Engine::UiSystem* ui, const QButton* button, AutoplayButton::Kind kind,
               int price = 0) {
  if (const auto point = PressPoint(ui, button)) sight.buttons.push_back({kind, *point, price});
}

void LookAtButtons(Engine::Scene& scene, AutoplaySight& sight) {
  Engine::UiSystem* ui = scene.FindService<Engine::UiSystem>();
  if (!ui) return;
  using Kind = AutoplayButton::Kind;
  for (auto* claim : scene.FindAll<Quarn::ClaimRewardOnClick>())
    AddButton(sight, ui, claim->GetGameObject().GetComponent<QButton>(), Kind::Claim);
  for (auto* retry : scene.FindAll<Quarn::ReloadCurrentLevelOnClick>())
    AddButton(sight, ui, retry->GetGameObject().GetComponent<QButton>(), Kind::Retry);
  // The panel refers to its leave button by CanvasGroup, so the QButton is looked up on that same
  // object.
  for (auto* block : scene.FindAll<UnlockableItemBlock>())
    if (const Engine::CanvasGroup* leave = block->finishButton.Get())
      AddButton(sight, ui, leave->GetGameObject().GetComponent<QButton>(), Kind::Leave);
  for (auto* offer : scene.FindAll<UpgradeButtonUI>())
    AddButton(sight, ui, offer->UpgradeButton(), Kind::Offer, offer->Price());
  for (auto* menu : scene.FindAll<MenuUI>()) {
    for (const MenuUIButton* boost : {menu->firePowerIncreaseButton.Get(), menu->fireRateIncreaseButton.Get()})
      if (boost) AddButton(sight, ui, boost->Button(), Kind::Boost);
    AddButton(sight, ui, menu->continueButton.Get(), Kind::Continue);
  }
}

// Without a SquadComponent the keys and crates are not read either. With one whose member list is
// empty they are, but hasSquad stays false and leader stays at the origin.
void LookAtSquad(Engine::Scene& scene, AutoplaySight& sight) {
  const SquadComponent* squad = scene.FindFirst<SquadComponent>();
  if (!squad) return;
  const std::vector<SquadMember*> members = squad->Members();
  sight.members = static_cast<int>(members.size());
  if (!members.empty()) {
    sight.hasSquad = true;
    sight.leader = members.front()->GetTransform().Position();
  }
  if (const KeyHolder* keys = scene.FindFirst<KeyHolder>()) sight.keys = keys->Keys;
  if (const Storage* storage = scene.FindFirst<Storage>()) sight.crates = storage->ProjectilesCount();
}

// Open ground on the navigation mesh from the squad to the enemy (a wall or a closed door stops
// the walk); without a mesh everything near counts as in sight.
bool InSight(const Engine::NavMesh* mesh, const AutoplaySight& sight, glm::vec3 position) {
  // Height is ignored: with the leader at (0, 0, 0), an enemy at (6, 3, 8) is 10 away, which is
  // still within kSightDistance.
  const glm::vec2 offset(position.x - sight.leader.x, position.z - sight.leader.z);
  const float distance = glm::length(offset);
  // Without a squad the leader is only the default origin, so a distance from it means nothing.
  if (!sight.hasSquad || distance > AutoplaySight::kSightDistance) return false;
  if (!mesh) return true;
  const Engine::NavRaycastHit hit = mesh->Raycast(sight.leader, position);
  // The ray may stop up to one unit short of the enemy: at distance 8, a hit at 7.2 still counts
  // as in sight and a hit at 6.5 does not.
  return !hit.hit || hit.distance >= distance - 1.0f;
}

void LookAtEnemies(Engine::Scene& scene, AutoplaySight& sight) {
  const Engine::NavMeshSurface* surface = scene.FindFirst<Engine::NavMeshSurface>();
  const Engine::NavMesh* mesh = surface ? surface->Mesh() : nullptr;
  // Enemies of all kill-all finishes go into one set before the main loop, which then marks each
  // enemy by pointer comparison. The pointers do not outlive this call.
  std::set<const EnemyComponent*> marked;
  for (const FinishOnKillAllEnemies* finish : scene.FindAll<FinishOnKillAllEnemies>()) {
    sight.killAllFinish = true;
    for (const auto& enemy : finish->Enemies())
      if (const EnemyComponent* alive = enemy.Get()) marked.insert(alive);
  }
  for (const EnemyComponent* enemy : scene.FindAll<EnemyComponent>()) {
    if (enemy->IsDead() || !enemy->IsUsable()) continue;
    AutoplayEnemy seen;
    seen.position = enemy->GetTransform().Position();
    seen.bomb = dynamic_cast<const BombEnemy*>(enemy) != nullptr;
    seen.marked = marked.count(enemy) > 0;
    seen.inSight = InSight(mesh, sight, seen.position);
    sight.enemies.push_back(seen);
  }
  // A boss need not be an enemy of the squad's kind: whatever carries the final boss's mark.
  for (const FinishFinalBoss* boss : scene.FindAll<FinishFinalBoss>()) {
    // Health is optional here: a boss without it is listed as alive. An object that also carries
    // an EnemyComponent gets two entries, and only the one from this loop has boss set.
    const Quarn::Gameplay::Health* health = boss->GetGameObject().GetComponent<Quarn::Gameplay::Health>();
    if (health && health->IsDead()) continue;
    AutoplayEnemy seen;
    seen.position = boss->GetTransform().Position();
    seen.boss = true;
    seen.inSight = InSight(mesh, sight, seen.position);
    sight.enemies.push_back(seen);
  }
}

void LookAtPickUps(Engine::Scene& scene, AutoplaySight& sight) {
  // Crates already stored, or flagged leaveIt, are not offered as something to fetch.
  for (const ProjectileContainer* crate : scene.FindAll<ProjectileContainer>())
    if (!crate->IsStored() && !crate->leaveIt) sight.looseCrates.push_back(crate->GetTransform().Position());
  for (const Quarn::Gameplay::Coin* coin : scene.FindAll<Quarn::Gameplay::Coin>())
    if (!coin->IsPicked()) sight.coins.push_back(coin->GetTransform().Position());
  for (const Field* field : scene.FindAll<Field>())
    for (const auto& spot : field->GetReadySpots())
      if (const SpawnSpot* ready = spot.Get(); ready && ready->IsReady())
        sight.grownCrops.push_back(ready->GetTransform().Position());
}

void LookAtLevel(Engine::Scene& scene, AutoplaySight& sight) {
  for (const Door* door : scene.FindAll<Door>())
    if (!door->IsOpened()) sight.closedDoors.push_back(door->GetTransform().Position());
  for (const Room* room : scene.FindAll<Room>()) {
    AutoplayRoom seen;
    seen.finished = room->IsFinished();
    // The entrance is the most precise position available: the enter trigger, else the RoomEnter
    // object, else the room itself. Without a RoomEnter, entered stays false.
    if (const RoomEnter* enter = room->roomEnter.Get()) {
      seen.entered = enter->IsEntered();
      const auto* trigger = enter->onEnterComponent.Get();
      seen.entrance = trigger ? trigger->GetTransform().Position() : enter->GetTransform().Position();
    } else {
      seen.entrance = room->GetTransform().Position();
    }
    for (const auto& point : room->enemySpawnPoint)
      if (const EnemySpawnPoint* portal = point.Get(); portal && portal->GetGameObject().ActiveInHierarchy())
        seen.portals.push_back(portal->GetTransform().Position());
    sight.rooms.push_back(std::move(seen));
  }
  for (const Finish* finish : scene.FindAll<Finish>()) {
    // Only the first Finish found is used, since the sight holds a single pad. If it has no pad
    // area, its own position stands in.
    const Engine::GameObject* pad = finish->_padArea.Get();
    sight.finishPad = pad ? pad->GetTransform().Position() : finish->GetTransform().Position();
    break;
  }
  if (const FinishHelicopter* helicopter = scene.FindFirst<FinishHelicopter>())
    sight.helicopter = helicopter->GetTransform().Position();
}

} // namespace

AutoplaySight AutoplayLook(Engine::Scene& scene) {
  AutoplaySight sight;
  if (const Quarn::Core::GameStateMachine* machine = scene.FindFirst<Quarn::Core::GameStateMachine>()) {
    // A held machine, or one with no last state, counts as not running; with no machine at all
    // both flags stay false.
    sight.running = !machine->IsHeld() && machine->Last() != nullptr;
    sight.finished = machine->IsGameFinished();
  }
  LookAtButtons(scene, sight);
  LookAtSquad(scene, sight);
  LookAtEnemies(scene, sight);
  LookAtPickUps(scene, sight);
  LookAtLevel(scene, sight);
  return sight;
}
