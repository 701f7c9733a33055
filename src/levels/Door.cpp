/*
 * Opens a locked door for a key and keeps the navigation mesh in step with it. Awake settles which
 * box marks the passage and sets its area from `opened`; OnTriggerEnter pays with the holder's key
 * and calls OpenDoor, which switches the area on through SetPassage, starts the visible effects
 * and raises OnOpen last.
 */
#include "levels/Door.h"

#include "squad/KeyHolder.h"

#include "engine/core/Log.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/Collider.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"

void Door::VisitFields(Engine::FieldVisitor& v) {
  SmartScript::VisitFields(v);
  v.Field("animator", animator);
  v.Field("initPosition", initPosition);
  v.Field("opened", opened);
  v.Field("navArea", navArea);
  v.Field("_leaf", _leaf);
  v.Field("_openAngle", _openAngle);
  v.Field("_openDuration", _openDuration);
  if (_openDuration < 0) v.Reject("_openDuration", "seconds, 0 or more");
  v.Field("_openFeedback", _openFeedback);
}

void Door::Awake() {
  if (!animator) animator = Engine::Ref<Engine::Animator>(ChildrenGet<Engine::Animator>());
  if (!navArea)
    for (Engine::NavMeshBox* box : ChildrenGets<Engine::NavMeshBox>())
      if (box->Kind() == Engine::NavBoxKind::Area) {
        navArea = Engine::Ref<Engine::NavMeshBox>(box);
        break;
      }
  // Checks a box set in data as well as one found above: one of another kind is dropped, so after
  // Awake navArea is an Area box or null.
  const Engine::NavMeshBox* box = navArea.Get();
  if (!box || box->Kind() != Engine::NavBoxKind::Area) {
    navArea = {};
    Engine::Log::Error(ClassName() + " on '" + Name() +
                       "': navArea: expected a NavMeshBox of kind Area among its children, found none; the door "
                       "opens but no path goes through it");
    return;
  }
  // Passing `opened` rather than false keeps the way through a door that data loads as already
  // open.
  SetPassage(opened);
}

void Door::OnTriggerEnter(Engine::Collider& other) {
  // A squad reports one contact per body of every member; the first opens the door, the rest must
  // not spend the holder's other keys on it.
  if (opened) return;
  Engine::GameObject& entering = other.GetGameObject();
  if (!entering.CompareTag("Player")) return;
  KeyHolder* holder = other.GetComponentInParent<KeyHolder>();
  if (!holder || holder->Keys < 1) return;
  // The key is spent here because OpenDoor neither checks nor takes one: a direct call to it opens
  // the door for nothing.
  holder->OpenDoor();
  OpenDoor();
}

void Door::OpenDoor() {
  if (Engine::Animator* controller = animator.Get()) controller->SetTrigger(kOpenTrigger);
  opened = true;
  SetPassage(true);
  if (Engine::GameObject* leaf = _leaf.Get()) {
    Engine::Transform& hinge = leaf->GetTransform();
    // The angle is added to the hinge's present one: a leaf at 30 degrees with an _openAngle of
    // 100 turns to 130, with OutBack swinging a little past that before it settles.
    Engine::DoLocalRotate(hinge, hinge.LocalEulerAngles() + glm::vec3(0, _openAngle, 0), _openDuration)
        .SetEase(Engine::Ease::OutBack);
  }
  if (Quarn::FeedbackPlayer* feedback = _openFeedback.Get()) feedback->Play(&GetTransform());
  OnOpen.Invoke(*this);
}

void Door::SetPassage(bool open) {
  const Engine::NavMeshBox* box = navArea.Get();
  if (!box) return;
  if (Engine::NavMeshSurface* surface = GetScene().FindFirst<Engine::NavMeshSurface>())
    surface->SetAreaEnabled(box->AreaId(), open);
}
