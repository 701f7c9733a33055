#pragma once
// TargetGroup: several objects a virtual camera treats as one target.
//
// Each member has a weight (its pull on the centre; 0 leaves it out) and a radius (how much room
// around it must stay in view). The group's centre is the weighted mean of its members'
// positions; its bounding sphere is centred there and reaches round every weighted member's own
// sphere. Members whose object is gone are skipped (and dropped by the next change of the list).
// A group with no weighted member left reads as its own object's position with radius 0.
//
// A virtual camera whose follow target carries a TargetGroup frames the whole group: its framing
// pulls back until the bounding sphere fits the view. The camera rig moves the group's own
// transform to the centre each frame, before the cameras, so other code may follow the object
// too (so members must not be children of the group object). Call from the frame loop only.

#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <vector>

namespace Engine {

struct TargetGroupMember {
  Ref<GameObject> target;
  float weight = 1;
  float radius = 0.5f;

  void VisitFields(FieldVisitor& visitor);
};

struct BoundingSphere {
  glm::vec3 centre{0.0f};
  float radius = 0;
};

class TargetGroup : public Component {
public:
  std::vector<TargetGroupMember> members;

  // Adds a member at the end; an object already in the group only gets the new weight and radius.
  void AddMember(GameObject& target, float weight, float radius);
  // False when the object was not a member.
  bool RemoveMember(const GameObject& target);
  void Clear() { members.clear(); }
  // Index of the member for this object, or -1.
  int FindMember(const GameObject& target) const;
  // No member with a live object and a weight above 0.
  bool IsEmpty() const;

  glm::vec3 Centre() const { return Bounds().centre; }
  BoundingSphere Bounds() const;

  // Moves this object to the centre (done by the camera rig every frame).
  void MoveToCentre();

  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(FieldVisitor& visitor) override;
};

} // namespace Engine
