#pragma once
// FieldSway: the wind in a field's grown crops. Beside a Field, each frame (LateUpdate) while the
// squad's formation is within `_distance` metres of the field, every grown crop (the seed's
// `projectileModel`) leans `_angle` degrees at most about x and half that about z, over
// `_period` seconds, the phase running across the field by `_wave` radians a metre so the rows
// ripple. Farther fields stand still (no work). The lean is a rotation, so it never fights the
// crop's grow-in scale. Frame-loop thread only.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class Field;

class FieldSway : public Engine::Component {
public:
  float _angle = 6;
  float _period = 2.5f;
  float _wave = 0.6f;
  float _distance = 30;

  void VisitFields(Engine::FieldVisitor& v) override;
  void Start() override;
  void LateUpdate() override;

private:
  Engine::Ref<Field> _field;
};
