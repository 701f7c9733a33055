/*
 * Gives a squad member its behaviour: finding its companion parts, turning, firing pooled
 * projectiles, playing clips and boarding. LookUp decides once whether the member is usable. After
 * that Update only turns it towards targetVector, which other code moves. The Shoot overload
 * taking a muzzle passes defaultProjectile to ShootGivenProjectile, which spawns from the pool and
 * hands the result to SendProjectile for launch. The reload and sound limits are stored as game
 * times and compared with Time::Now, so nothing counts down per frame.
 */
#include "squad/SquadMember.h"

#include "squad/CharacterCanvas.h"
#include "squad/KeyHolder.h"

#include "ammo/Projectile.h"
#include "core/CommonGameplayFacade.h"
#include "core/GameplaySettings.h"
#include "device/AudioManager.h"
#include "pools/PoolHub.h"
#include "utilities/WindrakeSugar.h"

#include "engine/core/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/tween/TransformTweens.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace Facade = Quarn::Core::CommonGameplayFacade;

namespace {
constexpr float kDanceFade = 0.5f;
constexpr float kBoardingFade = 0.5f;
// At or below this distance the look vector has no reliable direction, and normalising a zero
// vector would give NaN.
constexpr float kLookEpsilon = 1e-5f;
} // namespace

void SquadMember::VisitFields(Engine::FieldVisitor& v) {
  Unit::VisitFields(v);
  v.Field("defaultProjectile", defaultProjectile);
  v.Field("keyHolder", keyHolder);
  v.Field("avatarMask", avatarMask);
  v.Field("navMesh", navMesh);
  v.Field("overLapObstacle", overLapObstacle);
  v.Field("overLapEnemy", overLapEnemy);
  v.Field("memberClass", memberClass);
  v.Field("animations", animations);
  v.Field("health", health);
  v.Field("clipPlayer", clipPlayer);
  v.Field("shootPoint", shootPoint);
  v.Field("rotationLerp", rotationLerp);
  v.Field("runForward", runForward);
  v.Field("reloadTime", reloadTime);
  v.Field("lastShotSoundTime", lastShotSoundTime);
}

void SquadMember::Awake() { LookUp(); }

// The flag is set before the search, so the verdict is final: a part added after the first call
// does not make the member usable. References already set in the data win, and the search fills
// only the empty ones.
bool SquadMember::LookUp() {
  if (_lookedUp) return _usable;
  _lookedUp = true;
  if (!navMesh) navMesh = Engine::Ref<Engine::NavMeshAgent>(Get<Engine::NavMeshAgent>());
  if (!overLapObstacle)
    overLapObstacle = Engine::Ref<Quarn::Utilities::SexyOverlap>(Get<Quarn::Utilities::SexyOverlap>());
  if (!health) health = Engine::Ref<Quarn::Gameplay::Health>(Get<Quarn::Gameplay::Health>());
  if (!canvas) canvas = Engine::Ref<CharacterCanvas>(ChildrenGet<CharacterCanvas>());
  if (!clipPlayer) clipPlayer = Engine::Ref<Engine::Animator>(ChildrenGet<Engine::Animator>());
  const Engine::Transform& transform = GetTransform();
  targetVector = transform.Forward() * 10.0f + transform.Up();
  if (CharacterCanvas* bar = canvas.Get())
    if (Quarn::Gameplay::HealthBar* view = bar->HealthBar.Get()) view->SetHealth(health.Get());

  struct Part {
    bool present;
    const char* field;
    const char* expected;
  };
  // These four parts decide usability. The enemy overlap has no search above, so it must come from
  // the data. The canvas and the animator are optional, and their users test for null.
  const Part parts[] = {
      {health.Get() != nullptr, "health", "a Health on the object"},
      {navMesh.Get() != nullptr, "navMesh", "a NavMeshAgent on the object"},
      {overLapObstacle.Get() != nullptr, "overLapObstacle", "a SexyOverlap on the object"},
      {overLapEnemy.Get() != nullptr, "overLapEnemy", "a SexyOverlap (the enemy range)"},
  };
  _usable = true;
  // The loop goes on after a missing part, so one run reports every gap.
  for (const Part& part : parts) {
    if (part.present) continue;
    _usable = false;
    Engine::Log::Error(ClassName() + " on '" + Name() + "': " + part.field + ": expected " + part.expected +
                       ", found none; the member stays out of the squad");
  }
  return _usable;
}

void SquadMember::Update() { Turn(); }

// Blends the two quaternions linearly and normalises the sum, closing a share of the remaining
// angle each frame, so the turn slows as it nears the target.
void SquadMember::Turn() {
  Engine::Transform& transform = GetTransform();
  const glm::vec3 look = targetVector - transform.Position();
  if (glm::length(look) <= kLookEpsilon) return;
  const glm::quat to = glm::quatLookAtLH(glm::normalize(look), glm::vec3(0, 1, 0));
  glm::quat from = transform.Rotation();
  // The short way round: q and -q are the same rotation.
  if (glm::dot(from, to) < 0) from = -from;
  // With rotationLerp 10, a 0.02 s frame gives t = 0.2. From 0.1 s upwards t stays at 1 and the
  // member faces the target at once, so a long frame cannot overshoot.
  const float t = std::clamp(Engine::Time::DeltaTime() * rotationLerp, 0.0f, 1.0f);
  // A blend of two unit quaternions is shorter than 1. Halfway between rotations 90 degrees apart
  // its length is about 0.92, hence the normalise.
  transform.SetRotation(glm::normalize(from * (1.0f - t) + to * t));
}

// Overwrites whatever runForward was loaded from the data; without an animation set the loaded
// clip stays.
void SquadMember::Init() {
  if (const Animations* clips = animations.Get()) runForward = clips->RunForward;
}

// An unset clip or a missing animator is ignored, so callers can pass optional clips unchecked.
void SquadMember::PlayClip(const Animations::Clip& clip, int layer) {
  if (!clip) return;
  if (Engine::Animator* animator = clipPlayer.Get()) animator->Play(clip, layer);
}

void SquadMember::SetIdleAnimation() {
  if (const Animations* clips = animations.Get()) PlayClip(clips->Idle);
}

void SquadMember::SetDanceAnimation(const Animations::Clip& clip) {
  if (!clip) return;
  if (Engine::Animator* animator = clipPlayer.Get()) animator->CrossFade(clip, kDanceFade);
}

void SquadMember::PunchScaleWithDelay(float delay) {
  // The old handle goes to KillTo0 before it is overwritten below; afterwards the earlier tween
  // could no longer be reached through punchTween.
  punchTween = Quarn::Utilities::WindrakeSugar::KillTo0(punchTween);
  const Quarn::Core::GameplaySettings* settings = Facade::_gameData();
  const float scale = settings ? settings->punchScale : 0.0f;
  const float duration = settings ? settings->punchDuration : 0.0f;
  punchTween = Engine::DoPunchScale(GetTransform(), glm::vec3(1.0f) * scale, duration, 0, 0);
  punchTween.SetDelay(delay);
}

bool SquadMember::IsReloading() const { return reloadTime > Engine::Time::Now(); }

bool SquadMember::PlayShotSound(const Engine::AssetRef<Engine::AudioClip>& clip, float volume) {
  const float now = static_cast<float>(Engine::Time::Now());
  // Despite its name, lastShotSoundTime holds the end of the quiet period. With a delay of 0.1, a
  // sound at 5.0 stores 5.1, so a call at 5.05 is refused and one at 5.12 plays. The comparison is
  // strict, so even with a delay of 0 one moment of game time gives one sound.
  if (!(lastShotSoundTime < now)) return false;
  const Quarn::Core::GameplaySettings* settings = Facade::_gameData();
  lastShotSoundTime = now + (settings ? settings->minSoundDelay : 0.0f);
  // The quiet period has already started and true is returned even when there is no audio manager.
  if (Quarn::Common::AudioManager* audio = Facade::_audioManager()) audio->PlayOneShot(clip.Shared(), volume);
  return true;
}

Engine::Transform& SquadMember::Muzzle() const {
  if (Engine::GameObject* point = shootPoint.Get()) return point->GetTransform();
  return GetTransform();
}

// The shooter and the placement are set before InitProjectile, so both are in place when it runs.
// A projectile without stats is launched with damage 0.
void SquadMember::SendProjectile(Engine::Transform& from, Engine::Transform* target, const glm::vec3& forwardDirection,
                                 Projectile& projectile) {
  projectile.SubscribeProjectile();
  projectile.shooter = Engine::Ref<Engine::GameObject>(&GetGameObject());
  Engine::Transform& placed = projectile.GetTransform();
  placed.SetPositionAndRotation(from.Position(), from.Rotation());
  const ProjectileStats* stats = projectile.GetProjectileStat();
  projectile.InitProjectile(target, stats ? stats->Damage : 0.0f, forwardDirection);
  // Detaching with the world placement kept leaves the projectile at the muzzle, free of its
  // former parent's movement.
  placed.SetParent(nullptr, true);
}

void SquadMember::Shoot(Engine::Transform& from, Engine::Transform* target, const glm::vec3& forwardDirection) {
  ShootGivenProjectile(from, target, forwardDirection, defaultProjectile);
}

void SquadMember::ShootGivenProjectile(Engine::Transform& from, Engine::Transform* target,
                                       const glm::vec3& forwardDirection,
                                       const Quarn::PoolTypeRef& projectileTemplate) {
  // A scene without a pool hub drops the shot silently, whereas a pool that yields no Projectile
  // is logged.
  Quarn::PoolHub* hub = Facade::_poolHub();
  if (!hub) return;
  Engine::GameObject* object = hub->Spawn(projectileTemplate, from.Position());
  Projectile* projectile = object ? object->GetComponent<Projectile>() : nullptr;
  if (!projectile) {
    Engine::Log::Error(ClassName() + " on '" + Name() + "': the pool of '" + projectileTemplate.Path() +
                       "' gave no Projectile");
    return;
  }
  SendProjectile(from, target, forwardDirection, *projectile);
}

// Parenting comes first because the local position set below is relative to the helicopter. The
// climb point's own local position is copied, so the member lands on it only if that point is
// expressed in the helicopter's space too.
void SquadMember::GetInHelicopter(Engine::Transform& helicopter, const Engine::Transform& climbPosition) {
  Engine::Transform& transform = GetTransform();
  transform.SetParent(&helicopter, true);
  transform.SetRotation(climbPosition.Rotation());
  transform.SetLocalPosition(climbPosition.LocalPosition());
  Engine::Animator* animator = clipPlayer.Get();
  if (animator) animator->SetApplyRootMotion(true);
  if (KeyHolder* holder = keyHolder.Get()) holder->DisableKeys();
  // An enabled agent steers the transform itself and would compete with the helicopter's motion.
  if (Engine::NavMeshAgent* agent = navMesh.Get()) agent->SetEnabled(false);
  if (const Animations* clips = animations.Get(); clips && animator && clips->GetInHelicopter)
    animator->CrossFade(clips->GetInHelicopter, kBoardingFade);
  // Disabling stops Update, so Turn can no longer replace the boarding rotation.
  SetEnabled(false);
}

// Deals exactly the remaining points as damage, with no attacker. A member already dead is
// skipped.
void SquadMember::DebugKill() {
  if (Quarn::Gameplay::Health* points = health.Get(); points && !points->IsDead())
    points->ApplyDamage(nullptr, points->CurrentPoints(), true);
}
