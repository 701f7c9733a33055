#pragma once
// ArrowProjectile: a homing arrow that sticks in its victim's Head.
// Homing aims `yOffset` above the target's origin and travels at `flySpeed` units a second (a
// 12-unit path takes 12 / 2.5 = 4.8 s by default). At the path's end it hits the target if it
// still exists; otherwise it shrinks to scale 0 over 2 s and deactivates, spent (its pool may
// hand it out again, at its own scale: Projectile::Retire).
// Hit: a Health on the touched object takes the damage with the alternate effect; with a Head
// among the touched object's children the arrow becomes that head's child (at rest, so it moves
// with the victim), stops its homing path and stops listening to contacts. A stuck arrow also
// leaves the physics world (its rigid body, colliders and trigger relay are disabled): it stays
// for the rest of the fight, and as a body it would be tested against its victim every step.
// Thrown again, it takes them back. In every other case (no Health, or no Head) the arrow's
// object is deactivated, spent.

#include "ammo/HomingProjectile.h"

#include "engine/scene/Instantiate.h"

class ArrowProjectile : public HomingProjectile {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void Hit(Engine::Transform& other, Engine::Transform& object) override;

  float flySpeed = 2.5f;
  Engine::AssetRef<Engine::ObjectTemplate> explosionVFX; // not read

  // The head it is stuck in, or null.
  Engine::GameObject* StuckIn() const { return _stuckIn.Get(); }

protected:
  void Awake() override;
  glm::vec3 AimOffset() const override { return glm::vec3(0, 1, 0) * yOffset; }
  float Advance(float deltaTime, float distance) const override;
  void OnPathEnd() override;
  void BeforeThrow() override;

private:
  void SetPhysicsEnabled(bool enabled);

  Engine::Ref<Engine::GameObject> _stuckIn;
  bool _leftPhysics = false;
  glm::vec3 _restScale{1};
};
