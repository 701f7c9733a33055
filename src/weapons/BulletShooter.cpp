/*
 * Moves a bullet's hit handler from its previous shooter to the current one.
 */
#include "weapons/BulletShooter.h"

#include "weapons/LightBulletMember.h"

void BulletShooter::Bind(Quarn::Utilities::TriggerEnterRelay& relay, LightBulletMember& member) {
  if (Quarn::Utilities::TriggerEnterRelay* earlier = _relay.Get()) earlier->OnEnter.Unsubscribe(_subscription);
  relay.OnEnter.UnsubscribeOwner(member);
  const Engine::Ref<LightBulletMember> shooter(&member);
  // The handler holds only a weak handle, so a bullet that lands after its shooter is gone does
  // nothing.
  _subscription = relay.OnEnter.Subscribe(member, [shooter](Engine::Transform& other, Engine::Transform& bullet) {
    if (LightBulletMember* live = shooter.Get()) live->HitEnemy(other, bullet);
  });
  _relay = Engine::Ref<Quarn::Utilities::TriggerEnterRelay>(&relay);
  _shooter = shooter;
}
