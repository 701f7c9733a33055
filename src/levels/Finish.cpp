#include "levels/Finish.h"

#include "levels/FinishConditions.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Scene.h"

void Finish::VisitFields(Engine::FieldVisitor& v) {
  v.Field("isObjectInside", isObjectInside);
  v.Field("_activateOnWin", _activateOnWin);
  v.Field("_padArea", _padArea);
}

bool Finish::IsOnPad(const glm::vec3& point) const {
  const Engine::GameObject* pad = _padArea.Get();
  if (!pad) return true;
  const Engine::Transform& transform = pad->GetTransform();
  const glm::vec3 scale = transform.LossyScale();
  const float radiusX = 0.5f * scale.x, radiusZ = 0.5f * scale.z;
  if (!(radiusX > 0 && radiusZ > 0)) return false;
  const glm::vec3 offset = point - transform.Position();
  const float x = offset.x / radiusX, z = offset.z / radiusZ;
  return x * x + z * z <= 1.0f;
}

void Finish::Update() {
  if (isObjectInside || !_padArea.Get()) return;
  for (SquadMember* member : GetScene().FindAll<SquadMember>()) {
    CheckInteraction(member->GetGameObject());
    if (isObjectInside) return;
  }
}

bool Finish::CanInteract(Engine::GameObject& other) { return IsOnPad(other.GetTransform().Position()); }

void Finish::OnInteract(SquadMember&) {
  PushWinState();
  if (Engine::GameObject* shown = _activateOnWin.Get()) shown->SetActive(true);
}
