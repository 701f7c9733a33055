#pragma once
// SquadMember: one armed character of the squad, next to its Health, its navigation agent and
// its overlap sensors. The squad controller moves it, gives it a target (`currentTarget`,
// `targetVector`) and calls Shoot(target) every running frame it has one; the member turns,
// keeps its reload time and fires through the shared sending operations. The weapon kinds derive
// from it and override Init and Shoot(target).
//
// When created (or first asked by the squad, whichever is first: LookUp is idempotent) it takes
// its NavMeshAgent (`navMesh`), the first SexyOverlap on its object (`overLapObstacle`), its
// Health and the CharacterCanvas among its children; sets `targetVector` = forward x 10 + up as a
// world point; binds the canvas's health bar to the Health. A member without a Health, a
// navigation agent, an obstacle overlap or an enemy overlap logs one line naming the member and
// the field ("SquadMember on 'Rifle': health: expected a Health on the object, found none; the
// member stays out of the squad") and IsUsable() reads false: the squad leaves it out.
//
// Turning (Update, in every state): the rotation becomes the normalised linear interpolation
// from the current rotation towards the one looking from the member to `targetVector`, by
// clamp(frame time x `rotationLerp`, 0, 1).
// Reload: a shot is allowed when `reloadTime` is not later than the game time (Time::Now); after
// it `reloadTime` = now + a wait. The shot-sound throttle plays a clip at most once per
// GameplaySettings::minSoundDelay seconds (PlayShotSound).
// Sending: SendProjectile subscribes the projectile, puts it at the muzzle's place, initialises
// it with its own stats' damage and the forward direction, and detaches it. Shoot(shootPoint,
// target, forward) and ShootGivenProjectile do this with a projectile spawned from the scene's
// pool hub (the member's `defaultProjectile` or the given pool type).
// Boarding (GetInHelicopter): the member becomes a child of the helicopter keeping its world
// placement, takes the climb point's rotation and local position, lets the animation drive root
// motion, hides the key holder's key, disables its agent, fades to the boarding clip in 0.5 s and
// disables itself (no more turning or shooting).
// Frame-loop thread only.

#include "squad/Animations.h"
#include "squad/MemberClass.h"

#include "combat/Health.h"
#include "core/PoolType.h"
#include "core/Unit.h"
#include "utilities/SexyOverlap.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AvatarMask.h"
#include "engine/data/AssetRef.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TweenHandle.h"

#include <glm/vec3.hpp>

class CharacterCanvas;
class KeyHolder;
class Projectile;

class SquadMember : public Quarn::Core::Unit {
public:
  // Edited and looked-up fields, in their data order.
  Quarn::PoolTypeRef defaultProjectile;
  Engine::Ref<KeyHolder> keyHolder;
  Engine::AssetRef<Engine::AvatarMask> avatarMask;
  Engine::Ref<Engine::NavMeshAgent> navMesh;
  Engine::Ref<Quarn::Utilities::SexyOverlap> overLapObstacle;
  Engine::Ref<Quarn::Utilities::SexyOverlap> overLapEnemy;
  Engine::AssetRef<MemberClass> memberClass;
  Engine::AssetRef<Animations> animations;
  Engine::Ref<Quarn::Gameplay::Health> health;
  Engine::Ref<Engine::Animator> clipPlayer;
  Engine::Ref<Engine::GameObject> shootPoint;
  glm::vec3 targetVector{0.0f};
  float rotationLerp = 10;
  Animations::Clip runForward;
  Engine::Ref<Quarn::Gameplay::Health> currentTarget;
  Engine::Ref<CharacterCanvas> canvas;
  Engine::TweenHandle punchTween;
  float reloadTime = 0;
  float lastShotSoundTime = 0;

  virtual void GetInHelicopter(Engine::Transform& helicopter, const Engine::Transform& climbPosition);
  virtual void Turn();
  virtual void Init();
  virtual void Shoot(Engine::Transform& target) { (void)target; }
  virtual void PunchScaleWithDelay(float delay);
  virtual void SetIdleAnimation();
  virtual void SendProjectile(Engine::Transform& shootPoint, Engine::Transform* target,
                              const glm::vec3& forwardDirection, Projectile& projectile);
  virtual void Shoot(Engine::Transform& shootPoint, Engine::Transform* target, const glm::vec3& forwardDirection);
  virtual void ShootGivenProjectile(Engine::Transform& shootPoint, Engine::Transform* target,
                                    const glm::vec3& forwardDirection, const Quarn::PoolTypeRef& projectileTemplate);

  void SetDanceAnimation(const Animations::Clip& clip);
  void DebugKill();

  // Plays `clip` on `layer` of the clip player (continuing it when the layer already plays it).
  void PlayClip(const Animations::Clip& clip, int layer = 0);
  // The shot-sound throttle: true (and the clip played on the shared audio source) when the quiet
  // period is over.
  bool PlayShotSound(const Engine::AssetRef<Engine::AudioClip>& clip, float volume);
  // No shot yet allowed: `reloadTime` is later than now.
  bool IsReloading() const;

  // Looks up the companions once; false (after one error line per missing part) when the member
  // lacks one of those the squad needs.
  bool LookUp();
  bool IsUsable() { return LookUp(); }
  // The muzzle: `shootPoint`'s transform, else the member's own.
  Engine::Transform& Muzzle() const;

  void VisitFields(Engine::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;

private:
  bool _lookedUp = false;
  bool _usable = false;
};
