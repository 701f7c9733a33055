/*
 * Switches one crop between its cut and grown looks and sets its trigger collider to match. Both
 * switches reach the collider through Trigger, which looks it up on first use, and both skip a
 * part that is not set, so a seed without a stub or crop model still changes its trigger.
 */
#include "fields/Seed.h"

#include "fields/Field.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"

void Seed::VisitFields(Engine::FieldVisitor& v) {
  v.Field("containerModel", containerModel);
  v.Field("projectileModel", projectileModel);
  v.Field("growParticle", growParticle);
  v.Field("changeParticle", changeParticle);
  v.Field("Field", Field);
}

void Seed::Awake() { triggerCollider = Engine::Ref<Engine::Collider>(GetComponent<Engine::Collider>()); }

Engine::Collider* Seed::Trigger() {
  // A crop copied during a scene load is set up by its field before it wakes.
  if (!triggerCollider) triggerCollider = Engine::Ref<Engine::Collider>(GetComponent<Engine::Collider>());
  return triggerCollider.Get();
}

void Seed::EnableClip() {
  if (Engine::GameObject* stub = containerModel.Get()) stub->SetActive(true);
  if (Engine::GameObject* crop = projectileModel.Get()) {
    // A grow-in tween may still be running when the crop is cut; left alive, it would go on
    // scaling the hidden crop.
    Engine::KillTweens(crop->GetTransform());
    crop->SetActive(false);
  }
  if (Engine::Collider* trigger = Trigger()) trigger->SetEnabled(false);
}

void Seed::EnableProjectile(float duration) {
  Engine::GameObject* crop = projectileModel.Get();
  Engine::Transform* shape = crop ? &crop->GetTransform() : nullptr;
  if (shape) {
    Engine::KillTweens(*shape);
    // Scale 0 is set before the crop is shown, so it does not appear at its old size first.
    shape->SetLocalScale(glm::vec3(0.0f));
  }
  if (Engine::GameObject* stub = containerModel.Get()) stub->SetActive(false);
  if (Engine::Collider* trigger = Trigger()) trigger->SetEnabled(true);
  if (!shape) return;
  crop->SetActive(true);
  // OutBack runs a little past its target before settling, so the crop briefly swells above scale
  // 1.
  if (duration > 0)
    Engine::DoScale(*shape, glm::vec3(1.0f), duration).SetEase(Engine::Ease::OutBack);
  else
    shape->SetLocalScale(glm::vec3(1.0f));
}
