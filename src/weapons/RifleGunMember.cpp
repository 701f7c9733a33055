/*
 * Fires through FireBullet and uses the running count shotsInRow to choose the wait after each
 * shot. A shot that was not made returns before the count, so it neither uses up a place in the
 * row nor starts a wait.
 */
#include "weapons/RifleGunMember.h"

#include "utilities/QMath.h"

#include "engine/scene/FieldVisitor.h"

#include <algorithm>

void RifleGunMember::VisitFields(Engine::FieldVisitor& v) {
  SquadMember::VisitFields(v);
  v.Field("projectileForce", projectileForce);
  v.Field("delayBetweenRows", delayBetweenRows);
  v.Field("shotsRow", shotsRow);
  v.Field("bulletTemplate", bulletTemplate);
  v.Field("enemyTag", enemyTag);
  v.Field("shotsInRow", shotsInRow);
  if (shotsRow < 1) v.Reject("shotsRow", "a shot count of 1 or more");
  if (!(delayBetweenRows >= 0)) v.Reject("delayBetweenRows", "seconds, 0 or more");
}

void RifleGunMember::Init() { RunWith(&Animations::RunWithRifle); }

void RifleGunMember::Shoot(Engine::Transform& target) {
  if (IsReloading()) return;
  const Quarn::Core::GameplaySettings* settings = Settings();
  Shot shot;
  shot.muzzle = &Muzzle();
  shot.clip = settings ? &settings->rifleShotClip : nullptr;
  shot.volume = Quarn::Utilities::QMath::Random(0.4f, 0.5f);
  if (!FireBullet(target, shot)) return;
  ++shotsInRow;
  // With shotsRow 4, counts 1 to 3 leave a remainder and wait delayBetweenRows; count 4 leaves 0
  // and waits ReloadDuration. The max keeps the divisor from being 0.
  const bool rowGoesOn = shotsInRow % std::max(1, shotsRow) != 0;
  reloadTime = Now() + (rowGoesOn ? delayBetweenRows : ReloadDuration());
}
