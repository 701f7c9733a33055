#pragma once
// Shield: a piece of armour carried by an enemy that falls off when the enemy dies.
//
// When created (Awake) it collects the Rigidbodies among its active children (its own object
// included) into `rb` and subscribes to the Died of the nearest Health on its object or above it;
// without one it logs "Shield on '<name>': health: expected a Health on the object or above it,
// found none; the shield never falls off". When that Health dies: the shield leaves its parent
// (keeping its world placement), every body of `rb` stops being kinematic so the pieces fall, and
// after kFallDelay seconds the shield shrinks to scale 0 in kShrinkDuration seconds; then its
// object is destroyed. The shrink is a tween linked to the shield's object (scaled time).
// Frame-loop thread only.

#include "core/Unit.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Ref.h"

#include <vector>

class Shield : public Quarn::Core::Unit {
public:
  static constexpr float kFallDelay = 2.0f;
  static constexpr float kShrinkDuration = 1.0f;

  std::vector<Engine::Ref<Engine::Rigidbody>> rb;

  void VisitFields(Engine::FieldVisitor& v) override;
  void Awake() override;

  // What happens when the carrier's Health dies.
  void FallOff();
};
