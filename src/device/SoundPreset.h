#pragma once
// SoundPreset: a shared data asset of interchangeable clips with the ranges a play draws its pitch
// and volume from (data/sounds/presets/*.json). Read-only at run time.
//   { "clips": ["sounds/shot.wav"], "pitch": [0.9, 1.1], "volume": [0.8, 1] }

#include "engine/audio/AudioClip.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/FieldVisitor.h"

#include <glm/vec2.hpp>

#include <vector>

namespace Quarn::Common {

struct SoundPreset {
  std::vector<Engine::AssetRef<Engine::AudioClip>> clips;
  glm::vec2 pitch{0.0f};
  glm::vec2 volume{0.0f};

  void VisitFields(Engine::FieldVisitor& v) {
    v.Field("clips", clips);
    v.Field("pitch", pitch);
    v.Field("volume", volume);
  }
};

} // namespace Quarn::Common
