#pragma once
// FeedbackPunch: a scale punch. After a delay drawn from `_delay`: the previous punch is rewound
// to its start and killed, then the scale of `Owner` (with `_punchOwner`) or of `_owner` is
// punched by the feedback's own local scale x `_scalePercentage`, with the gameplay punch's
// duration, vibrato, elasticity and ease (GameplayPunch). A repeated play restarts the punch from
// the rest scale instead of stacking. No transform to punch: nothing happens.

#include "feedbacks/FeedbackBase.h"

#include "engine/tween/TweenHandle.h"

#include <glm/vec2.hpp>

namespace Quarn {

// The shared gameplay punch: duration 0.2 s, ease out-quad, vibrato 10, elasticity 1.
struct GameplayPunch {
  static constexpr float duration = 0.2f;
  static constexpr int vibrato = 10;
  static constexpr float elasticity = 1.0f;
};

class FeedbackPunch : public FeedbackBase {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void Play() override;

  float _scalePercentage = 0.3f;
  bool _punchOwner = true;
  glm::vec2 _delay{0.0f};
  Engine::Ref<Engine::GameObject> _owner;

  const Engine::TweenHandle& Punch() const { return _punch; }

private:
  void PunchNow();
  Engine::TweenHandle _punch;
};

} // namespace Quarn
