/*
 * Turns a number into a choice among an object's children or bodies, and copies a parent's
 * material colour into a particle system. The factor-driven switcher keeps a list and reapplies
 * its choice in every Update, while the two count-driven classes act only when they are called.
 */
#include "behaviours/ChildSwitchers.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace Quarn::Gameplay {

void FactorObjectSwitcher::VisitFields(Engine::FieldVisitor& v) {
  v.Field("factor", factor);
  v.Field("_children", _children);
}

void FactorObjectSwitcher::Start() {
  // A list that is already filled is kept as it is, so a second Start appends no duplicates.
  if (!_children.empty()) return;
  for (Engine::Transform* child : GetTransform().Children()) _children.emplace_back(&child->GetGameObject());
}

int FactorObjectSwitcher::ActiveIndex() const {
  const int count = static_cast<int>(_children.size());
  if (count == 0) return 0;
  // Clamped as a float first: a factor far out of range (or NaN) must not overflow the int.
  const float index = std::floor(factor * static_cast<float>(count));
  // Written as a negated test because NaN fails every comparison and so also ends up at index 0.
  if (!(index > 0.0f)) return 0;
  // With 4 children, factor 0.5 gives floor(2.0) = 2, while factor 1.0 gives 4 and is held at the
  // last index, 3.
  return index >= static_cast<float>(count - 1) ? count - 1 : static_cast<int>(index);
}

void FactorObjectSwitcher::Update() {
  const int active = ActiveIndex();
  for (std::size_t i = 0; i < _children.size(); ++i)
    if (Engine::GameObject* child = _children[i].Get()) child->SetActive(static_cast<int>(i) == active);
}

void NumericSiblingActivator::VisitFields(Engine::FieldVisitor& v) {
  v.Field("_isFromTopToBottom", _isFromTopToBottom);
}

void NumericSiblingActivator::SetActiveChildrenCount(int value) {
  const std::vector<Engine::Transform*> children = GetTransform().Children();
  const int count = static_cast<int>(children.size());
  value = std::clamp(value, 0, count);
  // Everything goes off first, so a smaller value than in the previous call leaves no extra child
  // active.
  for (Engine::Transform* child : children) child->GetGameObject().SetActive(false);
  for (int i = 0; i < value; ++i) {
    // With 5 children and value 2 this picks 0 and 1 from the top, or 4 and 3 from the bottom.
    const int index = _isFromTopToBottom ? i : count - 1 - i;
    children[static_cast<std::size_t>(index)]->GetGameObject().SetActive(true);
  }
}

void ChildNumericRigidbodyHandler::VisitFields(Engine::FieldVisitor& v) {
  v.Field("_isFromTop", _isFromTop);
  v.Field("_children", _children);
}

void ChildNumericRigidbodyHandler::Awake() {
  for (const Engine::Ref<Engine::Rigidbody>& child : _children)
    if (Engine::Rigidbody* body = child.Get()) body->SetIsKinematic(true);
}

void ChildNumericRigidbodyHandler::SetNonKinematicCount(int value,
                                                        const std::function<void(Engine::Rigidbody&)>& predicate) {
  if (_children.empty())
    for (Engine::Rigidbody* body : ChildrenGets<Engine::Rigidbody>()) _children.emplace_back(body);
  const int count = static_cast<int>(_children.size());
  value = std::clamp(value, 0, count);
  for (int i = 0; i < value; ++i) {
    const int index = _isFromTop ? count - 1 - i : i;
    Engine::Rigidbody* body = _children[static_cast<std::size_t>(index)].Get();
    // An empty entry still uses up one of the `value` places, so fewer bodies may be released.
    if (!body) continue;
    // Runs before the release and returns nothing, so it can prepare the body but not veto it.
    if (predicate) predicate(*body);
    body->SetIsKinematic(false);
  }
}

void GetMaterialOfParticleSystemFromParent::OnEnable() {
  auto* particles = Get<Engine::ParticleSystem>();
  auto* renderer = ParentGet<Engine::MeshRenderer>();
  if (!particles || !renderer) return;
  Engine::ParticleEmitter& emitter = particles->Emitter();
  const glm::vec4 color = renderer->material.baseColor;
  emitter.Settings().startColor = color;
  // Only the colour channels are replaced, so a fade to transparent set on the emitter survives.
  emitter.Settings().endColor = glm::vec4(glm::vec3(color), emitter.Settings().endColor.a);
}

} // namespace Quarn::Gameplay
