#pragma once
// FeedbackOverlapDamage: a feedback kind that hurts everything in a sphere (a grenade's blast, a
// stomp). When played: every collider within `radius` of the owner's position (the context
// Position when the owner is gone) on `layerMaskToDamage` that carries a Health has it take
// `damage`, with the owner's object as the attacker and the alternate death effect. A Health with
// several colliders in the sphere is hit once per collider; colliders past kCapacity are not
// seen. Frame-loop thread only.

#include "feedbacks/FeedbackBase.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Ref.h"

#include <vector>

class FeedbackOverlapDamage : public Quarn::FeedbackBase {
public:
  static constexpr std::size_t kCapacity = 128;

  float damage = 0;
  float radius = 0;
  Engine::LayerMask layerMaskToDamage;

  void VisitFields(Engine::FieldVisitor& v) override;
  void Play() override;

private:
  std::vector<Engine::Ref<Engine::Collider>> _hits;
};
