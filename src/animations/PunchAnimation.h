#pragma once
// PunchAnimation: punches the target's scale by (v, v, v), v the end value, with _vibratio and
// _elasity; with _isPunchUI the shared UI punch of TweenSettings instead. Each build kills the
// previous punch and first puts the own transform's local scale back to the one it had when first
// read, so repeated punches never drift.

#include "animations/QAnimation.h"

#include <optional>

namespace Quarn::Animations {

class PunchAnimation : public QAnimation {
public:
  void VisitFields(Engine::FieldVisitor& v) override;

  // The own transform's local scale, read and kept on first use.
  glm::vec3 OriginalScale();

  bool _isPunchUI = false;
  int _vibratio = 0;
  float _elasity = 0;

protected:
  Engine::TweenHandle CreateTween() override;

private:
  std::optional<glm::vec3> _originalScale;
  Engine::TweenHandle _lastPunch;
};

} // namespace Quarn::Animations
