/*
 * Gives a game object a hierarchy of joint transforms and hangs other objects on it. A
 * FigureLayout lists the bones, and Validate insists that parents come before their children,
 * which lets Build create the hierarchy in one pass. Awake builds only when there is no Hips
 * descendant yet, then Attach moves the listed objects under their joints. Joints are found by
 * object name at each lookup and are not cached, so renaming a joint object breaks the link.
 */
#include "engine/animation/Figure.h"

#include "engine/data/ResourceStore.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Scene.h"

#include <map>

namespace Engine {

namespace {

// Searches depth first and returns the first match, so a whole branch is tried before the next
// sibling. The root itself is not compared. Attached objects are searched as well, so one that
// carries a joint's name can be found in its place.
Transform* FindDescendant(Transform& root, std::string_view name) {
  for (Transform* child : root.Children()) {
    if (child->GetGameObject().Name() == name) return child;
    if (Transform* found = FindDescendant(*child, name)) return found;
  }
  return nullptr;
}

FigureBone Bone(std::string_view name, std::string_view parent, glm::vec3 position, float length, float radius,
                glm::vec3 direction) {
  FigureBone bone;
  bone.name = std::string(name);
  bone.parent = std::string(parent);
  bone.position = position;
  bone.length = length;
  bone.radius = radius;
  bone.direction = direction;
  return bone;
}

} // namespace

void FigureBone::VisitFields(FieldVisitor& v) {
  v.Field("name", name);
  v.Field("parent", parent);
  v.Field("position", position);
  v.Field("rotation", rotation);
  v.Field("length", length);
  v.Field("radius", radius);
  v.Field("direction", direction);
}

void FigureLayout::VisitFields(FieldVisitor& v) { v.Field("joints", joints); }

const FigureLayout& FigureLayout::Standard() {
  // Built on the first call and then shared. Positions are relative to the parent, so heights add
  // up along a chain: leaving rotation aside, the head sits at 0.95 + 0.1 + 0.5 = 1.55, and a
  // lower leg ends at 0.95 - 0.05 - 0.45 - 0.45 = 0, level with the owner.
  static const FigureLayout layout = [] {
    namespace J = JointNames;
    const glm::vec3 up(0, 1, 0), down(0, -1, 0);
    FigureLayout l;
    l.joints = {
        Bone(J::Hips, "", {0, 0.95f, 0}, 0.15f, 0.13f, up),
        Bone(J::Spine, J::Hips, {0, 0.1f, 0}, 0.42f, 0.12f, up),
        Bone(J::Head, J::Spine, {0, 0.5f, 0}, 0.22f, 0.11f, up),
        Bone(J::LeftUpperArm, J::Spine, {-0.22f, 0.4f, 0}, 0.28f, 0.05f, down),
        Bone(J::LeftLowerArm, J::LeftUpperArm, {0, -0.28f, 0}, 0.28f, 0.045f, down),
        Bone(J::RightUpperArm, J::Spine, {0.22f, 0.4f, 0}, 0.28f, 0.05f, down),
        Bone(J::RightLowerArm, J::RightUpperArm, {0, -0.28f, 0}, 0.28f, 0.045f, down),
        Bone(J::LeftUpperLeg, J::Hips, {-0.1f, -0.05f, 0}, 0.45f, 0.065f, down),
        Bone(J::LeftLowerLeg, J::LeftUpperLeg, {0, -0.45f, 0}, 0.45f, 0.055f, down),
        Bone(J::RightUpperLeg, J::Hips, {0.1f, -0.05f, 0}, 0.45f, 0.065f, down),
        Bone(J::RightLowerLeg, J::RightUpperLeg, {0, -0.45f, 0}, 0.45f, 0.055f, down),
    };
    return l;
  }();
  return layout;
}

// List order is part of the format: LeftLowerArm placed before LeftUpperArm is refused, which also
// rules out cycles. Several bones may have an empty parent, and an empty list passes.
Result<void> FigureLayout::Validate(const std::string& label) const {
  std::map<std::string, bool, std::less<>> seen;
  for (std::size_t i = 0; i < joints.size(); ++i) {
    const FigureBone& bone = joints[i];
    const std::string path = label + ": /joints/" + std::to_string(i);
    if (!FindJoint(bone.name))
      return Failure{path + "/name: expected a joint name (" + std::string(JointNameList()) + "), found \"" +
                     bone.name + "\""};
    if (seen.count(bone.name))
      return Failure{path + "/name: expected a joint not listed before, found \"" + bone.name + "\" again"};
    if (!bone.parent.empty() && !seen.count(bone.parent))
      return Failure{path + "/parent: expected \"\" or a joint listed earlier, found \"" + bone.parent + "\""};
    if (bone.length < 0 || bone.radius < 0)
      return Failure{path + ": expected a length and radius of 0 or more, found a negative one"};
    // Recorded only after the parent check, so a bone that names itself as parent is refused.
    seen[bone.name] = true;
  }
  return {};
}

const FigureBone* FigureLayout::Find(Joint joint) const {
  for (const FigureBone& bone : joints)
    if (bone.name == JointName(joint)) return &bone;
  return nullptr;
}

Result<std::shared_ptr<const FigureLayout>> FigureLayout::Load(ResourceStore& store, const std::string& relative) {
  auto layout = std::make_shared<FigureLayout>();
  auto read = store.ReadRecordFile(relative, [&](FieldVisitor& v) { layout->VisitFields(v); });
  if (!read.Ok()) return Failure{read.Error()};
  // VisitFields only transfers values, so the rules between bones are checked here, before the
  // layout is shared as const.
  auto valid = layout->Validate(store.Describe(relative));
  if (!valid.Ok()) return Failure{valid.Error()};
  return std::shared_ptr<const FigureLayout>(std::move(layout));
}

void FigureAttachment::VisitFields(FieldVisitor& v) {
  v.Field("joint", joint);
  v.Field("object", object);
  // Comes after the fields are visited because it judges the value just read.
  if (!FindJoint(joint)) v.Reject("joint", "a joint name (" + std::string(JointNameList()) + ")");
}

void Figure::VisitFields(FieldVisitor& v) {
  v.Field("_layout", _layout);
  v.Field("_attachments", _attachments);
}

void Figure::Awake() {
  // Hips stands for the whole skeleton: if it is there, the existing joints are kept and no second
  // set is created.
  if (!FindDescendant(GetTransform(), JointNames::Hips)) {
    auto built = Build(GetGameObject(), Layout());
    if (!built.Ok()) {
      Log::Error(built.Error());
      // Attaching is skipped, since a failed Build has created no joints to hold anything.
      return;
    }
  }
  Attach();
}

void Figure::Attach() {
  for (const FigureAttachment& attachment : _attachments) {
    GameObject* object = attachment.object.Get();
    const std::optional<Joint> joint = FindJoint(attachment.joint);
    Transform* holder = joint ? JointTransform(*joint) : nullptr;
    // A bad entry is logged and skipped, so the others are still attached. If both the object and
    // the joint are missing, the message mentions only the object.
    if (!object || !holder) {
      Log::Error(Name() + ": Figure attachment to \"" + attachment.joint + "\" has no " +
                 (object ? "such joint in the layout" : "object"));
      continue;
    }
    // An object already under its joint is left alone, so calling Attach again does not disturb
    // it.
    if (object->GetTransform().Parent() != holder) object->GetTransform().SetParent(holder, false);
  }
}

const FigureLayout& Figure::Layout() const {
  if (const FigureLayout* layout = _layout.Get()) return *layout;
  return FigureLayout::Standard();
}

Transform* Figure::JointTransform(Joint joint) const { return FindDescendant(GetTransform(), JointName(joint)); }

Result<void> Figure::Build(GameObject& owner, const FigureLayout& layout) {
  // Checked before any object is created, so a bad layout leaves the scene untouched. It also
  // guarantees that built.at() below finds each named parent, where it would otherwise throw.
  auto valid = layout.Validate("figure layout");
  if (!valid.Ok()) return valid;
  Scene& scene = owner.GetScene();
  std::map<std::string, Transform*, std::less<>> built;
  for (const FigureBone& bone : layout.joints) {
    Transform* parent = bone.parent.empty() ? &owner.GetTransform() : built.at(bone.parent);
    GameObject& joint = scene.CreateObject(bone.name, parent);
    // The owner's layer is copied at build time; nothing here carries a later change over to the
    // joints.
    joint.SetLayer(owner.Layer());
    Transform& transform = joint.GetTransform();
    transform.SetLocalPosition(bone.position);
    transform.SetLocalEulerAngles(bone.rotation);
    built[bone.name] = &transform;
  }
  return {};
}

} // namespace Engine
