#pragma once
// FeedbackSetParent: re-parents the context Owner, keeping its world position: ToTarget under the
// context Target, Null to no parent, Custom under `_target`. An absent new parent (no Target with
// ToTarget, no `_target` with Custom) detaches the owner. No Owner: nothing happens.

#include "feedbacks/FeedbackBase.h"

#include "engine/scene/FieldVisitor.h"

#include <span>

namespace Quarn {

enum class ParentSetType { ToTarget = 0, Null = 1, Custom = 2 };
std::span<const Engine::EnumEntry> EnumEntries(ParentSetType);

class FeedbackSetParent : public FeedbackBase {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void Play() override;

  ParentSetType type = ParentSetType::ToTarget;
  Engine::Ref<Engine::GameObject> _target;
};

} // namespace Quarn
