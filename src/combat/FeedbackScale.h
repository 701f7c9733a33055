#pragma once
// FeedbackScale: after a delay drawn from `delay` (0 at once, otherwise real seconds), each of
// `targets` has its running tweens killed and its uniform scale tweened to `scale` over
// `scaleDuration`; then, with `isDestroy`, every target is killed at once (HealthSugar::KillSelf:
// through its own Health when it has one, otherwise destroyed). Absent targets are skipped.

#include "feedbacks/FeedbackBase.h"

#include <glm/vec2.hpp>

#include <vector>

namespace Quarn {

class FeedbackScale : public FeedbackBase {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void Play() override;

  std::vector<Engine::Ref<Engine::GameObject>> targets;
  float scale = 0;
  float scaleDuration = 0;
  bool isDestroy = false;
  glm::vec2 delay{0.0f};

private:
  void ScaleNow();
};

} // namespace Quarn
