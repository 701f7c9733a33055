#pragma once
// FeedbackDoColor: a colour flash. Each play stops the previous tween (rewound to the colour it
// started from, killed) and tweens the material colour of `_renderer` to `_color` over `duration`
// and back (2 loops, yoyo). No renderer is a configuration error.

#include "feedbacks/FeedbackBase.h"

#include "engine/core/Color.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TweenHandle.h"

namespace Quarn {

class FeedbackDoColor : public FeedbackBase {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void Play() override;

  Engine::Ref<Engine::MeshRenderer> _renderer;
  Engine::Color _color = Engine::Color::White();
  float duration = 0.3f;

  const Engine::TweenHandle& Blink() const { return _blink; }

private:
  Engine::TweenHandle _blink;
};

} // namespace Quarn
