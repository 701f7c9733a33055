#include "levels/Door.h"

#include "squad/KeyHolder.h"

#include "engine/core/Log.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/Collider.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

void Door::VisitFields(Engine::FieldVisitor& v) {
  SmartScript::VisitFields(v);
  v.Field("animator", animator);
  v.Field("initPosition", initPosition);
  v.Field("opened", opened);
  v.Field("navArea", navArea);
}

void Door::Awake() {
  if (!animator) animator = Engine::Ref<Engine::Animator>(ChildrenGet<Engine::Animator>());
  if (!navArea)
    for (Engine::NavMeshBox* box : ChildrenGets<Engine::NavMeshBox>())
      if (box->Kind() == Engine::NavBoxKind::Area) {
        navArea = Engine::Ref<Engine::NavMeshBox>(box);
        break;
      }
  const Engine::NavMeshBox* box = navArea.Get();
  if (!box || box->Kind() != Engine::NavBoxKind::Area) {
    navArea = {};
    Engine::Log::Error(ClassName() + " on '" + Name() +
                       "': navArea: expected a NavMeshBox of kind Area among its children, found none; the door "
                       "opens but no path goes through it");
    return;
  }
  SetPassage(opened);
}

void Door::OnTriggerEnter(Engine::Collider& other) {
  Engine::GameObject& entering = other.GetGameObject();
  if (!entering.CompareTag("Player")) return;
  KeyHolder* holder = other.GetComponentInParent<KeyHolder>();
  if (!holder || holder->Keys < 1) return;
  holder->OpenDoor();
  OpenDoor();
}

void Door::OpenDoor() {
  if (Engine::Animator* controller = animator.Get()) controller->SetTrigger(kOpenTrigger);
  opened = true;
  SetPassage(true);
  OnOpen.Invoke(*this);
}

void Door::SetPassage(bool open) {
  const Engine::NavMeshBox* box = navArea.Get();
  if (!box) return;
  if (Engine::NavMeshSurface* surface = GetScene().FindFirst<Engine::NavMeshSurface>())
    surface->SetAreaEnabled(box->AreaId(), open);
}
