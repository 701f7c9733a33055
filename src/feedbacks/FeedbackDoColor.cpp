/*
 * Flashes a renderer's base colour and back, keeping the tween in _blink so that a new play can
 * cancel the running one.
 */
#include "feedbacks/FeedbackDoColor.h"

#include "utilities/WindrakeSugar.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/tween/Tweens.h"

namespace Quarn {

void FeedbackDoColor::VisitFields(Engine::FieldVisitor& v) {
  FeedbackBase::VisitFields(v);
  v.Field("_renderer", _renderer);
  v.Field("_color", _color);
  v.Field("duration", duration);
}

void FeedbackDoColor::Play() {
  // Must come before the new tween reads its start colour; otherwise a replay in mid-flash would
  // take the half-blended colour as the one to return to.
  _blink = Utilities::WindrakeSugar::KillTo0(_blink);
  if (!Require(_renderer.Get(), "_renderer")) return;
  const Engine::Ref<Engine::MeshRenderer> renderer = _renderer;
  _blink = Engine::Tweens::Color(
               [renderer]() -> glm::vec4 {
                 const Engine::MeshRenderer* live = renderer.Get();
                 // White only stands in for a renderer that is gone; the setter then writes
                 // nothing.
                 return live ? live->material.baseColor : glm::vec4(1);
               },
               [renderer](const glm::vec4& color) {
                 if (Engine::MeshRenderer* live = renderer.Get()) live->material.baseColor = color;
               },
               _color.ToVec4(), duration)
               .SetLoops(2, Engine::LoopType::Yoyo)
               .SetAlive([renderer] { return renderer.Get() != nullptr; });
}

} // namespace Quarn
