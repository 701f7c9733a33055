/*
 * Applies one chosen switch to a list of colliders after a random delay. The list and the switch
 * type are read when the delay ends, not when Play is called.
 */
#include "feedbacks/FeedbackCollider.h"

#include <string>

namespace Quarn {

std::span<const Engine::EnumEntry> EnumEntries(ColliderSwitchType) {
  // The numbers must match the enumerators' values in the header.
  static constexpr Engine::EnumEntry entries[] = {{0, "Trigger"}, {1, "NotTrigger"}, {2, "Off"}};
  return entries;
}

void FeedbackCollider::VisitFields(Engine::FieldVisitor& v) {
  FeedbackBase::VisitFields(v);
  v.Field("targets", targets);
  v.Field("colliderSwitchType", colliderSwitchType);
  v.Field("delay", delay);
}

void FeedbackCollider::Play() { AfterRandomDelay(delay, &FeedbackCollider::SwitchNow); }

void FeedbackCollider::SwitchNow() {
  for (std::size_t i = 0; i < targets.size(); ++i) {
    Engine::Collider* collider = targets[i].Get();
    if (!collider) {
      // The index names the faulty entry, for example targets[2] for the third.
      ReportMissing("targets[" + std::to_string(i) + "]");
      continue;
    }
    switch (colliderSwitchType) {
    case ColliderSwitchType::Trigger:
      collider->SetIsTrigger(true);
      break;
    case ColliderSwitchType::NotTrigger:
      collider->SetIsTrigger(false);
      break;
    case ColliderSwitchType::Off:
      // No case enables a collider again, so a later Trigger or NotTrigger play does not undo
      // this.
      collider->SetEnabled(false);
      break;
    }
  }
}

} // namespace Quarn
