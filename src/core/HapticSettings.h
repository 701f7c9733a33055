#pragma once
// HapticSettings: amplitude and duration (milliseconds) of the three vibration strengths,
// passed unchanged to the device (data/settings/HapticSettings.json).

#include "core/SingletonData.h"

#include "engine/scene/FieldVisitor.h"

namespace Quarn::Core {

class HapticSettings : public SingletonData<HapticSettings> {
public:
  static constexpr const char* kDataName = "HapticSettings";
  int lightAmplitude = 0;
  int lightDuration = 0;
  int mediumAmplitude = 0;
  int mediumDuration = 0;
  int heavyAmplitude = 0;
  int heavyDuration = 0;
  void VisitFields(Engine::FieldVisitor& v) {
    v.Field("lightAmplitude", lightAmplitude);
    v.Field("lightDuration", lightDuration);
    v.Field("mediumAmplitude", mediumAmplitude);
    v.Field("mediumDuration", mediumDuration);
    v.Field("heavyAmplitude", heavyAmplitude);
    v.Field("heavyDuration", heavyDuration);
  }
};

} // namespace Quarn::Core
