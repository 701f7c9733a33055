#pragma once
// Collectables: things the squad picks up on contact.
//   ICollectable  IsPicked, Pick(owner)
//   Collectable   Init(origin, destination) gives the drop push and arms the pick layer;
//                 Pick(owner) marks it picked, schedules its removal `_lifeTimeAfterPick` seconds
//                 later (below 0: kept) and runs OnPick(owner); a second Pick throws
//                 std::logic_error "Already picked!".
// Frame-loop thread only.

#include "core/SmartScript.h"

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

  bool IsPicked() const override { return isPicked; }
  void Pick(Engine::GameObject& owner) override;
  virtual void OnPick(Engine::GameObject& owner) = 0;
  virtual void Init(const glm::vec3& originPoint, const glm::vec3& destinationPoint);

  void VisitFields(Engine::FieldVisitor& v) override;
};

} // namespace Quarn::Gameplay
