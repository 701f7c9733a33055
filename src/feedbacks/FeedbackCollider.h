#pragma once
// FeedbackCollider: after a delay drawn from `delay` (0 at once, otherwise real seconds) switches
// every collider of `targets`: Trigger makes it a trigger, NotTrigger a solid collider, Off
// disables it. An unset entry of the list is a configuration error; the others still switch.

#include "feedbacks/FeedbackBase.h"

#include "engine/physics/Collider.h"
#include "engine/scene/FieldVisitor.h"

#include <glm/vec2.hpp>

#include <span>
#include <vector>

namespace Quarn {

enum class ColliderSwitchType { Trigger = 0, NotTrigger = 1, Off = 2 };
std::span<const Engine::EnumEntry> EnumEntries(ColliderSwitchType);

class FeedbackCollider : public FeedbackBase {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void Play() override;

  std::vector<Engine::Ref<Engine::Collider>> targets;
  ColliderSwitchType colliderSwitchType = ColliderSwitchType::Trigger;
  glm::vec2 delay{0.0f};

private:
  void SwitchNow();
};

} // namespace Quarn
