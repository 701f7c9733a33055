#pragma once
// MovementAnimation: moves the target to a destination (world, or local with _isLocal; an offset
// when relative). The destination is _endPoint (a random point between _endPoint and _endPoint2
// with randomness on), or in axis mode the end value along _axis; it is drawn again at every build
// unless SetEndPoint fixed it. _isHalf starts the move mirrored behind the start point.

#include "animations/QAnimation.h"

#include "utilities/Axis.h"

#include <optional>

namespace Quarn::Animations {

class MovementAnimation : public QAnimation {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  // Fixes the destination (end point mode, never redrawn); used at the next build.
  QAnimation& SetEndPoint(glm::vec3 endPoint) override;

  glm::vec3 CalculatedDestination();
  void SetCalculatedDestination(glm::vec3 destination) { _calculatedDestination = destination; }

  Utilities::Axis _axis = Utilities::Axis::X;
  glm::vec3 _endPoint{0};
  glm::vec3 _endPoint2{0};
  bool _isHalf = false;
  bool isEndPointModee = true;

protected:
  Engine::TweenHandle CreateTween() override;
  void OnBeforeFirstPlayAndInit() override;

private:
  std::optional<glm::vec3> _calculatedDestination;
  bool _isCustomDestination = false;
};

} // namespace Quarn::Animations
