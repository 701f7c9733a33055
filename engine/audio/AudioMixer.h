#pragma once
// The mix's named float parameters, the way a sound designer exposes them.
// "MasterVolume" (decibels; 0 is full volume, -80 or lower is silence) scales everything the
// engine plays. Values are kept even with no sound device, so switches can read back what they set.
// Owned by its AudioEngine; main thread only.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AudioMixer {
public:
  static constexpr std::string_view MasterVolume = "MasterVolume";
  // Decibels at or below this are silence.
  static constexpr float SilentDb = -80.0f;

  AudioMixer();

  // Sets an exposed parameter. Decibel values are clamped to -80..+20. Returns false (and
  // changes nothing) when no parameter has that name.
  bool SetFloat(std::string_view name, float value);
  // Reads an exposed parameter into `value`; false when no parameter has that name.
  bool GetFloat(std::string_view name, float& value) const;

  // The master volume as a linear gain (0 when at or below -80 dB).
  float MasterGain() const;
  static float DecibelsToGain(float decibels);

  // Called after any parameter changes (the engine applies the new gain).
  void SetChangedCallback(std::function<void()> changed) { _changed = std::move(changed); }

private:
  struct Parameter {
    std::string name;
    float value;
    float min;
    float max;
  };
  const Parameter* Find(std::string_view name) const;

  std::vector<Parameter> _parameters;
  std::function<void()> _changed;
};

} // namespace Engine
