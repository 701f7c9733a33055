#pragma once
// FeedbackPunch: a scale punch. After a delay drawn from `_delay`: the previous punch is rewound
// to its start and killed, then the scale of `Owner` (with `_punchOwner`) or of `_owner` is
// punched by the feedback's own local scale x `_scalePercentage`, with the gameplay punch's
// duration, vibrato, elasticity and ease (the GameplayPunch record of Animations::TweenSettings,
// its defaults when no settings file is loaded). A repeated play restarts the punch from the rest
// scale instead of stacking. No transform to punch: nothing happens.

#include "feedbacks/FeedbackBase.h"

#include "engine/tween/TweenHandle.h"

#include <glm/vec2.hpp>

namespace Quarn {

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
