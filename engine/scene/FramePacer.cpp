#include "engine/scene/FramePacer.h"

#include <algorithm>

namespace Engine {

double FramePacer::PauseAfterFrame(double frameStart, double now, int targetFrameRate) {
  if (targetFrameRate <= 0) {
    _scheduled = false;
    return 0;
  }
  const double period = 1.0 / targetFrameRate;
  if (!_scheduled || frameStart > _due + period) {
    // The first frame, or one that started more than a period late: pace from here.
    _due = frameStart;
    _scheduled = true;
  }
  _due += period;
  return std::max(0.0, _due - now);
}

} // namespace Engine
