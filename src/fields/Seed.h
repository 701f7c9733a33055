#pragma once
// Seed: the crop growing on one field spot, copied from the stats' BaseSeed onto the spot when
// the field is created. Its root carries the crop's trigger collider (`triggerCollider`, taken
// when created) and a TriggerEnterRelay through which the spot hears who walks in.
//   containerModel   the cut stub, shown while the spot waits to regrow
//   projectileModel  the grown crop; its scale grows from 0 to 1 when the crop grows back, so
//                    shape the crop in its children and keep this object at scale 1
//   growParticle, changeParticle  effects kept for designers, not played by the seed
//   Field            the owning field, set by the spot
// EnableClip: stub shown, crop hidden, trigger off (a cut crop cannot be cut again).
// EnableProjectile(duration): crop scale 0, stub hidden, trigger on, crop shown and its scale
// tweened to (1, 1, 1) over `duration` seconds of game time (at once for 0).
// Frame-loop thread only.

#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class Field;

class Seed : public Engine::Component {
public:
  Engine::Ref<Engine::GameObject> containerModel;
  Engine::Ref<Engine::GameObject> projectileModel;
  Engine::Ref<Engine::ParticleSystem> growParticle;
  Engine::Ref<Engine::ParticleSystem> changeParticle;
  Engine::Ref<::Field> Field;
  Engine::Ref<Engine::Collider> triggerCollider;

  void EnableClip();
  void EnableProjectile(float duration);

  void VisitFields(Engine::FieldVisitor& v) override;
  void Awake() override;

private:
  Engine::Collider* Trigger();
};
