#pragma once
// FeedbackForce: pushes the rigid body on the context Owner's object.
// Direction by `_axisType`: Forward, Right, Up are that body's own axes; ToTarget is from the
// context Target to the Owner (Owner - Target, so the owner is pushed away from the target);
// FromTarget is Target - Owner; a difference shorter than 1e-5 (or no Target) gives no push.
// The body gets direction x `_force` with `_forceMode`; with None it gets `_forceVector` as it is.
// No Owner or no rigid body on it is a configuration error.

#include "feedbacks/FeedbackBase.h"
#include "feedbacks/FeedbackSpawn.h"

#include "engine/physics/ForceMode.h"

#include <glm/vec3.hpp>

namespace Quarn {

class FeedbackForce : public FeedbackBase {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void Play() override;

  AxisType _axisType = AxisType::Forward;
  float _force = 0;
  glm::vec3 _forceVector{0.0f};
  Engine::ForceMode _forceMode = Engine::ForceMode::Impulse;

  // The push direction for the context as it is now (unit length or zero), for `_axisType`.
  glm::vec3 Direction(const Engine::Transform& body) const;
};

} // namespace Quarn
