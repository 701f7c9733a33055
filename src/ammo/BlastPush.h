#pragma once
// CombatBlastPush: a feedback that pushes the rigid bodies within `_radius` of the event point
// away from it (an explosion's shock wave); kinematic bodies stay, each body is pushed once.

#include "feedbacks/FeedbackBase.h"

#include "engine/scene/Layers.h"

class CombatBlastPush : public Quarn::FeedbackBase {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void Play() override;

  float _force = 8;
  float _radius = 4;
  float _upwards = 0.5f;
  Engine::LayerMask _mask = Engine::LayerMask::Everything();
};
