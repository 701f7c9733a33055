#include "feedbacks/FeedbackBase.h"

namespace Quarn {

Engine::Transform* FeedbackBase::OwnerTransform() const {
  Engine::GameObject* owner = Owner.Get();
  return owner ? &owner->GetTransform() : nullptr;
}

Engine::Transform* FeedbackBase::TargetTransform() const {
  Engine::GameObject* target = Target.Get();
  return target ? &target->GetTransform() : nullptr;
}

} // namespace Quarn
