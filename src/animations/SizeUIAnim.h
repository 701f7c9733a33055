#pragma once
// SizeUIAnim: shrinks its own object while its button is held (or hovered). Positive tweens the
// uniform local scale to `to`, Negative to `from`, each over `duration` (as offsets from the
// scale at the tween's start when _isRelative).

#include "animations/UIAnim.h"

namespace Quarn::Animations {

class SizeUIAnim : public UIAnim {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void Positive() override;
  void Negative() override;

  float from = 1;
  float to = 0.9f;

protected:
  bool _isRelative = false;

private:
  void ScaleTo(float end);
};

} // namespace Quarn::Animations
