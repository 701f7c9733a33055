#pragma once
// RotateAnimation: turns the target to Euler angles (degrees) taken literally, so (0, 0, 720)
// turns twice; local with _isLocal, offsets when relative. The destination is the end value along
// _axis, replaced by _endPoint in end point mode, replaced by a random point between _endPoint and
// _endPoint2 with randomness on; drawn again at every build unless SetEndPoint fixed it.

#include "animations/QAnimation.h"

#include "utilities/Axis.h"

#include <optional>

namespace Quarn::Animations {

class RotateAnimation : public QAnimation {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  QAnimation& SetEndPoint(glm::vec3 endPoint) override;

  glm::vec3 CalculatedDestination();
  void SetCalculatedDestination(glm::vec3 destination) { _calculatedDestination = destination; }

  Utilities::Axis _axis = Utilities::Axis::Z;
  glm::vec3 _endPoint{0};
  glm::vec3 _endPoint2{0};
  bool isEndPointMode = true;

protected:
  Engine::TweenHandle CreateTween() override;

private:
  std::optional<glm::vec3> _calculatedDestination;
  bool _isCustomDestination = false;
};

} // namespace Quarn::Animations
