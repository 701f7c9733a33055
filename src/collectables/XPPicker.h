#pragma once
// XPPicker: draws loose power-up points in and consumes them. Needs a SexyOverlap on its own
// object (`overlap`, looked up in Awake: without one Awake throws "Single NOT found ..."), whose
// layer mask and casting schedule (scene data) say what it sees; this picker only reads the
// overlap's last cast.
//
// Every physics step (FixedUpdate), when the overlap touches anything, for each touched collider
// in the overlap's order, skipping absent ones, ones awaiting destruction and ones whose object
// carries no Pickable (a coin on the same layer is the coin picker's):
//   1. d = distance from this object to the collider's object;
//   2. d <= `getDistance`: OnPick(this object) on its Pickable (an XPPoint destroys itself),
//      GameplaySettings `pickUpClip` plays once at volume 0.2 on the shared AudioManager, PickVFX
//      at the point's position, and the scan stops: at most one point per step;
//   3. otherwise a collider without a Rigidbody stops the scan;
//   4. otherwise that Rigidbody turns kinematic and its object moves towards this one by
//      (`pickUpForce` - d) x the step, never past it: strongest close by, and an object farther
//      than `pickUpForce` is pushed away.
// PickVFX(place): a copy of `pickUpVFX` at `place` with no rotation, destroyed 2 s later.
// OnPickUp is never raised. Frame-loop thread only.

#include "utilities/SexyOverlap.h"

#include "core/SmartScript.h"

#include "engine/core/Event.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Ref.h"

#include <glm/vec3.hpp>

class XPPicker : public Quarn::Core::SmartScript {
public:
  static constexpr float kPickVolume = 0.2f;
  static constexpr float kVFXLifetime = 2.0f;

  float getDistance = 1;
  float pickUpForce = 5;
  Engine::AssetRef<Engine::ObjectTemplate> pickUpVFX;
  Engine::Event<float> OnPickUp;

  void PickVFX(const glm::vec3& place);
  Quarn::Utilities::SexyOverlap* Overlap() const { return _overlap.Get(); }

  void Awake() override;
  void FixedUpdate() override;
  void VisitFields(Engine::FieldVisitor& v) override;

private:
  Engine::Ref<Quarn::Utilities::SexyOverlap> _overlap;
};
