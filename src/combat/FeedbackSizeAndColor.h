#pragma once
// FeedbackSizeAndColor: a look that follows a Health. t = 0 when the two ends of `healthRange`
// are equal, else (current points - x) / (y - x) clamped to [0, 1]; every renderer of
// `renderers` takes the colour `gradient` gives at t, and `scaleTarget` tweens its uniform scale
// to x + t (y - x) of `scaleRange` over `scaleDuration`. It plays by itself on its first frame
// and whenever its player plays it (on every hit of the health it watches, say).
// No `health` or `scaleTarget`, or an unset renderer entry, is a configuration error.

#include "feedbacks/ColorGradient.h"
#include "feedbacks/FeedbackBase.h"

#include "combat/Health.h"

#include "engine/render/MeshRenderer.h"

#include <glm/vec2.hpp>

#include <vector>

namespace Quarn {

class FeedbackSizeAndColor : public FeedbackBase {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void Start() override { Play(); }
  void Play() override;

  ColorGradient gradient;
  glm::vec2 healthRange{0.0f};
  glm::vec2 scaleRange{0.0f};
  Engine::Ref<Gameplay::Health> health;
  Engine::Ref<Engine::GameObject> scaleTarget;
  std::vector<Engine::Ref<Engine::MeshRenderer>> renderers;
  float scaleDuration = 0;

  // The share of `healthRange` the health's points stand at now (0 without a health).
  float Share() const;
};

} // namespace Quarn
