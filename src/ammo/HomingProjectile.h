#pragma once
// HomingProjectile: the shared flight of arrows, grenades and freezing charges.
//
// Throw: a target at most `flyDistance` away gets the straight throw (physics flies it); a
// farther one the homing path, a routine owned by this projectile (a new throw stops the previous
// one; deactivating the object stops it too). The path, one step a frame:
//   start = the position at the throw, distance = |target - start|, the body turns kinematic;
//   while time < 1: final = the target's position (+ AimOffset(); frozen at its last value once
//   the target is gone); position = start + (final - start) * clamp(PositionCurve(time), 0, 1)
//   + (0, NoiseCurve(time) * distance, 0); look at final + up * LookTargetPointCurve(time) *
//   |final - start|; time += Advance(frame time, distance); wait a frame.
// At time 1 the kind's OnPathEnd() runs. Curves default to a straight line (PositionCurve 0 -> 1)
// without noise or look lift; data replaces them.

#include "ammo/Projectile.h"

#include "engine/core/Curve.h"
#include "engine/scene/Routine.h"

#include <glm/vec2.hpp>

class HomingProjectile : public Projectile {
public:
  HomingProjectile();
  void VisitFields(Engine::FieldVisitor& v) override;
  void ThrowProjectile() override;

  float flyDistance = 10;
  Engine::Curve PositionCurve;
  Engine::Curve NoiseCurve;
  Engine::Curve LookTargetPointCurve;
  float yOffset = 1;
  glm::vec2 MinNoise{-3, -0.25f};
  glm::vec2 MaxNoise{3, 1};
  Engine::RoutineHandle HomingRoutine;

  bool IsHoming() const;

protected:
  // Added to the target's position to give the aim point.
  virtual glm::vec3 AimOffset() const { return glm::vec3(0); }
  // Progress of one frame of `deltaTime` seconds along a path `distance` long.
  virtual float Advance(float deltaTime, float distance) const = 0;
  virtual void OnPathEnd() = 0;
  // Called before the throw chooses between straight and homing (the grenade shows its model).
  virtual void BeforeThrow() {}
  void StopHoming();

private:
  Engine::Routine Homing();
};
