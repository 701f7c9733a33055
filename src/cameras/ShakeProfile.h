#pragma once
// ShakeProfile: a data asset of one camera shake (data/assets/shakes/<name>.json), all seconds or
// gains, default 0:
//   frequency  frequency gain of the noise channel during the shake
//   intensity  amplitude gain at the start of the shake
//   time       seconds over which the amplitude falls to 0
//   delay      seconds between the request and the start

#include "engine/scene/AssetRef.h"

namespace Engine {
class FieldVisitor;
}

namespace Quarn::Cameras {

struct ShakeProfile {
  float frequency = 0;
  float intensity = 0;
  float time = 0;
  float delay = 0;
  void VisitFields(Engine::FieldVisitor& v);
};

using ShakeProfileRef = Engine::AssetRef<ShakeProfile>;

} // namespace Quarn::Cameras
