/*
 * Maintains a weighted list of objects and reduces it to one bounding sphere. `Bounds` is
 * recomputed from the members' current transforms at each call, so nothing needs refreshing after
 * a change. The group is in the scene's registry while enabled, and the rig then moves its
 * transform to the centre.
 */
#include "engine/cameras/TargetGroup.h"

#include "engine/cameras/CameraRegistry.h"
#include "engine/scene/FieldVisitor.h"

#include <algorithm>

namespace Engine {

void TargetGroupMember::VisitFields(FieldVisitor& visitor) {
  visitor.Field("_target", target);
  visitor.Field("_weight", weight);
  visitor.Field("_radius", radius);
}

void TargetGroup::AddMember(GameObject& target, float weight, float radius) {
  if (int index = FindMember(target); index >= 0) {
    members[std::size_t(index)].weight = weight;
    members[std::size_t(index)].radius = radius;
    return;
  }
  // Dead entries go only when a new one is added; updating an existing member leaves the list's
  // order and indices alone.
  std::erase_if(members, [](const TargetGroupMember& m) { return !m.target.IsAlive(); });
  members.push_back({Ref<GameObject>(target), weight, radius});
}

bool TargetGroup::RemoveMember(const GameObject& target) {
  const int index = FindMember(target);
  if (index < 0) return false;
  members.erase(members.begin() + index);
  // Pruning comes after the erase because it shifts entries and would make `index` stale.
  std::erase_if(members, [](const TargetGroupMember& m) { return !m.target.IsAlive(); });
  return true;
}

int TargetGroup::FindMember(const GameObject& target) const {
  for (std::size_t i = 0; i < members.size(); ++i)
    if (members[i].target.Get() == &target) return int(i);
  return -1;
}

bool TargetGroup::IsEmpty() const {
  return std::none_of(members.begin(), members.end(),
                      [](const TargetGroupMember& m) { return m.weight > 0 && m.target.IsAlive(); });
}

BoundingSphere TargetGroup::Bounds() const {
  glm::vec3 weighted{0.0f};
  float totalWeight = 0;
  for (const TargetGroupMember& member : members) {
    GameObject* object = member.target.Get();
    // Skipping weights of 0 or less keeps negative ones from cancelling the total that is divided
    // by below.
    if (!object || member.weight <= 0) continue;
    weighted += object->GetTransform().Position() * member.weight;
    totalWeight += member.weight;
  }
  if (totalWeight <= 0) return {GetTransform().Position(), 0.0f};

  BoundingSphere sphere{weighted / totalWeight, 0.0f};
  // A second pass is needed because reach is measured from the finished centre. Members at x 0
  // (weight 1, radius 0.5) and x 4 (weight 3, radius 1) give centre 3, reaches 3.5 and 2, and so
  // radius 3.5.
  for (const TargetGroupMember& member : members) {
    GameObject* object = member.target.Get();
    if (!object || member.weight <= 0) continue;
    const float reach = glm::length(object->GetTransform().Position() - sphere.centre) + std::max(member.radius, 0.0f);
    sphere.radius = std::max(sphere.radius, reach);
  }
  return sphere;
}

void TargetGroup::MoveToCentre() {
  // An empty group stays where it last was.
  if (!IsEmpty()) GetTransform().SetPosition(Centre());
}

void TargetGroup::OnEnable() { GetScene().Service<CameraRegistry>().Add(*this); }

void TargetGroup::OnDisable() {
  if (auto* registry = GetScene().FindService<CameraRegistry>()) registry->Remove(*this);
}

void TargetGroup::VisitFields(FieldVisitor& visitor) { visitor.Field("_members", members); }

} // namespace Engine
