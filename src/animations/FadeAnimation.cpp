#include "animations/FadeAnimation.h"

#include "animations/MaskableGraphic.h"

#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"

#include <stdexcept>

namespace Quarn::Animations {

namespace {

Engine::TweenHandle FadeRenderer(Engine::MeshRenderer& renderer, float to, float duration) {
  Engine::Ref<Engine::MeshRenderer> ref(renderer);
  return Engine::Tweens::Fade([ref] { return ref.Get()->material.baseColor.a; },
                              [ref](const float& alpha) {
                                Engine::Material& material = ref.Get()->material;
                                material.baseColor.a = alpha;
                                if (alpha < 1) material.alphaBlend = true;
                              },
                              to, duration)
      .SetTarget(&renderer)
      .SetAlive([ref] { return ref.IsAlive(); });
}

Engine::TweenHandle FadeGraphic(MaskableGraphic& graphic, float to, float duration, bool from) {
  Engine::Ref<MaskableGraphic> ref(graphic);
  Engine::Tweens::Getter<float> get = [ref] { return ref.Get()->Alpha(); };
  Engine::Tweens::Setter<float> set = [ref](const float& alpha) { ref.Get()->SetAlpha(alpha); };
  Engine::TweenHandle tween =
      from ? Engine::Tweens::FadeFrom(get, set, to, duration) : Engine::Tweens::Fade(get, set, to, duration);
  tween.SetTarget(&graphic).SetAlive([ref] { return ref.IsAlive(); });
  return tween;
}

} // namespace

Engine::TweenHandle FadeAnimation::CreateTween() {
  Engine::Transform& target = Target();
  Engine::GameObject& targetObject = target.GetGameObject();

  Engine::TweenHandle result;
  if (auto* renderer = targetObject.GetComponent<Engine::MeshRenderer>())
    result = FadeRenderer(*renderer, CalculatedTo(), CalculatedDuration());

  std::vector<MaskableGraphic*> graphics;
  for (MaskableGraphic* graphic : targetObject.GetComponentsInChildren<MaskableGraphic>()) {
    Engine::GameObject& owner = graphic->GetGameObject();
    if (&owner == &GetGameObject() || !owner.GetComponent<AvoidChildrenFade>()) graphics.push_back(graphic);
  }
  if (!graphics.empty()) {
    result = FadeGraphic(*graphics.front(), CalculatedTo(), CalculatedDuration(), _isFrom);
    for (std::size_t i = 1; i < graphics.size(); ++i)
      FadeGraphic(*graphics[i], CalculatedTo(), CalculatedDuration(), _isFrom);
  }
  if (!result) throw std::logic_error(NothingToFadeError);
  return result;
}

} // namespace Quarn::Animations
