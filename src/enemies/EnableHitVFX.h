#pragma once
// EnableHitVFX: a small flash on a trigger when something enters it (a shield or a body taking a
// hit). On each trigger entry: `VFX` plays when set; the previous punch is rewound to its start
// and killed, and the object's scale is punched by kPunch on each axis for kPunchDuration seconds
// (vibrato 10, elasticity 1), kept in `tween`, so hits never stack. Runs in the physics step.
// Frame-loop thread only.

#include "core/SmartScript.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TweenHandle.h"

class EnableHitVFX : public Quarn::Core::SmartScript {
public:
  static constexpr float kPunch = 0.005f;
  static constexpr float kPunchDuration = 0.2f;
  static constexpr int kVibrato = 10;
  static constexpr float kElasticity = 1.0f;

  Engine::Ref<Engine::ParticleSystem> VFX;
  Engine::TweenHandle tween;

  void VisitFields(Engine::FieldVisitor& v) override;
  void OnTriggerEnter(Engine::Collider& other) override;
};
