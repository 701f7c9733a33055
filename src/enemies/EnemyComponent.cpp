/*
 * Runs an enemy from its creation to its removal. Awake finds the parts it needs and routes both
 * the Health's death and the won level into DieOnce; Update then picks a target and hands it to
 * Chase, which moves and hits. Weapons come in through GetHit, which damages the Health, and its
 * Died event leads back to DieOnce. The isDead flag ties these together: StopAndHide and
 * DespawnEnemy set it, and Update, GetHit and DieOnce do nothing afterwards. Die is virtual, so a
 * derived enemy keeps these routes and replaces only the ending.
 */
#include "enemies/EnemyComponent.h"

#include "enemies/RewardDrop.h"
#include "utilities/UniformDraw.h"

#include "collectables/Collectable.h"
#include "core/CommonGameplayFacade.h"
#include "core/CoreSettings.h"
#include "core/GameplaySettings.h"
#include "device/QHaptic.h"
#include "squad/SquadComponent.h"

#include "engine/core/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

#include <glm/geometric.hpp>

namespace Facade = Quarn::Core::CommonGameplayFacade;

namespace {
// Shorter vectors count as zero: normalising a zero vector divides by its length and yields NaN,
// which would then reach the agent's position.
constexpr float kStepEpsilon = 1e-6f;
} // namespace

void EnemyComponent::VisitFields(Engine::FieldVisitor& v) {
  Unit::VisitFields(v);
  v.Field("triggerEnterComponent", triggerEnterComponent);
  v.Field("health", health);
  v.Field("speed", speed);
  if (speed < 0) v.Reject("speed", "a speed of 0 or more");
  v.Field("deathReward", deathReward);
  v.Field("refreshNavMeshFrames", refreshNavMeshFrames);
  if (refreshNavMeshFrames < 1) v.Reject("refreshNavMeshFrames", "a frame count of 1 or more");
  v.Field("animations", animations);
  v.Field("attackRate", attackRate);
  if (attackRate < 0) v.Reject("attackRate", "seconds between hits, 0 or more");
  v.Field("damage", damage);
  // The negated test also turns away NaN, for which damage < 0 would be false.
  if (!(damage >= 0)) v.Reject("damage", "damage of 0 or more");
  v.Field("powerUpTemplate", powerUpTemplate);
  v.Field("capsule", capsule);
  v.Field("stickman", stickman);
  v.Field("attackTimer", attackTimer);
  v.Field("navMesh", navMesh);
  v.Field("canvas", canvas);
  v.Field("clipPlayer", clipPlayer);
  v.Field("collider", collider);
  v.Field("currentTarget", currentTarget);
  v.Field("isDead", isDead);
}

void EnemyComponent::Awake() {
  const bool stickFigure = Quarn::Core::CoreSettings::OrDefaults().useStickmans;
  if (Engine::GameObject* body = stickman.Get()) body->SetActive(stickFigure);
  if (Engine::GameObject* body = capsule.Get()) body->SetActive(!stickFigure);

  // Comes after the bodies are switched, because the Animator and canvas are searched among active
  // children: the search then finds those of the body that is shown.
  LookUp();

  if (Engine::Animator* animator = clipPlayer.Get(); animator && animations)
    if (animations->UnarmedIdle) animator->Play(animations->UnarmedIdle);
  if (Engine::NavMeshAgent* agent = navMesh.Get()) agent->SetSpeed(speed);

  if (Quarn::Gameplay::Health* own = health.Get()) own->Died.Subscribe(*this, [this] { DieOnce(); });
  if (Quarn::Core::GameStateMachine* machine = Facade::_stateMachine()) {
    // The handler holds a Ref instead of this, so a win pushed after the enemy is gone reads null
    // and does nothing.
    const Engine::Ref<EnemyComponent> self(this);
    machine->On<Quarn::Core::WinState>(
        [self] {
          if (EnemyComponent* enemy = self.Get()) enemy->DieOnce();
        },
        &GetGameObject());
  }
}

// Fills only the references the data left empty, then goes through a table of required parts.
// Every missing part gets its own log line, but only a needed one clears _usable; a missing
// animation set merely leaves the enemy without clips.
void EnemyComponent::LookUp() {
  if (!triggerEnterComponent)
    triggerEnterComponent =
        Engine::Ref<Quarn::Utilities::TriggerEnterRelay>(Get<Quarn::Utilities::TriggerEnterRelay>());
  if (!health) health = Engine::Ref<Quarn::Gameplay::Health>(Get<Quarn::Gameplay::Health>());
  if (!navMesh) navMesh = Engine::Ref<Engine::NavMeshAgent>(Get<Engine::NavMeshAgent>());
  if (!collider) collider = Engine::Ref<Engine::CapsuleCollider>(Get<Engine::CapsuleCollider>());
  if (!clipPlayer) clipPlayer = Engine::Ref<Engine::Animator>(ChildrenGet<Engine::Animator>());
  if (!canvas) canvas = Engine::Ref<CharacterCanvas>(ChildrenGet<CharacterCanvas>());

  struct Part {
    bool present;
    bool needed; // without it the enemy stands still
    const char* field;
    const char* expected;
  };
  const Part parts[] = {
      {health.Get() != nullptr, true, "health", "a Health on the object"},
      {navMesh.Get() != nullptr, true, "navMesh", "a NavMeshAgent on the object"},
      {collider.Get() != nullptr, true, "collider", "a CapsuleCollider on the object"},
      {animations.Get() != nullptr, false, "animations", "an animation set (UnarmedIdle, UnarmedRun, Death)"},
  };
  _usable = true;
  for (const Part& part : parts) {
    if (part.present) continue;
    if (part.needed) _usable = false;
    Engine::Log::Error(ClassName() + " on '" + Name() + "': " + part.field + ": expected " + part.expected +
                       ", found none; " + (part.needed ? "the enemy stands still" : "the enemy plays no clips"));
  }
}

bool EnemyComponent::Held() {
  const bool held = Quarn::Core::GameStateMachine::LevelHeld();
  // Work is done only on the frame the state flips; on other frames the clip would otherwise
  // restart its fade each time.
  if (held == _held) return held;
  _held = held;
  // Stopped, so the crowd does not carry it either (a bomb's path); on again when the level runs.
  if (Engine::NavMeshAgent* agent = navMesh.Get(); agent && agent->IsOnNavMesh()) agent->SetStopped(held);
  Engine::Animator* animator = clipPlayer.Get();
  // An enemy without a target is already idle, so neither edge of a hold changes its clip.
  if (!animator || !animations || !currentTarget.Get()) return held;
  if (held && animations->UnarmedIdle) animator->CrossFade(animations->UnarmedIdle, kRunFade);
  if (!held && animations->UnarmedRun) animator->CrossFade(animations->UnarmedRun, kRunFade);
  return held;
}

void EnemyComponent::Update() {
  // Held() is tested last on purpose: it acts on the agent and the animator, and a dead or
  // unusable enemy must not reach it.
  if (isDead || !_usable || Held()) return;
  if (!currentTarget.Get()) {
    const SquadComponent* squad = Facade::_squad();
    SquadMember* first = squad ? squad->FirstSquadMember() : nullptr;
    if (!first) return;
    const Quarn::Core::GameplaySettings* settings = Facade::_gameData();
    // Without settings the range is 0, so only a member at exactly the enemy's position would be
    // taken.
    const float range = settings ? settings->findRange : 0.0f;
    if (glm::distance(first->GetTransform().Position(), GetTransform().Position()) <= range) SetTarget(first);
  }
  // Read again rather than in an else branch, so a target taken just above is chased in the same
  // frame.
  if (SquadMember* target = currentTarget.Get()) Chase(*target);
}

void EnemyComponent::Chase(SquadMember& target) {
  Engine::Transform& transform = GetTransform();
  const glm::vec3 goal = target.GetTransform().Position();
  Engine::NavMeshAgent* agent = navMesh.Get();
  if (agent && agent->IsOnNavMesh()) {
    const glm::vec3 toward = goal - transform.Position();
    if (glm::length(toward) > kStepEpsilon)
      agent->Move(glm::normalize(toward) * agent->Speed() * Engine::Time::DeltaTime());
    // The target's height is replaced by the enemy's own, so it turns on the spot without tilting
    // up or down at a target on another level.
    const glm::vec3 level(goal.x, transform.Position().y, goal.z);
    if (glm::length(level - transform.Position()) > kStepEpsilon) transform.LookAt(level);
  }

  // Half the length of the scale vector, not of one axis: a scale of (1, 1, 1) has length 1.732
  // and gives a reach of about 0.87.
  const float reach = glm::length(transform.LocalScale()) * 0.5f;
  const double now = Engine::Time::Now();
  if (glm::distance(goal, transform.Position()) < reach && now >= attackTimer) {
    if (Quarn::Gameplay::Health* victim = target.health.Get()) victim->ApplyDamage(&GetGameObject(), damage, true);
    // Set only after a hit within reach, so an enemy arriving late strikes at once. With
    // attackRate 1, a hit at 5.0 allows the next from 6.0.
    attackTimer = static_cast<float>(now) + attackRate;
  }
}

void EnemyComponent::SetTarget(SquadMember* member) {
  if (!member) return;
  currentTarget = Engine::Ref<SquadMember>(member);
  if (Engine::Animator* animator = clipPlayer.Get(); animator && animations && animations->UnarmedRun)
    animator->CrossFade(animations->UnarmedRun, kRunFade);
}

void EnemyComponent::SetSpeed(float multiplier) {
  // Multiplies the edited field, not the agent's current speed, so calls do not build up: 10 with
  // 0.5 gives 5 however often it is called.
  if (Engine::NavMeshAgent* agent = navMesh.Get()) agent->SetSpeed(speed * multiplier);
}

void EnemyComponent::SetHealth(float multiplier) {
  Quarn::Gameplay::Health* own = health.Get();
  if (CharacterCanvas* view = canvas.Get())
    if (Quarn::Gameplay::HealthBar* bar = view->HealthBar.Get()) bar->SetHealth(own);
  if (!own) return;
  // Cut, not rounded: 10 x 1.55 gives 15.
  const float points = static_cast<float>(static_cast<long long>(own->MaxPoints() * multiplier));
  own->SetMaxPoints(points, true);
}

void EnemyComponent::GetHit(float amount, Engine::GameObject* source) {
  if (isDead) return;
  Quarn::Gameplay::Health* own = health.Get();
  if (!own) return;
  // The credit applies to the next hit, so it has to be set before the damage; the attacker passed
  // below is the enemy itself.
  own->CreditNextHit(source);
  own->ApplyDamage(&GetGameObject(), amount, true);
}

// The Health's death and the won level can both arrive for one enemy; this check lets only a
// living one through to the virtual Die.
void EnemyComponent::DieOnce() {
  if (!isDead) Die();
}

void EnemyComponent::Die() {
  // Raised before StopAndHide, so handlers still see isDead false and the collider on. A bomb's
  // Explode has it the other way round.
  Died.Invoke(*this);
  if (Quarn::Core::GameplaySettings* settings = Facade::_gameData())
    if (settings->SpawnCoinAfterEnemyKilled(this)) SpawnReward();
  StopAndHide();
  if (Engine::Animator* animator = clipPlayer.Get()) {
    // The agent is disabled by now, so the clip's own root motion can move the body without the
    // two competing.
    animator->SetApplyRootMotion(true);
    if (animations && animations->Death) animator->Play(animations->Death);
  }
  Quarn::Common::QHaptic::HapticHard();
  Engine::Destroy(GetGameObject(), kDeathRemoveDelay);
}

void EnemyComponent::StopAndHide() {
  isDead = true;
  if (Engine::NavMeshAgent* agent = navMesh.Get()) {
    // Stopping and clearing the path are limited to an agent on the mesh; disabling it below
    // happens either way.
    if (agent->IsOnNavMesh()) {
      agent->SetStopped(true);
      agent->ResetPath();
    }
    // Out of the crowd, so it keeps no velocity either.
    agent->SetEnabled(false);
  }
  if (CharacterCanvas* view = canvas.Get())
    if (Quarn::Gameplay::HealthBar* bar = view->HealthBar.Get()) bar->GetGameObject().SetActive(false);
  if (Engine::CapsuleCollider* body = collider.Get()) body->SetEnabled(false);
}

// Leaves out unchanged when it returns false, which lets callers preset a fallback such as the
// enemy's own position.
bool EnemyComponent::FormationPosition(glm::vec3& out) {
  const SquadComponent* squad = Facade::_squad();
  if (!squad) return false;
  const FormationComponent* formation = squad->_formation.Get();
  out = formation ? formation->GetTransform().Position() : squad->GetTransform().Position();
  return true;
}

void EnemyComponent::SpawnReward() {
  const Quarn::Core::GameplaySettings* settings = Facade::_gameData();
  if (!settings) return;
  const glm::vec3 origin = GetTransform().Position();
  glm::vec3 destination = origin;
  FormationPosition(destination);
  RewardDrop drop(origin, destination, Name());
  if (!drop.Usable()) return;
  // The limit is drawn again on every test of the condition. With ParticlesOnReward at 4 the draws
  // are 1 to 3: the first drop is certain, a third comes with chance 2/3 x 1/3 = 2/9, and a fourth
  // cannot happen.
  for (int i = 0; i < UniformDraw(1, settings->ParticlesOnReward); ++i)
    if (!drop.DropOne()) return;
}

void EnemyComponent::DespawnEnemy() {
  // The object lasts until the end of the frame, so the flag is what keeps a later hit or win in
  // that frame from running Die.
  isDead = true;
  Engine::Destroy(GetGameObject());
}
