/*
 * Resolves the weak context handles on each call, so callers must test for null. Errors share one
 * text format.
 */
#include "feedbacks/FeedbackBase.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"

namespace Quarn {

Engine::Transform* FeedbackBase::OwnerTransform() const {
  Engine::GameObject* owner = Owner.Get();
  return owner ? &owner->GetTransform() : nullptr;
}

Engine::Transform* FeedbackBase::TargetTransform() const {
  Engine::GameObject* target = Target.Get();
  return target ? &target->GetTransform() : nullptr;
}

void FeedbackBase::ReportMissing(const std::string& field, const std::string& problem) const {
  // The kind's name is looked up from the object itself, so subclasses need no override.
  Engine::Log::Error(Engine::ComponentRegistry::NameOf(*this) + " on '" + GetGameObject().Name() + "': " + field + " " +
                     problem);
}

} // namespace Quarn
