/*
 * Drives a bomb from its walk toward the squad to its blast. Update steers it and may end it in
 * two ways: a despawn when it has fallen too far behind, or Explode once it has a target and its
 * timer is due. A killing hit or a won level arrives through the base's DieOnce, which calls Die
 * here; that drops the power-up, pays the reward and then goes through the same Explode.
 */
#include "enemies/BombEnemy.h"

#include "enemies/HurtTouched.h"

#include "collectables/Pickable.h"
#include "core/CommonGameplayFacade.h"
#include "core/GameplaySettings.h"
#include "device/AudioManager.h"
#include "device/QHaptic.h"
#include "persistence/GameProgressionDatabase.h"
#include "pools/PoolHub.h"
#include "utilities/QMath.h"

#include "engine/core/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace Facade = Quarn::Core::CommonGameplayFacade;

namespace {
constexpr float kExplosionVolume = 1.0f;
} // namespace

void BombEnemy::VisitFields(Engine::FieldVisitor& v) {
  EnemyComponent::VisitFields(v);
  v.Field("bombOverlap", bombOverlap);
}

void BombEnemy::Update() {
  if (isDead || !IsUsable()) return;
  if (Held()) return;
  // Data keeps it at 1 or more; code that sets less re-plans every frame rather than divide by 0.
  const auto every = static_cast<std::uint64_t>(std::max(1, refreshNavMeshFrames));
  // With refreshNavMeshFrames at 4, frames 4, 8 and 12 pass and the ones between skip both the new
  // path and the distance test, so a bomb may stay beyond the limit for up to three frames.
  if (Engine::Time::FrameCount() % every == 0) {
    glm::vec3 formation(0.0f);
    if (FormationPosition(formation)) {
      if (Engine::NavMeshAgent* agent = navMesh.Get()) agent->SetDestination(formation);
      const Quarn::Core::GameplaySettings* settings = Facade::_gameData();
      if (settings && glm::distance(formation, GetTransform().Position()) > settings->enemyDespawnDistance) {
        DespawnEnemy();
        return;
      }
    }
  }
  if (currentTarget.Get() && Engine::Time::Now() >= attackTimer) Explode();
}

// The destination starts as the bomb's own position because FormationPosition leaves it untouched
// without a squad; the drop then stays where the bomb died.
void BombEnemy::Die() {
  const glm::vec3 origin = GetTransform().Position();
  glm::vec3 destination = origin;
  FormationPosition(destination);
  if (const Engine::ObjectTemplate* point = powerUpTemplate.Get()) {
    Engine::GameObject* drop = Engine::Instantiate(*point, origin, glm::quat(1, 0, 0, 0));
    if (Pickable* pickable = drop ? drop->GetComponent<Pickable>() : nullptr) {
      pickable->Init(origin, destination);
    } else if (drop) {
      Engine::Log::Error(ClassName() + " on '" + Name() + "': powerUpTemplate: '" + powerUpTemplate.Path() +
                         "': expected a power-up point (a Pickable) on its object, found none");
      // The copy is already in the scene, so one that cannot be picked up has to be taken out
      // again.
      Engine::Destroy(*drop);
    }
  } else {
    Engine::Log::Error(ClassName() + " on '" + Name() +
                       "': powerUpTemplate: expected a template with a power-up point, found none; no power-up drops");
  }
  if (Quarn::Databases::GameProgressionDatabase* db = Facade::_db())
    db->AddMoney(Quarn::Utilities::QMath::Round(deathReward));
  Explode();
}

void BombEnemy::Explode() {
  // Marking the bomb dead comes first: if a Died handler or the blast below leads back to this
  // bomb's DieOnce, it finds isDead set and does nothing.
  StopAndHide();
  Quarn::Common::QHaptic::HapticLight();
  Died.Invoke(*this);

  if (Quarn::Utilities::SexyOverlap* overlap = bombOverlap.Get()) {
    overlap->Cast();
    HurtTouched(overlap->AllTouched(), collider.Get(), &GetGameObject(), damage);
  }

  const glm::vec3 position = GetTransform().Position();
  if (const Quarn::Core::GameplaySettings* settings = Facade::_gameData()) {
    if (settings->explosionVFX)
      if (Quarn::PoolHub* hub = Facade::_poolHub()) hub->Spawn(settings->explosionVFX, position);
    if (settings->explosionClip)
      if (Quarn::Common::AudioManager* audio = Facade::_audioManager())
        audio->PlayOneShot(settings->explosionClip.Shared(), kExplosionVolume);
  }
  Engine::Destroy(GetGameObject());
}
