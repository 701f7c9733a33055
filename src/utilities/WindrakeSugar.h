#pragma once
// WindrakeSugar: tween reset, two-range mapping and the 360-degree angle.

#include "engine/scene/Transform.h"
#include "engine/tween/TweenHandle.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Quarn::Utilities {

class WindrakeSugar {
public:
  // When t exists: moves it to time 0 (the animated value back at its start) and kills it
  // without completing. Always returns an empty handle, to write back into the tween field:
  //   _tween = WindrakeSugar::KillTo0(_tween);
  static Engine::TweenHandle KillTo0(const Engine::TweenHandle& t);

  // data clamped into [input.x, input.y] (tested against input.x first), mapped linearly onto
  // [output.x, output.y]; t = 0 when input.x == input.y.
  static float DoubleLerp(float data, glm::vec2 input, glm::vec2 output);

  // 360 minus the z Euler angle (0..360) of the shortest rotation turning up (0, 1, 0) onto
  // to - from: in the x-y plane the clockwise angle from up (right 90, left 270, up 360, not 0).
  static float AngleBetween360(glm::vec3 from, glm::vec3 to);
  // The same on positions; a null transform throws MissingArgumentError naming "AngleBetween360".
  static float AngleBetween360(const Engine::Transform* from, const Engine::Transform* to);
};

} // namespace Quarn::Utilities
