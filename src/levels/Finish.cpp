/*
 * Wins the level for the first squad member accepted on the pad: contacts and the per-frame check
 * in Update both rely on CanInteract, which measures the member against the drawn disc.
 */
#include "levels/Finish.h"

#include "levels/FinishConditions.h"

#include "engine/physics/Collider.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Scene.h"

void Finish::VisitFields(Engine::FieldVisitor& v) {
  v.Field("isObjectInside", isObjectInside);
  v.Field("_activateOnWin", _activateOnWin);
  v.Field("_padArea", _padArea);
}

bool Finish::IsOnPad(const glm::vec3& point, float footRadius) const {
  const Engine::GameObject* pad = _padArea.Get();
  if (!pad) return true;
  const Engine::Transform& transform = pad->GetTransform();
  const glm::vec3 scale = transform.LossyScale();
  if (!(scale.x > 0 && scale.z > 0)) return false;
  // The mesh has unit diameter, so half the scale is its radius: scale 4 with foot radius 0.5
  // gives 2.5, and an offset of (2, 2) sums to 1.28, off the pad.
  const float radiusX = 0.5f * scale.x + footRadius, radiusZ = 0.5f * scale.z + footRadius;
  const glm::vec3 offset = point - transform.Position();
  const float x = offset.x / radiusX, z = offset.z / radiusZ;
  return x * x + z * z <= 1.0f;
}

void Finish::Update() {
  // Without a pad the contacts alone decide, so nothing is polled.
  if (isObjectInside || !_padArea.Get()) return;
  for (SquadMember* member : GetScene().FindAll<SquadMember>()) {
    CheckInteraction(member->GetGameObject());
    if (isObjectInside) return;
  }
}

bool Finish::CanInteract(Engine::GameObject& other) {
  const auto* body = other.GetComponent<Engine::CapsuleCollider>();
  return IsOnPad(other.GetTransform().Position(), body ? body->Radius() : 0.0f);
}

void Finish::OnInteract(SquadMember&) {
  PushWinState();
  if (Engine::GameObject* shown = _activateOnWin.Get()) shown->SetActive(true);
}
