#pragma once
// XPPoint: a power-up point that bomb enemies drop and the squad's XPPicker consumes. `xp` is
// kept for designers; no rule reads it (points do not feed the level-up counter). OnPick destroys
// the point's object at the end of the frame. Frame-loop thread only.

#include "collectables/Pickable.h"

class XPPoint : public Pickable {
public:
  float xp = 0;

  void OnPick(Engine::GameObject& owner) override;
  void VisitFields(Engine::FieldVisitor& v) override;
};
