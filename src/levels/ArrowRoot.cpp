/*
 * Turns an object towards the nearest door that is still closed and shows a pointer while keys are
 * held. Key events drive only the pointer's visibility; door events and the late update keep the
 * list of candidates current, and its first entry is the target.
 */
#include "levels/ArrowRoot.h"

#include "squad/KeyHolder.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

#include <glm/geometric.hpp>

#include <algorithm>

void ArrowRoot::VisitFields(Engine::FieldVisitor& v) {
  SmartScript::VisitFields(v);
  v.Field("pointer", pointer);
  v.Field("updateClosestDoorFrames", updateClosestDoorFrames);
  // The count is the divisor of the frame test in LateUpdate, so 0 must not get through.
  if (updateClosestDoorFrames < 1) v.Reject("updateClosestDoorFrames", "a frame count of 1 or more");
  v.Field("doors", doors);
}

void ArrowRoot::Awake() {
  if (KeyHolder* holder = Find<KeyHolder>())
    holder->OnKeysChanged.Subscribe(*this, [this](int keys) { UpdatePointer(keys); });
  // Without a KeyHolder nothing calls this again, so the pointer stays hidden.
  UpdatePointer(0);
}

void ArrowRoot::Start() {
  doors.clear();
  for (Door* door : Finds<Door>()) {
    doors.emplace_back(door);
    door->OnOpen.Subscribe(*this, [this](Door& opened) { RemoveDoor(opened); });
  }
}

void ArrowRoot::UpdatePointer(int value) {
  if (Engine::GameObject* shown = pointer.Get()) shown->SetActive(value > 0);
}

void ArrowRoot::RemoveDoor(Door& door) {
  std::erase_if(doors, [&door](const Engine::Ref<Door>& ref) { return ref.Get() == &door; });
}

void ArrowRoot::LateUpdate() {
  // References to destroyed doors go first, because the sort and the aiming below dereference each
  // entry unchecked.
  std::erase_if(doors, [](const Engine::Ref<Door>& ref) { return !ref.Get(); });
  if (doors.empty()) return;
  Engine::Transform& transform = GetTransform();
  const glm::vec3 here = transform.Position();
  // With a value of 5 the order is renewed on frames 5, 10, 15; in between, the front door stays
  // the target even if another comes closer.
  if (Engine::Time::FrameCount() % static_cast<std::uint64_t>(updateClosestDoorFrames) == 0)
    std::stable_sort(doors.begin(), doors.end(), [&here](const Engine::Ref<Door>& a, const Engine::Ref<Door>& b) {
      return glm::distance(a.Get()->GetTransform().Position(), here) <
             glm::distance(b.Get()->GetTransform().Position(), here);
    });
  const glm::vec3 door = doors.front().Get()->GetTransform().Position();
  transform.LookAt({door.x, 0, door.z});
}
