/*
 * Shoot picks between a crate's projectile, the default one and a chainsaw swing, while Turn
 * decides each frame whether the chainsaw stays out. Both work on the same two objects: bringing
 * the saw out may hide the crossbow, and an inactive crossbow makes Shoot return early until
 * PutAwayChainsaw shows it again. ShowChainsaw reports only the change from hidden to shown, so
 * the crossbow is switched at that change and not on every call.
 */
#include "weapons/PistolMember.h"

#include "ammo/Projectile.h"
#include "ammo/ProjectileKind.h"
#include "ammo/Storage.h"
#include "cameras/CameraTools.h"
#include "cameras/CamerasHasher.h"
#include "core/CommonGameplayFacade.h"
#include "core/CoreSettings.h"

#include "engine/animation/Animator.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace Facade = Quarn::Core::CommonGameplayFacade;

namespace {

bool SquadInField() {
  const Quarn::Cameras::CameraTools* tools = Quarn::Cameras::SceneCameraTools();
  return tools && tools->InField();
}

void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
  if (Engine::GameObject* live = object.Get()) live->SetActive(active);
}

} // namespace

void PistolMember::VisitFields(Engine::FieldVisitor& v) {
  SquadMember::VisitFields(v);
  v.Field("projectileForce", projectileForce);
  v.Field("storage", storage);
  v.Field("enemyTag", enemyTag);
  v.Field("chainSaw", chainSaw);
  v.Field("chainSawModel", chainSawModel);
  v.Field("crossBow", crossBow);
  v.Field("seedOverlap", seedOverlap);
  v.Field("shootFeedback", shootFeedback);
  v.Field("chainSawSound", chainSawSound);
}

Storage* PistolMember::Store() const {
  if (Storage* own = storage.Get()) return own;
  return Facade::_storage();
}

void PistolMember::Init() {
  RunWith(&Animations::RunWithDouble);
  PutAwayChainsaw();
  SetActive(chainSawModel, Quarn::Core::CoreSettings::OrDefaults().VisibleSaw);
}

void PistolMember::Shoot(Engine::Transform& target) {
  if (IsReloading()) return;
  // Asked before the store, so a blocked shot spends no crate. A member with no crossBow assigned
  // is not blocked.
  if (const Engine::GameObject* bow = crossBow.Get(); bow && !bow->ActiveInHierarchy()) return;
  Storage* store = Store();
  // Null stands for both no store and an empty one, and the two are handled alike.
  ProjectileKind kind = store ? store->GetProjectile() : nullptr;
  if (!kind) {
    if (Quarn::Core::CoreSettings::OrDefaults().UseSaw)
      SwingChainsaw();
    else
      FireDefault(target);
    return;
  }
  const ProjectileStats* stats = ProjectileKindStats(kind);
  const bool fires = stats && stats->PoolType().Get();
  if (!Require(fires, "storage", "a crate whose projectile template has a Projectile on its root with a pool type",
               "'" + kind->Path() + "'", "the member fires its defaultProjectile instead")) {
    FireDefault(target);
    return;
  }
  Engine::Transform& muzzle = Muzzle();
  ShootGivenProjectile(muzzle, &target, target.Position() - GetTransform().Position(), stats->PoolType());
  if (Quarn::FeedbackPlayer* feedback = shootFeedback.Get()) feedback->Play(stats->AudioClip.Shared());
  // ReloadReducePercent is a fraction, not a number out of 100: a reload of 2 s with 0.25 becomes
  // 1.5 s, and with 1 there is no wait.
  reloadTime = Now() + ReloadDuration() * (1.0f - stats->ReloadReducePercent);
  if (SquadInField())
    TakeOutChainsaw();
  else
    PutAwayChainsaw();
}

// The reload starts only when both checks pass; the shot itself goes through the base class's
// overload that takes a muzzle and a direction.
void PistolMember::FireDefault(Engine::Transform& target) {
  bool ready = RequireStats();
  ready = RequirePoolOf<Projectile>(defaultProjectile, "defaultProjectile", "a Projectile") && ready;
  if (!ready) return;
  SquadMember::Shoot(Muzzle(), &target, target.Position() - GetTransform().Position());
  reloadTime = Now() + ReloadDuration();
}

// The tests run in order of precedence. Touched seeds bring the saw out; a squad in a field leaves
// it as it is; so does an empty store with an enemy in range, without which the saw that Shoot has
// just swung would be put away on the next frame.
void PistolMember::Turn() {
  SquadMember::Turn();
  const Quarn::Utilities::SexyOverlap* seeds = seedOverlap.Get();
  if (seeds && seeds->NearestTouched(GetTransform())) {
    TakeOutChainsaw();
    return;
  }
  if (SquadInField()) return;
  const Storage* store = Store();
  const bool empty = !store || store->ProjectilesCount() == 0;
  const Quarn::Utilities::SexyOverlap* range = overLapEnemy.Get();
  if (empty && range && range->NearestTouched(GetTransform())) return;
  PutAwayChainsaw();
}

bool PistolMember::ShowChainsaw() {
  Engine::GameObject* saw = chainSaw.Get();
  if (!saw || saw->ActiveInHierarchy()) return false;
  saw->SetActive(true);
  if (Quarn::Common::SoundPresetPlayer* sound = chainSawSound.Get()) sound->Play();
  return true;
}

// Mask and clip are independent: without a mask the fade still plays, and without SwordIdle the
// mask is still set.
void PistolMember::SawPose() {
  Engine::Animator* animator = clipPlayer.Get();
  if (!animator) return;
  if (const Engine::AvatarMask* mask = avatarMask.Get()) animator->SetLayerMask(kSawLayer, *mask);
  if (const Animations* clips = animations.Get(); clips && clips->SwordIdle)
    animator->CrossFade(clips->SwordIdle, kSawFade, kSawLayer);
}

// The pose is applied even when the saw was already out, while the crossbow is touched only when
// it has just appeared.
void PistolMember::TakeOutChainsaw() {
  if (ShowChainsaw()) SetActive(crossBow, Quarn::Core::CoreSettings::OrDefaults().CanShootAndCut);
  SawPose();
}

// The animation layer is cleared before the early return below, so the pose ends even when the saw
// object was already hidden by other means, such as boarding.
void PistolMember::PutAwayChainsaw() {
  if (Engine::Animator* animator = clipPlayer.Get()) {
    animator->SetLayerMask(kSawLayer, Engine::AvatarMask::FullBody());
    animator->Stop(kSawLayer);
  }
  Engine::GameObject* saw = chainSaw.Get();
  // ActiveSelf ignores the parents, so a saw left switched on under an inactive parent is still
  // put away.
  if (!saw || !saw->ActiveSelf()) return;
  if (Quarn::Common::SoundPresetPlayer* sound = chainSawSound.Get()) sound->Stop();
  saw->SetActive(false);
  SetActive(crossBow, true);
}

void PistolMember::SwingChainsaw() {
  if (ShowChainsaw()) SetActive(crossBow, false);
  const Animations* clips = animations.Get();
  if (Engine::Animator* animator = clipPlayer.Get(); animator && clips && clips->SwordIdle) {
    animator->CrossFade(clips->SwordIdle, kSawFade, kSawLayer);
    // Puts the layer back to time 0, so a swing starts from the beginning even when SwordIdle was
    // already playing there.
    animator->Restart(kSawLayer);
    animator->SetStateSpeed(kSawLayer, 1);
    if (const Engine::AvatarMask* mask = avatarMask.Get()) animator->SetLayerMask(kSawLayer, *mask);
  }
  // Without a SwordSwing clip the length is 0 and the reload is over at once; a clip of 1.5 s
  // started at 20 holds the member until 21.5.
  const float swing = clips && clips->SwordSwing ? clips->SwordSwing.Get()->Length() : 0.0f;
  reloadTime = Now() + swing;
}

void PistolMember::GetInHelicopter(Engine::Transform& helicopter, const Engine::Transform& climbPosition) {
  SquadMember::GetInHelicopter(helicopter, climbPosition);
  SetActive(chainSaw, false);
}
