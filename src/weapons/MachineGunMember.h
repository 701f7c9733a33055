#pragma once
// MachineGunMember: one light bullet every ReloadDuration (LightBulletMember.h). Shot sound:
// GameplaySettings::machineGunShotClip, throttled, at a volume drawn from 0.1 to 0.2, after the
// push. Runs with `RunWithRifle`. Frame-loop thread only.

#include "weapons/LightBulletMember.h"

class MachineGunMember : public LightBulletMember {
public:
  void Init() override;
  void Shoot(Engine::Transform& target) override;
  using SquadMember::Shoot;

  void VisitFields(Engine::FieldVisitor& v) override;
};
