/*
 * Casts a forward ray from the physics step, every time or on matching frames, and stores the
 * result.
 */
#include "utilities/QRayComponent.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Time.h"

#include <cmath>

namespace Quarn {

void QRay::VisitFields(Engine::FieldVisitor& v) {
  SmartScriptAlloc::VisitFields(v);
  v.Field("_layer", _layer);
  v.Field("_distance", _distance);
  v.Field("_checkFramesDelay", _checkFramesDelay);
}

void QRay::FixedUpdate() {
  if (_checkFramesDelay < 0.0f) {
    Cast();
    return;
  }
  const double frame = static_cast<double>(Engine::Time::FrameCount());
  // A delay of 3 casts on frames 3, 6 and 9; a delay of 0 makes fmod return NaN, which never
  // equals 0.
  if (std::fmod(frame, static_cast<double>(_checkFramesDelay)) == 0.0) Cast();
}

void QRay::Cast() {
  _hit = Utilities::QRay::GetForwardHit(GetTransform(), _distance, _layer);
  _is = _hit.has_value();
}

} // namespace Quarn
