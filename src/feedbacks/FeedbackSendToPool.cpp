/*
 * Hands a pooled object back to its pool after a delay. The member, the hub and the pool type are
 * looked up when the delay ends, not when Play is called.
 */
#include "feedbacks/FeedbackSendToPool.h"

#include "utilities/GameplaySugar.h"

#include "core/CommonGameplayFacade.h"
#include "pools/PoolHub.h"

#include "engine/scene/FieldVisitor.h"

namespace Quarn {

void FeedbackSendToPool::VisitFields(Engine::FieldVisitor& v) {
  FeedbackBase::VisitFields(v);
  v.Field("type", type);
  v.Field("member", member);
  v.Field("delay", delay);
}

void FeedbackSendToPool::Play() {
  const Engine::Ref<FeedbackSendToPool> self(this);
  Utilities::GameplaySugar::AfterCall(
      delay,
      [self] {
        FeedbackSendToPool* feedback = self.Get();
        PoolMember* pooled = feedback ? feedback->member.Get() : nullptr;
        PoolHub* hub = Core::CommonGameplayFacade::_poolHub();
        if (!pooled || !hub) return;
        // A set `type` wins over the member's own pool; a member with neither is left as it is.
        if (feedback->type.Get()) {
          hub->Despawn(feedback->type, *pooled);
        } else if (Pool* own = pooled->OwnerPool()) {
          hub->Despawn(own->Type(), *pooled);
        }
      },
      [self] { return self.Get() != nullptr; });
}

} // namespace Quarn
