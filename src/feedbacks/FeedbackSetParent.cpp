/*
 * Moves the context owner under a parent picked by `type`, within the call and without a delay.
 */
#include "feedbacks/FeedbackSetParent.h"

namespace Quarn {

std::span<const Engine::EnumEntry> EnumEntries(ParentSetType) {
  static constexpr Engine::EnumEntry entries[] = {{0, "ToTarget"}, {1, "Null"}, {2, "Custom"}};
  return entries;
}

void FeedbackSetParent::VisitFields(Engine::FieldVisitor& v) {
  FeedbackBase::VisitFields(v);
  v.Field("type", type);
  v.Field("_target", _target);
}

void FeedbackSetParent::Play() {
  Engine::Transform* owner = OwnerTransform();
  if (!owner) return;
  // Null means no parent: the Null case keeps it on purpose, and the other two end with it when
  // their object is absent.
  Engine::Transform* parent = nullptr;
  switch (type) {
  case ParentSetType::ToTarget:
    parent = TargetTransform();
    break;
  case ParentSetType::Null:
    break;
  case ParentSetType::Custom:
    if (Engine::GameObject* custom = _target.Get()) parent = &custom->GetTransform();
    break;
  }
  owner->SetParent(parent, true);
}

} // namespace Quarn
