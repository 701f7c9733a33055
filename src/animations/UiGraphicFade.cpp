/*
 * Selects the UI graphics a fade should cover and builds the alpha tween for one of them. Collect
 * returns plain pointers for immediate use, while Fade wraps its graphic in a Ref because the
 * tween runs on after the call.
 */
#include "animations/UiGraphicFade.h"

#include "animations/AvoidChildrenFade.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiGraphic.h"

namespace Quarn::Animations {

std::vector<Engine::UiGraphic*> UiGraphicFade::Collect(Engine::GameObject& target,
                                                       const Engine::GameObject& fadeOwner) {
  std::vector<Engine::UiGraphic*> graphics;
  for (Engine::UiGraphic* graphic : target.GetComponentsInChildren<Engine::UiGraphic>()) {
    const Engine::GameObject& owner = graphic->GetGameObject();
    // The marker is looked up on the graphic's own object, so it does not shield graphics further
    // down. The owner is exempt: its own graphics fade even if it carries the marker.
    if (&owner == &fadeOwner || !owner.GetComponent<AvoidChildrenFade>()) graphics.push_back(graphic);
  }
  return graphics;
}

Engine::TweenHandle UiGraphicFade::Fade(Engine::UiGraphic& graphic, float to, float duration, bool from) {
  Engine::Ref<Engine::UiGraphic> ref(graphic);
  Engine::Tweens::Getter<float> get = [ref] { return ref.Get()->Alpha(); };
  Engine::Tweens::Setter<float> set = [ref](const float& alpha) { ref.Get()->SetAlpha(alpha); };
  // With `from`, `to` 0 and a current alpha of 0.8, the graphic drops to 0 and rises to 0.8.
  Engine::TweenHandle tween =
      from ? Engine::Tweens::FadeFrom(get, set, to, duration) : Engine::Tweens::Fade(get, set, to, duration);
  // The getter and setter above assume a living graphic; this test tells the tween when that ends.
  tween.SetTarget(&graphic).SetAlive([ref] { return ref.IsAlive(); });
  return tween;
}

} // namespace Quarn::Animations
