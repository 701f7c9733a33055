/*
 * Keeps score of the arena fight and lights its bombs. ArenaTally subscribes at Start to the
 * damage and death events of the enemies then in the scene, so hits and kills change as those
 * events fire, while coins, money and living counts are polled in LateUpdate. ArenaFuses works
 * apart from it, giving nearby bombs the squad's leader as their target. Both reach the squad
 * through the gameplay facade and do without it when it is null.
 */
#include "demos/ArenaSandbox.h"

#include "collectables/Coin.h"
#include "core/CommonGameplayFacade.h"
#include "enemies/BombEnemy.h"
#include "enemies/EnemyComponent.h"
#include "persistence/GameProgressionDatabase.h"
#include "squad/SquadComponent.h"
#include "squad/SquadMember.h"

#include "engine/core/TypeName.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/RunReport.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <typeindex>

namespace Facade = Quarn::Core::CommonGameplayFacade;

namespace {

// typeid on a reference gives the object's dynamic type, so the key names the member's derived
// class, not SquadMember.
std::string KindOf(const SquadMember& member) { return Engine::TypeName(std::type_index(typeid(member))); }

} // namespace

ArenaTally* ArenaTally::Of(const Engine::Scene& scene) { return scene.FindFirst<ArenaTally>(); }

void ArenaTally::Start() {
  Engine::RunReport::Set("kills", 0.0);
  if (const SquadComponent* squad = Facade::_squad())
    for (const SquadMember* member : squad->Members()) {
      Engine::RunReport::Set("kills." + KindOf(*member), 0.0);
      Engine::RunReport::Set("hits." + KindOf(*member), 0.0);
    }
  for (EnemyComponent* enemy : GetScene().FindAll<EnemyComponent>()) Watch(*enemy);
  // Run once now so that the polled keys are in the summary before the first regular LateUpdate.
  LateUpdate();
}

void ArenaTally::Watch(EnemyComponent& enemy) {
  _enemies.emplace_back(enemy);
  if (Quarn::Gameplay::Health* health = enemy.health.Get())
    health->Damaged.Subscribe(*this, [health](float) {
      const Engine::GameObject* credited = health->CreditedTo();
      if (const SquadMember* member = credited ? credited->GetComponent<SquadMember>() : nullptr)
        Engine::RunReport::Add("hits." + KindOf(*member), 1);
    });
  enemy.Died.Subscribe(*this, [this](EnemyComponent& dead) {
    // Each watched death counts here, credited to a member or not, so the kinds can sum to less:
    // 10 deaths with 2 uncredited give 10 kills but 8 across the kinds.
    ++_kills;
    Engine::RunReport::Set("kills", static_cast<double>(_kills));
    const Quarn::Gameplay::Health* health = dead.health.Get();
    const Engine::GameObject* credited = health ? health->CreditedTo() : nullptr;
    if (const SquadMember* member = credited ? credited->GetComponent<SquadMember>() : nullptr)
      Engine::RunReport::Add("kills." + KindOf(*member), 1);
  });
}

int ArenaTally::EnemiesAlive() const {
  return static_cast<int>(std::count_if(_enemies.begin(), _enemies.end(), [](const Engine::Ref<EnemyComponent>& enemy) {
    // The list never shrinks: a destroyed enemy's Ref gives null and counts as not alive.
    const EnemyComponent* alive = enemy.Get();
    return alive && !alive->IsDead();
  }));
}

void ArenaTally::CountCoins() {
  // Forget the coins that are gone (their addresses may be reused by new ones).
  std::erase_if(_coins, [this](const SeenCoin& seen) {
    if (seen.coin.Get()) return false;
    // Has to happen before the scan below: with the old address still in the set, a new coin
    // placed there would fail the insert and never count as dropped.
    _seen.erase(seen.address);
    return true;
  });
  for (Quarn::Gameplay::Coin* coin : GetScene().FindAll<Quarn::Gameplay::Coin>()) {
    if (!_seen.insert(coin).second) continue;
    _coins.push_back({Engine::Ref<Quarn::Gameplay::Coin>(coin), coin, false});
    ++_coinsDropped;
  }
  for (SeenCoin& seen : _coins) {
    const Quarn::Gameplay::Coin* coin = seen.coin.Get();
    // A pick is noticed only while the coin still exists at this point; the flag keeps it from
    // counting again next frame.
    if (seen.picked || !coin || !coin->IsPicked()) continue;
    seen.picked = true;
    ++_coinsPicked;
  }
}

void ArenaTally::LateUpdate() {
  CountCoins();
  Engine::RunReport::Set("enemiesAlive", static_cast<double>(EnemiesAlive()));
  Engine::RunReport::Set("coinsDropped", static_cast<double>(_coinsDropped));
  Engine::RunReport::Set("coinsPicked", static_cast<double>(_coinsPicked));
  if (auto* db = Facade::_db()) Engine::RunReport::Set("money", static_cast<double>(db->Money.Value()));
  if (const SquadComponent* squad = Facade::_squad())
    Engine::RunReport::Set("membersAlive", static_cast<double>(squad->MemberCount()));
}

void ArenaFuses::VisitFields(Engine::FieldVisitor& v) {
  v.Field("_fuseRange", _fuseRange);
  // Negating >= also rejects NaN, for which a plain < 0 test would be false.
  if (!(_fuseRange >= 0)) v.Reject("_fuseRange", "a distance of 0 or more");
}

void ArenaFuses::Update() {
  const SquadComponent* squad = Facade::_squad();
  SquadMember* leader = squad ? squad->FirstSquadMember() : nullptr;
  if (!leader) return;
  const glm::vec3 at = leader->GetTransform().Position();
  for (BombEnemy* bomb : GetScene().FindAll<BombEnemy>()) {
    if (bomb->IsDead() || bomb->currentTarget.Get()) continue;
    if (glm::distance(bomb->GetTransform().Position(), at) <= _fuseRange) bomb->SetTarget(leader);
  }
}

void RegisterArenaSandboxTypes() {
  using Engine::ComponentRegistry;
  ComponentRegistry::Add<ArenaTally>("ArenaTally");
  ComponentRegistry::Add<ArenaFuses>("ArenaFuses");
}
