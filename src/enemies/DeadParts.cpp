/*
 * Flashes the pieces of a broken body in one colour, lets them return to their own and then
 * shrinks them away. Awake starts all the tweens at once and nothing here runs per frame.
 */
#include "enemies/DeadParts.h"

#include "core/CoreSettings.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

void DeadParts::VisitFields(Engine::FieldVisitor& v) {
  SmartScript::VisitFields(v);
  v.Field("renderers", renderers);
  v.Field("fromColor", fromColor);
  v.Field("colorDuration", colorDuration);
  if (colorDuration < 0) v.Reject("colorDuration", "a duration of 0 or more");
}

void DeadParts::Awake() {
  if (Quarn::Core::CoreSettings::OrDefaults().useStickmans) {
    GetGameObject().SetActive(false);
    return;
  }
  for (const Engine::Ref<Engine::MeshRenderer>& ref : renderers) {
    Engine::MeshRenderer* renderer = ref.Get();
    if (!renderer) continue;
    // Must be read before the next line overwrites it, as it is the colour the tween ends on.
    const glm::vec4 own = renderer->material.baseColor;
    renderer->material.baseColor = fromColor.ToVec4();
    // The lambdas copy the Ref, so they do not depend on the `renderers` list.
    Engine::Tweens::Color([ref]() -> glm::vec4 { return ref.Get() ? ref.Get()->material.baseColor : glm::vec4(1); },
                          [ref](const glm::vec4& color) {
                            if (Engine::MeshRenderer* live = ref.Get()) live->material.baseColor = color;
                          },
                          own, colorDuration)
        .SetAlive([ref] { return ref.Get() != nullptr; });
    // Runs beside the colour tween, from 1.0 to 1.5 s; a `colorDuration` above 1.5 would still be
    // blending when the piece has vanished.
    Engine::DoScale(renderer->GetTransform(), 0.0f, kShrinkDuration).SetDelay(kShrinkDelay);
  }
}
