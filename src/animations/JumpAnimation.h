#pragma once
// JumpAnimation: jumps the target to a landing point (world, or local with _isLocal) with a drawn
// height (Power) and number of jumps (Steps). The landing point is _endPoint, or a random point
// between _endPoint and _endPoint2 with randomness on, unless SetEndPoint fixed it.
// SetEndPoint builds and starts the jump at once.

#include "animations/QAnimation.h"

namespace Quarn::Animations {

class JumpAnimation : public QAnimation {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  QAnimation& SetEndPoint(glm::vec3 endPoint) override;

  glm::vec2 Power() const { return isRandomnessSupported ? _power : glm::vec2(power); }
  glm::vec2 Steps() const { return isRandomnessSupported ? _steps : glm::vec2(static_cast<float>(steps)); }

  float power = 1;
  glm::vec2 _power{1, 1};
  int steps = 1;
  glm::vec2 _steps{1, 1};
  glm::vec3 _endPoint{0};
  glm::vec3 _endPoint2{0};

protected:
  Engine::TweenHandle CreateTween() override;

private:
  bool _isCustomEndPoint = false;
};

} // namespace Quarn::Animations
