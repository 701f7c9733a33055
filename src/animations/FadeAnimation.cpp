/*
 * Builds the tweens that fade a target's alpha. CreateTween tries the target's mesh renderer, then
 * the UI graphics gathered by UiGraphicFade, and hands one tween back to the base. When both are
 * present, the first graphic's tween replaces the renderer's in the result, and the renderer's
 * then runs untracked.
 */
#include "animations/FadeAnimation.h"

#include "animations/UiGraphicFade.h"

#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"

#include <stdexcept>

namespace Quarn::Animations {

namespace {

// The getter and setter dereference the Ref without a check, so they rely on SetAlive to end the
// tween once the renderer is gone.
Engine::TweenHandle FadeRenderer(Engine::MeshRenderer& renderer, float to, float duration) {
  Engine::Ref<Engine::MeshRenderer> ref(renderer);
  return Engine::Tweens::Fade([ref] { return ref.Get()->material.baseColor.a; },
                              [ref](const float& alpha) {
                                Engine::Material& material = ref.Get()->material;
                                material.baseColor.a = alpha;
                                // Blending is switched on but not off here: on a fade from 0 to 1,
                                // a step at 0.3 sets the flag and the last step at 1 leaves it
                                // set.
                                if (alpha < 1) material.alphaBlend = true;
                              },
                              to, duration)
      .SetTarget(&renderer)
      .SetAlive([ref] { return ref.IsAlive(); });
}

} // namespace

Engine::TweenHandle FadeAnimation::CreateTween() {
  Engine::Transform& target = Target();
  Engine::GameObject& targetObject = target.GetGameObject();

  Engine::TweenHandle result;
  if (auto* renderer = targetObject.GetComponent<Engine::MeshRenderer>())
    result = FadeRenderer(*renderer, CalculatedTo(), CalculatedDuration());

  const std::vector<Engine::UiGraphic*> graphics = UiGraphicFade::Collect(targetObject, GetGameObject());
  if (!graphics.empty()) {
    result = UiGraphicFade::Fade(*graphics.front(), CalculatedTo(), CalculatedDuration(), _isFrom);
    for (std::size_t i = 1; i < graphics.size(); ++i)
      UiGraphicFade::Fade(*graphics[i], CalculatedTo(), CalculatedDuration(), _isFrom);
  }
  // The result is still empty when neither branch ran.
  if (!result) throw std::logic_error(NothingToFadeError);
  return result;
}

} // namespace Quarn::Animations
