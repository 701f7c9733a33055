/*
 * Answers each trigger entry with a particle effect and a short scale punch.
 */
#include "enemies/EnableHitVFX.h"

#include "utilities/WindrakeSugar.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/tween/TransformTweens.h"

void EnableHitVFX::VisitFields(Engine::FieldVisitor& v) {
  SmartScript::VisitFields(v);
  v.Field("VFX", VFX);
}

void EnableHitVFX::OnTriggerEnter(Engine::Collider&) {
  if (Engine::ParticleSystem* effect = VFX.Get()) effect->Play();
  // Rewinding restores the resting scale; a punch begun in mid-swing would take the swollen scale
  // as its base.
  tween = Quarn::Utilities::WindrakeSugar::KillTo0(tween);
  tween = Engine::DoPunchScale(GetTransform(), glm::vec3(kPunch), kPunchDuration, kVibrato, kElasticity);
}
