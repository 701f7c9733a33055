#pragma once
// RifleGunMember: fires its light bullets in rows (LightBulletMember.h). Each shot counts into
// `shotsInRow` (never reset, so a row goes on across targets); the next shot may come
// `delayBetweenRows` seconds later inside a row of `shotsRow` shots and ReloadDuration later after
// the row's last one: with the defaults four shots 1.2 s apart, the reload, the next four.
// `shotsRow` is 1 or more (a file with less fails its load at that field). Shot sound:
// GameplaySettings::rifleShotClip, throttled, at a volume drawn from 0.4 to 0.5, after the push.
// Runs with `RunWithRifle`. Frame-loop thread only.

#include "weapons/LightBulletMember.h"

class RifleGunMember : public LightBulletMember {
public:
  float delayBetweenRows = 1.2f;
  int shotsRow = 4;
  int shotsInRow = 0;

  void Init() override;
  void Shoot(Engine::Transform& target) override;
  using SquadMember::Shoot;

  void VisitFields(Engine::FieldVisitor& v) override;
};
