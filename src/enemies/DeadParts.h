#pragma once
// DeadParts: the pieces a body breaks into when it dies (the simple look's corpse).
//
// When created (Awake): with CoreSettings::useStickmans on it hides its own object and does
// nothing else. Otherwise, for every renderer of `renderers`: its material's colour is
// remembered, set to `fromColor` and tweened back to the remembered one over `colorDuration`,
// and after kShrinkDelay seconds the renderer's object shrinks to scale 0 in kShrinkDuration.
// The tweens stop touching a renderer once it is destroyed (scaled time). Who removes the pieces
// is the spawner's business (a death effect is destroyed by its Health). Frame-loop thread only.

#include "core/SmartScript.h"

#include "engine/core/Color.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Ref.h"

#include <vector>

class DeadParts : public Quarn::Core::SmartScript {
public:
  static constexpr float kShrinkDelay = 1.0f;
  static constexpr float kShrinkDuration = 0.5f;

  std::vector<Engine::Ref<Engine::MeshRenderer>> renderers;
  Engine::Color fromColor;
  float colorDuration = 0;

  void VisitFields(Engine::FieldVisitor& v) override;
  void Awake() override;
};
