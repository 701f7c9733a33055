#pragma once
// Lifetimer: each time it is enabled, unless `lifetime` is (0, 0), draws CalculatedLifetime
// uniformly from `lifetime` and has its object killed after that many seconds through
// HealthSugar::KillSelf (a Health on it dies, otherwise the object is destroyed).
//
// FadeoutLifetimer: also, on its first frame, waits `startFadeoutTime` seconds of scaled time and
// then fades the alpha of the UI graphic on its object to 0 over CalculatedLifetime -
// startFadeoutTime (no graphic, or no time left: no fade). Frame-loop thread only.

#include "core/SmartScript.h"

#include "engine/tween/TweenHandle.h"

#include <glm/vec2.hpp>

namespace Quarn::Gameplay {

class Lifetimer : public Core::SmartScript {
public:
  glm::vec2 lifetime{0.0f};
  float CalculatedLifetime = 0.0f;

  void VisitFields(Engine::FieldVisitor& v) override;
  void OnEnable() override;
};

class FadeoutLifetimer : public Lifetimer {
public:
  float startFadeoutTime = 0.5f;

  void VisitFields(Engine::FieldVisitor& v) override;
  void Start() override;
  void OnDestroy() override;

private:
  Engine::Routine FadeOut();
  Engine::TweenHandle _fade;
};

} // namespace Quarn::Gameplay
