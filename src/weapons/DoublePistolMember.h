#pragma once
// DoublePistolMember: a pistol in each hand, firing light bullets (LightBulletMember.h) from its
// two muzzles in turn: `secondPoint` first, then `shootPoint`, `secondPoint`, ... (`firstPoint`
// flips after every shot; the bullet, the muzzle flash and the aim all use the muzzle of the
// shot). One shot every ReloadDuration. Shot sound: GameplaySettings::pistolShotClip, throttled,
// at volume 0.5, before the push. Init leaves the run clip set in data; SetIdleAnimation plays
// `doubleHandsIdle` on layer 0. `upperBodyMask` is designer data, not read. A member without
// `secondPoint` does not fire (one error line). Frame-loop thread only.

#include "weapons/LightBulletMember.h"

#include "engine/animation/AvatarMask.h"

class DoublePistolMember : public LightBulletMember {
public:
  Engine::Ref<Engine::GameObject> secondPoint;
  Engine::AssetRef<Engine::AvatarMask> upperBodyMask;
  Animations::Clip doubleHandsIdle;
  bool firstPoint = false;

  void Init() override {}
  void Shoot(Engine::Transform& target) override;
  using SquadMember::Shoot;
  void SetIdleAnimation() override;

  void VisitFields(Engine::FieldVisitor& v) override;
};
