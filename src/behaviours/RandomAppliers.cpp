/*
 * Gives objects random variation, for the most part once in Start: impulses, rotation, offset,
 * scale, material or the active child. Where a random vector is multiplied by an axes vector, a
 * zero component switches that axis off and other values scale it. The explosion works
 * differently: OnEnable only sets a flag, and the next FixedUpdate uses it up.
 */
#include "behaviours/RandomAppliers.h"

#include "utilities/EnumerableSugar.h"
#include "utilities/QGizmos.h"
#include "utilities/QMath.h"

#include "engine/input/InputSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Transform.h"

namespace Quarn::Gameplay {

using Utilities::QMath;

void RandomForcesApplier::VisitFields(Engine::FieldVisitor& v) {
  v.Field("_forceRange", _forceRange);
  v.Field("_forceAxes", _forceAxes);
  v.Field("_torqueRange", _torqueRange);
  v.Field("__torqueAxes", __torqueAxes);
}

void RandomForcesApplier::Start() {
  Engine::Rigidbody* body = Get<Engine::Rigidbody>();
  if (!body) return;
  // Axes of (1, 0, 1) remove the y part of the push. The torque below is drawn separately, so it
  // does not follow the force.
  body->AddForce(QMath::RandomPointInsideBox(_forceRange) * _forceAxes, Engine::ForceMode::Impulse);
  body->AddTorque(QMath::RandomPointInsideBox(_torqueRange) * __torqueAxes, Engine::ForceMode::Impulse);
}

void RandomRotationApplier::VisitFields(Engine::FieldVisitor& v) {
  v.Field("_amplitude", _amplitude);
  v.Field("_axes", _axes);
}

void RandomRotationApplier::Start() { GetTransform().Rotate(QMath::RandomPointInsideBox(_amplitude) * _axes); }

void RandomScaleApplier::VisitFields(Engine::FieldVisitor& v) {
  v.Field("_scaleRange", _scaleRange);
  v.Field("_isRelative", _isRelative);
}

void RandomScaleApplier::Start() {
  const glm::vec3 base = _isRelative ? GetTransform().LocalScale() : glm::vec3(1.0f);
  // One factor serves all three axes, which keeps the proportions: (1, 2, 1) with a draw of 1.5
  // becomes (1.5, 3, 1.5). When not relative, the base is 1 and the former scale is replaced.
  GetTransform().SetLocalScale(base * QMath::RandomFloat(_scaleRange));
}

void RandomSwiftApplier::VisitFields(Engine::FieldVisitor& v) {
  v.Field("_amplitude", _amplitude);
  v.Field("_axes", _axes);
}

void RandomSwiftApplier::Start() {
  Engine::Transform& transform = GetTransform();
  // The offset is added to the current world position, so the object varies around the place where
  // it was put.
  transform.SetPosition(transform.Position() + QMath::RandomPointInsideBox(_amplitude) * _axes);
}

void MaterialChoice::VisitFields(Engine::FieldVisitor& v) {
  v.Field("_color", _color);
  v.Field("_alphaBlend", _alphaBlend);
  v.Field("_emission", _emission);
}

void RandomMaterialApplier::VisitFields(Engine::FieldVisitor& v) { v.Field("_materials", _materials); }

void RandomMaterialApplier::Apply() {
  auto* renderer = Get<Engine::MeshRenderer>();
  // The list must not be empty when an element is drawn from it.
  if (!renderer || _materials.empty()) return;
  const MaterialChoice& choice = Utilities::EnumerableSugar::GetRandomElement(_materials);
  renderer->material.baseColor = choice._color.ToVec4();
  renderer->material.alphaBlend = choice._alphaBlend;
  renderer->material.emission = choice._emission;
}

void RandomMaterialApplier::Start() { Apply(); }

void RandomMaterialApplier::Update() {
  const Engine::Input* input = Engine::InputSystem::CurrentInput();
  // The draw does not exclude the current material, so a key press may pick the same one again.
  if (input && input->KeyPressed(Engine::Key::F)) Apply();
}

void RandomChildrenSwitcher::VisitFields(Engine::FieldVisitor& v) { v.Field("ActiveObject", ActiveObject); }

void RandomChildrenSwitcher::Start() { Switch(); }

void RandomChildrenSwitcher::Switch() {
  const std::vector<Engine::Transform*> children = GetTransform().Children();
  for (Engine::Transform* child : children) child->GetGameObject().SetActive(false);
  // Cleared before the early return, so an object without children does not keep an old reference.
  ActiveObject = {};
  if (children.empty()) return;
  // Each call draws from all the children, so the same one can be chosen twice running.
  Engine::GameObject& chosen = Utilities::EnumerableSugar::GetRandomElement(children)->GetGameObject();
  chosen.SetActive(true);
  ActiveObject = Engine::Ref<Engine::GameObject>(&chosen);
}

void ExplosionForceApplier::VisitFields(Engine::FieldVisitor& v) {
  v.Field("_force", _force);
  v.Field("_radius", _radius);
  v.Field("_upwardsModifier", _upwardsModifier);
  v.Field("_origin", _origin);
  v.Field("_showGizmoo", _showGizmoo);
}

void ExplosionForceApplier::OnEnable() {
  // An origin that is already set is kept; otherwise the object itself becomes the centre.
  if (!_origin.Get()) _origin = Engine::Ref<Engine::GameObject>(&GetGameObject());
  // Delays the push until the physics step. Enabling twice before that step still causes a single
  // explosion.
  _pending = true;
}

void ExplosionForceApplier::FixedUpdate() {
  if (!_pending) return;
  _pending = false;
  Explode();
}

void ExplosionForceApplier::Explode() {
  const Engine::GameObject* origin = _origin.Get();
  // Falls back to this object's position if the origin has gone since OnEnable.
  const glm::vec3 centre = (origin ? origin->GetTransform() : GetTransform()).Position();
  // Force and radius are drawn once, before the loop, so all the bodies feel the same blast.
  const float force = QMath::RandomFloat(_force);
  const float radius = QMath::RandomFloat(_radius);
  // Restarted here, so the count covers the latest explosion only.
  _lastPushed = 0;
  for (Engine::Rigidbody* body : ChildrenGets<Engine::Rigidbody>()) {
    body->AddExplosionForce(force, centre, radius, _upwardsModifier, Engine::ForceMode::Impulse);
    ++_lastPushed;
  }
}

void ExplosionForceApplier::Update() {
  if (!_showGizmoo) return;
  const Engine::GameObject* origin = _origin.Get();
  const glm::vec3 centre = (origin ? origin->GetTransform() : GetTransform()).Position();
  // Shows the middle of the radius range: (2, 4) draws a sphere of 3, while an explosion may use
  // another value from the range.
  Utilities::QGizmos::SphereWire(centre, (_radius.x + _radius.y) * 0.5f, Engine::Color{1, 0, 0, 1});
}

} // namespace Quarn::Gameplay
