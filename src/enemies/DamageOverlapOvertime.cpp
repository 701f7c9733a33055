/*
 * Hurts what an overlap sensor touches at a limited rate. Awake falls back to a sensor on the own
 * object, and Update reads that sensor's last result without casting it.
 */
#include "enemies/DamageOverlapOvertime.h"

#include "enemies/HurtTouched.h"

#include "core/GameStateMachine.h"

#include "engine/core/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Time.h"

void DamageOverlapOvertime::VisitFields(Engine::FieldVisitor& v) {
  SmartScript::VisitFields(v);
  v.Field("checkDamageTime", checkDamageTime);
  if (checkDamageTime < 0) v.Reject("checkDamageTime", "seconds between hits, 0 or more");
  v.Field("damage", damage);
  // Written as a negation so that NaN is rejected too; a plain damage < 0 would let it through.
  if (!(damage >= 0)) v.Reject("damage", "damage of 0 or more");
  v.Field("damageOverlap", damageOverlap);
  v.Field("damageTimer", damageTimer);
}

void DamageOverlapOvertime::Awake() {
  if (!damageOverlap) damageOverlap = Engine::Ref<Quarn::Utilities::SexyOverlap>(Get<Quarn::Utilities::SexyOverlap>());
  if (!damageOverlap)
    Engine::Log::Error(ClassName() + " on '" + Name() +
                       "': damageOverlap: expected a SexyOverlap, found none; the zone hurts nothing");
}

void DamageOverlapOvertime::Update() {
  if (Quarn::Core::GameStateMachine::LevelHeld()) return;
  const double now = Engine::Time::Now();
  if (!(now > damageTimer)) return;
  const Quarn::Utilities::SexyOverlap* overlap = damageOverlap.Get();
  if (!overlap || !overlap->HasTouch()) return;
  HurtTouched(overlap->AllTouched(), nullptr, &GetGameObject(), damage);
  // Counted from this hit, so a late frame brings no catch-up hits: after one at 2.00 the next
  // needs a time past 2.12. An untouched zone keeps its old timer and hurts on the first frame
  // with a touch.
  damageTimer = static_cast<float>(now) + checkDamageTime;
}
