/*
 * Shows a health's level as a colour and a size. Share turns the points into a position on the
 * range, and Play feeds it to the gradient and then to the scale tween.
 */
#include "combat/FeedbackSizeAndColor.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/tween/TransformTweens.h"

#include <algorithm>
#include <string>

namespace Quarn {

void FeedbackSizeAndColor::VisitFields(Engine::FieldVisitor& v) {
  FeedbackBase::VisitFields(v);
  v.Field("gradient", gradient);
  v.Field("healthRange", healthRange);
  v.Field("scaleRange", scaleRange);
  v.Field("health", health);
  v.Field("scaleTarget", scaleTarget);
  v.Field("renderers", renderers);
  v.Field("scaleDuration", scaleDuration);
}

float FeedbackSizeAndColor::Share() const {
  const Gameplay::Health* watched = health.Get();
  // Equal ends would divide by zero. A reversed range also works: from 100 to 0, 25 points give
  // (25 - 100) / (0 - 100) = 0.75.
  if (!watched || healthRange.x == healthRange.y) return 0;
  return std::clamp((watched->CurrentPoints() - healthRange.x) / (healthRange.y - healthRange.x), 0.0f, 1.0f);
}

void FeedbackSizeAndColor::Play() {
  if (!Require(health.Get(), "health")) return;
  const float t = Share();
  const glm::vec4 color = gradient.Evaluate(t).ToVec4();
  for (std::size_t i = 0; i < renderers.size(); ++i) {
    // An unset entry is reported by index and the loop goes on, so the other renderers still take
    // the colour. A missing scale target likewise stops only the tween below.
    if (Engine::MeshRenderer* renderer = renderers[i].Get())
      renderer->material.baseColor = color;
    else
      ReportMissing("renderers[" + std::to_string(i) + "]");
  }
  Engine::GameObject* scaled = scaleTarget.Get();
  if (!Require(scaled, "scaleTarget")) return;
  Engine::DoScale(scaled->GetTransform(), scaleRange.x + t * (scaleRange.y - scaleRange.x), scaleDuration);
}

} // namespace Quarn
