#pragma once
// Collectables: things the squad picks up on contact (a coin, a heal bonus).
//
//   ICollectable  IsPicked(), Pick(owner): what a picker asks of whatever entered it.
//   Collectable   the base of every kind (Coin, InstantCureBonus):
//     Init(origin, destination): the drop. The object's Rigidbody gets one force (Force mode) of
//       (x, y, 0) with x and y uniform in [-1, 1] (QMath's 2D random box) times GameplaySettings
//       `pickUpFlyForce`; the two points do not change it. `timeBeforePickableActivate` seconds
//       of scaled time later the object moves to the layer GameplaySettings `Pickable` names,
//       the layer pickers see (until then it keeps its template's layer). No Rigidbody: one
//       error line, no push, the layer change still comes.
//     Pick(owner): a second pick throws std::logic_error "Already picked!" and changes nothing.
//       Otherwise IsPicked is set; with `_lifeTimeAfterPick` >= 0 the object is killed that many
//       seconds later (HealthSugar::KillSelf on the object itself: a plain collectable is
//       destroyed, in scaled time); below 0 it stays. Then `_onPicked` is invoked (designer calls:
//       hide the model, play a sound) and OnPick(owner) does what the kind does.
// Frame-loop thread only. Init and Pick may run in any phase (usually a contact in the physics
// step or an enemy's Update); the delayed layer change and removal are dropped once the object
// is gone.

#include "core/SmartScript.h"

#include "engine/scene/EventList.h"

#include <glm/vec3.hpp>

namespace Quarn::Gameplay {

class ICollectable {
public:
  virtual ~ICollectable() = default;
  virtual bool IsPicked() const = 0;
  virtual void Pick(Engine::GameObject& owner) = 0;
};

class Collectable : public Core::SmartScript, public ICollectable {
public:
  float _lifeTimeAfterPick = 1;
  bool isPicked = false;
  // Called at the pick, before OnPick. Not one of the kind's rules: presentation only.
  Engine::EventList _onPicked;

  bool IsPicked() const override { return isPicked; }
  void Pick(Engine::GameObject& owner) override;
  virtual void OnPick(Engine::GameObject& owner) = 0;
  virtual void Init(const glm::vec3& originPoint, const glm::vec3& destinationPoint);

  void VisitFields(Engine::FieldVisitor& v) override;
};

} // namespace Quarn::Gameplay
