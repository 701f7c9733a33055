#pragma once
// MemberClass: the stats shared by every member of one kind (data/assets/squad/<kind>.json).
//   baseReloadDuration  seconds between shots before modifiers; 0 or more
//   baseDamage          damage per hit before modifiers; 0 or more
//   obstacleLayer, enemyLayer  designer data, not read
// A negative base fails the file's load at that field ("expected 0 or more, found -1").
//
// ReloadDuration = base - base x c, c = the saved FireRateDecreasePercent (a fraction) + the
// squad's temporaryFireRateIncrease / 100, clamped to 0..0.8: never shorter than a fifth of base.
// Damage = base + base x (the saved PowerIncreasePercent + the squad's temporaryFirePowerIncrease
// / 100), no cap. The no-argument forms read the progression database and the scene's squad
// (each missing one counts as 0). Loaded once and shared read-only. Frame-loop thread only.

#include "engine/scene/Layers.h"

namespace Engine {
class FieldVisitor;
}

class MemberClass {
public:
  float baseReloadDuration = 0;
  float baseDamage = 0;
  Engine::LayerMask obstacleLayer;
  Engine::LayerMask enemyLayer;

  float ReloadDuration() const;
  float Damage() const;
  // The formulas with the boosts given: `savedFraction` as saved (0.1 = 10 %), `temporaryPercent`
  // in percent points as the squad holds it.
  float ReloadDuration(float savedFraction, float temporaryPercent) const;
  float Damage(float savedFraction, float temporaryPercent) const;

  void VisitFields(Engine::FieldVisitor& v);
};
