#pragma once
// FeedbackSetEnabled: after a delay drawn from `delay` (0 at once, otherwise real seconds) sets
// the enabled flag of every component of `targets` to `active`. In data an entry names an object
// and takes its first component, so give each switched component an object of its own or put it
// first. Absent targets are skipped.

#include "feedbacks/FeedbackBase.h"

#include <glm/vec2.hpp>

#include <vector>

namespace Quarn {

class FeedbackSetEnabled : public FeedbackBase {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void Play() override;

  std::vector<Engine::Ref<Engine::Component>> targets;
  bool active = false;
  glm::vec2 delay{0.0f};

private:
  void SetNow();
};

} // namespace Quarn
