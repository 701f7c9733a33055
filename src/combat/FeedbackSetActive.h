#pragma once
// FeedbackSetActive: after a delay drawn from `delay` (0 at once, otherwise real seconds) sets
// every target's active flag to `active`; then, with `isDestroy`, kills every target as its own
// killer (HealthSugar::Kill: an object with a Health takes its maximum points as damage, others
// are destroyed). Absent targets are skipped.

#include "feedbacks/FeedbackBase.h"

#include <glm/vec2.hpp>

#include <vector>

namespace Quarn {

class FeedbackSetActive : public FeedbackBase {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void Play() override;

  std::vector<Engine::Ref<Engine::GameObject>> targets;
  bool active = false;
  bool isDestroy = false;
  glm::vec2 delay{0.0f};

private:
  void SetNow();
};

} // namespace Quarn
