#pragma once
// A particle effect on an object: a ParticleEmitter that follows the transform and advances with
// scaled time in Update. Play/Stop/Clear as on the emitter; plays on enable when playOnEnable is set.

#include "engine/render/ParticleEmitter.h"
#include "engine/scene/Component.h"

namespace Engine {

class ParticleSystem : public Component {
public:
  bool playOnEnable = true;

  void Play();
  void Stop() { _emitter.Stop(); }
  void Clear() { _emitter.Clear(); }
  void Simulate(float dt);
  ParticleEmitter& Emitter() { return _emitter; }
  const ParticleEmitter& Emitter() const { return _emitter; }

  void OnEnable() override;
  void Update() override;
  void VisitFields(FieldVisitor& visitor) override;

private:
  void Follow();
  ParticleEmitter _emitter;
};

} // namespace Engine
