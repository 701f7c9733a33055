#pragma once
// Child switchers: which of an object's children are active, or which bodies below it move.
//
//   FactorObjectSwitcher   on its first frame records its direct children (unless `_children` is
//                          set in data); every Update the child at clamp(floor(factor x count),
//                          0, count - 1) is active and all others inactive.
//   NumericSiblingActivator SetActiveChildrenCount(value): value clamped to 0..child count; every
//                          direct child deactivated, then `value` of them activated: the first
//                          ones when `_isFromTopToBottom`, otherwise the last ones.
//   ChildNumericRigidbodyHandler in Awake makes every body of `_children` kinematic.
//                          SetNonKinematicCount(value, predicate): `_children` empty -> filled with
//                          the rigid bodies on its object and below; value clamped to 0..count; for
//                          `value` bodies (the last ones when `_isFromTop`, else the first ones)
//                          calls `predicate` (when given) with the body and makes it
//                          non-kinematic. ChildCount() is the number of direct children.
//   GetMaterialOfParticleSystemFromParent each time it is enabled, its ParticleSystem takes the
//                          colour of the first MeshRenderer on its object or above (start colour =
//                          the material's colour; the end colour keeps its own alpha).
// Frame-loop thread only.

#include "core/SmartScript.h"

#include "engine/physics/Rigidbody.h"

#include <functional>
#include <vector>

namespace Quarn::Gameplay {

class FactorObjectSwitcher : public Core::SmartScript {
public:
  float factor = 0.0f;
  std::vector<Engine::Ref<Engine::GameObject>> _children;

  // The index the current factor selects (0 without children).
  int ActiveIndex() const;

  void VisitFields(Engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;
};

class NumericSiblingActivator : public Core::SmartScript {
public:
  bool _isFromTopToBottom = false;

  void SetActiveChildrenCount(int value);

  void VisitFields(Engine::FieldVisitor& v) override;
};

class ChildNumericRigidbodyHandler : public Core::SmartScript {
public:
  bool _isFromTop = false;
  std::vector<Engine::Ref<Engine::Rigidbody>> _children;

  void SetNonKinematicCount(int value, const std::function<void(Engine::Rigidbody&)>& predicate = {});
  // The data-callable form (event lists pass one argument).
  void SetNonKinematic(int value) { SetNonKinematicCount(value); }
  int ChildCount() const { return static_cast<int>(GetTransform().ChildCount()); }

  void VisitFields(Engine::FieldVisitor& v) override;
  void Awake() override;
};

class GetMaterialOfParticleSystemFromParent : public Core::SmartScript {
public:
  void OnEnable() override;
};

} // namespace Quarn::Gameplay
