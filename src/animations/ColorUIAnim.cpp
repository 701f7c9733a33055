/*
 * Tweens a set of UI graphics to a target colour and back. Awake pairs targetGraphics with
 * originalColors by index, and both directions compute their end value from that record before
 * handing it to TweenTo.
 */
#include "animations/ColorUIAnim.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/tween/Tweens.h"

namespace Quarn::Animations {

void ColorUIAnim::VisitFields(Engine::FieldVisitor& v) {
  UIAnim::VisitFields(v);
  v.Field("to", to);
  v.Field("isAlphaOnly", isAlphaOnly);
  v.Field("isRelative", isRelative);
  v.Field("targetGraphics", targetGraphics);
  v.Field("originalColors", originalColors);
}

void ColorUIAnim::Awake() {
  UIAnim::Awake();
  if (targetGraphics.empty())
    for (Engine::UiGraphic* graphic : ChildrenGets<Engine::UiGraphic>()) targetGraphics.emplace_back(graphic);
  originalColors.clear();
  for (const auto& ref : targetGraphics) {
    const Engine::UiGraphic* graphic = ref.Get();
    // A dead reference still gets an entry, white as a filler, so that later graphics keep the
    // index of their own colour.
    originalColors.push_back(graphic ? graphic->color : Engine::Color::White());
  }
}

void ColorUIAnim::Positive() {
  for (std::size_t k = 0; k < targetGraphics.size() && k < originalColors.size(); ++k) {
    Engine::UiGraphic* graphic = targetGraphics[k].Get();
    if (!graphic) continue;
    const Engine::Color& original = originalColors[k];
    Engine::Color end = to;
    // Adds to the recorded colour, not the current one, so repeated presses do not build up:
    // recorded alpha 0.2 with to.a 0.7 ends at 0.9 each time.
    if (isRelative) end = Engine::Color(original.ToVec4() + to.ToVec4());
    TweenTo(*graphic, end, isAlphaOnly);
  }
}

void ColorUIAnim::Negative() {
  for (std::size_t k = 0; k < targetGraphics.size() && k < originalColors.size(); ++k)
    if (Engine::UiGraphic* graphic = targetGraphics[k].Get()) TweenTo(*graphic, originalColors[k], isAlphaOnly);
}

void ColorUIAnim::TweenTo(Engine::UiGraphic& graphic, const Engine::Color& end, bool alphaOnly) {
  Engine::Ref<Engine::UiGraphic> ref(&graphic);
  Engine::TweenHandle tween;
  if (alphaOnly) {
    tween = Engine::Tweens::Fade([ref] { return ref.Get()->Alpha(); },
                                 [ref](const float& a) { ref.Get()->SetAlpha(a); }, end.a, duration);
  } else {
    tween = Engine::Tweens::Color([ref] { return ref.Get()->color.ToVec4(); },
                                  [ref](const glm::vec4& c) { ref.Get()->color = Engine::Color(c); }, end.ToVec4(),
                                  duration);
  }
  // The getters and setters above dereference the graphic unchecked; they rely on this alive test
  // to end the tween once the graphic is destroyed.
  tween.SetTarget(&graphic).SetAlive([ref] { return ref.IsAlive(); });
}

} // namespace Quarn::Animations
