#pragma once
// ProjectileComponent: the light pooled bullet of the weapon members that bring their own
// bullets. When created it looks up the trigger relay and the rigid body on its own object (the
// weapon subscribes to `enterComponent` and pushes `rb` itself). EnableVFX(enable) plays or stops
// its particle effect and those of its children.

#include "core/SmartScript.h"
#include "utilities/TriggerEnterRelay.h"

#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Ref.h"

class ProjectileComponent : public Quarn::Core::SmartScript {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void Awake() override;
  void EnableVFX(bool enable);

  Engine::Ref<Engine::ParticleSystem> particle;
  Engine::Ref<Quarn::Utilities::TriggerEnterRelay> enterComponent;
  Engine::Ref<Engine::Rigidbody> rb;
};
