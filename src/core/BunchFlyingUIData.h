#pragma once
// BunchFlyingUIData: a data asset (data/assets/flying/<name>.json) shaping one bunch of flying
// reward icons. Ranges are (min, max) pairs drawn uniformly; every field starts at zero.
//   "count"             number of icons (a random integer from the range)
//   "sizeUpAmplitude"   distance each icon pops out from the start point, screen pixels
//   "sizeUpDuration"    seconds of the pop-out
//   "sizeUpScale"       uniform scale reached during the pop-out
//   "afterMoveDuration" seconds of the flight into the money counter
//   "afterMoveScale"    uniform scale reached during the flight
//   "hapticAmplitude"   vibration amplitude, 1..255
//   "hapticDuration"    vibration duration, milliseconds
// Shared read-only at run time. It lives with the core because the core settings name the bunch
// the game uses (CoreSettings::defaultBunchData); the flying icons (ui/FlyingUISpawner.h) read it.

#include "engine/scene/AssetRef.h"
#include "engine/scene/FieldVisitor.h"

#include <glm/vec2.hpp>

namespace Quarn::Core {

struct BunchFlyingUIData {
  glm::vec2 count{0};
  glm::vec2 sizeUpAmplitude{0};
  glm::vec2 sizeUpDuration{0};
  glm::vec2 sizeUpScale{0};
  glm::vec2 afterMoveDuration{0};
  glm::vec2 afterMoveScale{0};
  int hapticAmplitude = 0;
  int hapticDuration = 0;

  void VisitFields(Engine::FieldVisitor& v) {
    v.Field("count", count);
    v.Field("sizeUpAmplitude", sizeUpAmplitude);
    v.Field("sizeUpDuration", sizeUpDuration);
    v.Field("sizeUpScale", sizeUpScale);
    v.Field("afterMoveDuration", afterMoveDuration);
    v.Field("afterMoveScale", afterMoveScale);
    v.Field("hapticAmplitude", hapticAmplitude);
    v.Field("hapticDuration", hapticDuration);
  }
};

} // namespace Quarn::Core
