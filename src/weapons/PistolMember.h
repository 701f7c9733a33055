#pragma once
// PistolMember: the crossbow member. Each shot draws one crate from the squad's ammunition store
// (ammo/Storage.h) and fires the projectile kind it holds; with an empty store it swings its
// chainsaw (CoreSettings::UseSaw) or fires its `defaultProjectile`. It also shows the chainsaw
// whenever its `seedOverlap` touches a field's seeds.
//
// Init: runs with `RunWithDouble`, puts the chainsaw away, shows `chainSawModel` only with
// CoreSettings::VisibleSaw.
// Shoot(target), when the reload is over and `crossBow` is active in the scene:
//   - a crate came: ShootGivenProjectile of the kind's pool type from the muzzle towards the target
//     (direction target - member), `shootFeedback` with the kind's shot sound, reload
//     ReloadDuration x (1 - the kind's ReloadReducePercent); then the chainsaw comes out when the
//     camera tools say the squad is in a field, else it goes away;
//   - the store gave nothing and UseSaw is on: a chainsaw swing, no shot;
//   - otherwise: `defaultProjectile` towards the target, reload ReloadDuration.
// A crate whose kind cannot be fired (its projectile template has no Projectile on its root, or
// the kind's pool type does not load) is spent: one error line naming the member, `storage` and
// the template, and the member fires its `defaultProjectile` instead.
// Every frame, after the turning: the chainsaw comes out while `seedOverlap` touches something;
// otherwise it goes away unless the squad is in a field, or the store is empty while the enemy
// overlap touches an enemy.
//   Out: `chainSaw` activated (when it was not active in the scene), `chainSawSound` started,
//        `crossBow` shown only with CoreSettings::CanShootAndCut; layer 1 gets `avatarMask` and
//        fades to `SwordIdle` in 0.2 s.
//   Away: layer 1 loses its mask and stops; when `chainSaw` is active, the sound stops, the
//        chainsaw hides and `crossBow` shows.
//   Swing: out (with `crossBow` hidden), `SwordIdle` on layer 1 from time 0 at speed 1 with the
//        mask, reload = the length of `SwordSwing`. The member deals no chainsaw damage.
// Boarding also hides the chainsaw. `storage` left empty in data is the scene's store (a member
// template cannot name the level's store); a scene without one counts as an empty store.
// `projectileForce` and `enemyTag` are designer data, not read. Frame-loop thread only.

#include "weapons/WeaponMember.h"

#include "device/SoundPresetPlayer.h"
#include "feedbacks/FeedbackPlayer.h"
#include "utilities/SexyOverlap.h"

#include <string>

class Storage;

class PistolMember : public WeaponMember {
public:
  static constexpr float kSawFade = 0.2f;
  static constexpr int kSawLayer = 1;

  float projectileForce = 10;
  Engine::Ref<Storage> storage;
  std::string enemyTag;
  Engine::Ref<Engine::GameObject> chainSaw;
  Engine::Ref<Engine::GameObject> chainSawModel;
  Engine::Ref<Engine::GameObject> crossBow;
  Engine::Ref<Quarn::Utilities::SexyOverlap> seedOverlap;
  Engine::Ref<Quarn::FeedbackPlayer> shootFeedback;
  Engine::Ref<Quarn::Common::SoundPresetPlayer> chainSawSound;

  void Init() override;
  void Shoot(Engine::Transform& target) override;
  using SquadMember::Shoot;
  void Turn() override;
  void GetInHelicopter(Engine::Transform& helicopter, const Engine::Transform& climbPosition) override;

  void TakeOutChainsaw();
  void PutAwayChainsaw();
  void SwingChainsaw();
  // The store the member draws from (the field, else the scene's), or null.
  Storage* Store() const;

  void VisitFields(Engine::FieldVisitor& v) override;

private:
  // The chainsaw object shows (when it was hidden): activated, its sound started.
  bool ShowChainsaw();
  void FireDefault(Engine::Transform& target);
  void SawPose();
};
