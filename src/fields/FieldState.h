#pragma once
// FieldState: the field detector on the squad. On frames whose number is a whole multiple of
// `frmeSkips` it checks the overlap `fieldOverlap` (a SexyOverlap on the "Field" layer around the
// squad; cast here when it does not cast itself):
//   - the first collider touched carries a Seed whose field still has ready spots: the camera
//     tools' in-field flag is set (the squad's speed-and-zoom rule runs on it, leaving the speed
//     alone and pinning the zoom to cameraZoomRange.x), then the squad's desiredSpeed =
//     (1 + GameplaySettings::fieldSpeedMultiplier) x its `_speed`;
//   - otherwise NormalState: the flag cleared, so the squad takes its speed and zoom from the
//     ammunition carried again at once.
// A touch without a Seed counts as no touch. A detector without an overlap logs one error on its
// first frame and keeps the squad out of fields. Frame-loop thread only.

#include "utilities/SexyOverlap.h"

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class Field;

class FieldState : public Engine::Component {
public:
  Engine::Ref<Quarn::Utilities::SexyOverlap> fieldOverlap;
  int frmeSkips = 5;

  void CheckField();
  // Clears the in-field flag (without camera tools: runs the squad's rule directly).
  static void NormalState();
  // The field whose ready crop the overlap touched at the last check (null when none).
  Field* CurrentField() const;

  void VisitFields(Engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;
};
