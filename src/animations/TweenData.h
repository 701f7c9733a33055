#pragma once
// Shared tuning records of the tween motions: TweenData (duration, amplitude, ease), PunchData
// (with vibrato and elasticity) and ShakeData (with vibrato and randomness). Plain values.

#include "engine/scene/FieldVisitor.h"
#include "engine/tween/Ease.h"

namespace Quarn::Animations {

struct TweenData {
  float duration = 0;  // seconds
  float amplitude = 0; // punch size or shake strength
  Engine::Ease ease = Engine::Ease::Linear;

  void VisitFields(Engine::FieldVisitor& v) {
    v.Field("duration", duration);
    v.Field("amplitude", amplitude);
    v.Field("ease", ease);
  }
};

struct PunchData : TweenData {
  int vibrato = 0;
  float elasticity = 0; // 0..1: how far each swing back goes beyond the rest value

  PunchData() = default;
  PunchData(float duration_, float amplitude_, Engine::Ease ease_, int vibrato_, float elasticity_)
      : TweenData{duration_, amplitude_, ease_}, vibrato(vibrato_), elasticity(elasticity_) {}

  void VisitFields(Engine::FieldVisitor& v) {
    TweenData::VisitFields(v);
    v.Field("vibrato", vibrato);
    v.Field("elasticity", elasticity);
  }
};

struct ShakeData : TweenData {
  int vibrato = 0;
  float randomness = 0; // degrees, 0..180

  void VisitFields(Engine::FieldVisitor& v) {
    TweenData::VisitFields(v);
    v.Field("vibrato", vibrato);
    v.Field("randomness", randomness);
  }
};

} // namespace Quarn::Animations
