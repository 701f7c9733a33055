/*
 * Gives a bullet's user direct references to its relay and body, and switches its particle effects
 * together. Awake() fills both references, so only the particle is offered as a data field.
 */
#include "ammo/ProjectileComponent.h"

#include "engine/scene/FieldVisitor.h"

void ProjectileComponent::VisitFields(Engine::FieldVisitor& v) {
  SmartScript::VisitFields(v);
  v.Field("particle", particle);
}

void ProjectileComponent::Awake() {
  enterComponent = Engine::Ref<Quarn::Utilities::TriggerEnterRelay>(Get<Quarn::Utilities::TriggerEnterRelay>());
  rb = Engine::Ref<Engine::Rigidbody>(Get<Engine::Rigidbody>());
}

void ProjectileComponent::EnableVFX(bool enable) {
  Engine::ParticleSystem* effect = particle.Get();
  // The effect is optional; without one the call does nothing.
  if (!effect) return;
  for (Engine::ParticleSystem* system : effect->GetGameObject().GetComponentsInChildren<Engine::ParticleSystem>(true)) {
    if (enable) {
      system->Play();
    } else {
      system->Stop();
    }
  }
}
