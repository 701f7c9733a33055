#pragma once
// FeedbackSendToPool: after `delay` seconds (a fixed delay; 0 acts at once, otherwise real time)
// hands `member` back to the pool of `type` through the scene's pool hub. Nothing happens when the
// member or the hub is gone by then. With no `type` the member goes back to the pool that made it
// (a pooled object's own template cannot name its pool type: that would load in a circle).

#include "feedbacks/FeedbackBase.h"

#include "core/PoolType.h"
#include "pools/Pool.h"
#include "pools/PoolMember.h"

namespace Quarn {

class FeedbackSendToPool : public FeedbackBase {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void Play() override;

  PoolTypeRef type;
  Engine::Ref<PoolMember> member;
  float delay = 0;
};

} // namespace Quarn
