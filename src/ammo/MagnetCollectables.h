#pragma once
// MagnetCollectables: pulls what its overlap touches. Every frame, each collider of the overlap's
// last cast that has a rigid body gets the velocity (magnet position - collider position) scaled
// to length `swallowForce` (a body exactly at the magnet is left alone). What it pulls is the
// overlap's layer mask (scene data). Frame-loop thread only.

#include "core/SmartScript.h"
#include "utilities/SexyOverlap.h"

#include "engine/scene/Ref.h"

class MagnetCollectables : public Quarn::Core::SmartScript {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void Update() override;

  Engine::Ref<Quarn::Utilities::SexyOverlap> overlap;
  float swallowForce = 100;
};
