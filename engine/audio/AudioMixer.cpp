/*
 * Keeps a table of named, range-limited values and turns the master one from decibels into linear
 * gain.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace Engine {

AudioMixer::AudioMixer() { _parameters.push_back({std::string(MasterVolume), 0.0f, SilentDb, 20.0f}); }

const AudioMixer::Parameter* AudioMixer::Find(std::string_view name) const {
  for (const auto& parameter : _parameters)
    if (parameter.name == name) return &parameter;
  return nullptr;
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
  auto* parameter = const_cast<Parameter*>(Find(name));
  if (!parameter) return false;
  // std::clamp would let NaN through, so it becomes the minimum, which is silence for the master
  // volume.
  if (std::isnan(value)) value = parameter->min;
  parameter->value = std::clamp(value, parameter->min, parameter->max);
  if (_changed) _changed();
  return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
  const auto* parameter = Find(name);
  if (!parameter) return false;
  value = parameter->value;
  return true;
}

float AudioMixer::DecibelsToGain(float decibels) {
  if (decibels <= SilentDb) return 0.0f;
  // Amplitude scale: -20 dB gives 0.1, 0 dB gives 1 and +20 dB gives 10.
  return std::pow(10.0f, decibels / 20.0f);
}

// The constructor adds this parameter and nothing removes it, so Find cannot return null.
float AudioMixer::MasterGain() const { return DecibelsToGain(Find(MasterVolume)->value); }

} // namespace Engine
