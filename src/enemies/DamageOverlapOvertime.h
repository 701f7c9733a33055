#pragma once
// DamageOverlapOvertime: a zone that hurts whatever its overlap sensor touches, every
// `checkDamageTime` seconds (a fire on the ground, a poison cloud).
//
// Every frame (Update) once the game time is past `damageTimer`: when `damageOverlap` touched
// nothing at its last cast, nothing happens and the test repeats next frame; otherwise every
// touched collider that still exists and carries a Health takes `damage` (this object as the
// attacker, alternate death effect) and `damageTimer` becomes now + `checkDamageTime`. A Health
// with several touched colliders is hurt once per collider. Without an overlap on the object or
// in the field it logs one line at creation and hurts nothing. While the level is held
// (GameStateMachine::LevelHeld) it hurts nothing. Frame-loop thread only.

#include "core/SmartScript.h"
#include "utilities/SexyOverlap.h"

#include "engine/scene/Ref.h"

class DamageOverlapOvertime : public Quarn::Core::SmartScript {
public:
  float checkDamageTime = 0.12f;
  float damage = 1;
  Engine::Ref<Quarn::Utilities::SexyOverlap> damageOverlap;
  float damageTimer = 0;

  void VisitFields(Engine::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;
};
