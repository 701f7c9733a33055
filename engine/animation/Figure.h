#pragma once
// The standard articulated figure: the joint hierarchy (Joints.h) as child objects of an object,
// laid out by a FigureLayout, so an Animator can pose it and the renderer can draw a capsule
// limb per joint (from the joint along `direction` for `length`, with `radius`).
//
// Layout file (data/animations/Figure.json):
//   { "joints": [ { "name": "Hips", "parent": "", "position": [0, 0.95, 0], "rotation": [0, 0, 0],
//                   "length": 0.15, "radius": 0.12, "direction": [0, 1, 0] }, ... ] }
// A parent is "" (the figure's object) or a joint listed earlier. Loaded through the
// ResourceStore (validated by the loader that RegisterAnimationTypes installs).
//
// The Figure component builds the joints under its object on Awake unless a "Hips" child is
// already there (a copy of a built figure keeps its own). With no "_layout" it uses Standard().
// "_attachments" ([{ "joint": "RightLowerArm", "object": "gun" }]) then moves each named object
// under its joint, its local position, rotation and scale now read in the joint's space, so a
// weapon held in a hand follows every pose; an object already under its joint stays as it is.

#include "engine/animation/Joints.h"
#include "engine/core/Result.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class FieldVisitor;
class ResourceStore;

struct FigureBone {
  std::string name;
  std::string parent;
  glm::vec3 position{0}; // local, in the parent's space
  glm::vec3 rotation{0}; // local bind rotation, Euler degrees
  float length = 0.3f;   // how far the limb reaches from the joint
  float radius = 0.06f;
  glm::vec3 direction{0, -1, 0}; // the limb's direction in the joint's own space
  void VisitFields(FieldVisitor& v);
};

struct FigureLayout {
  std::vector<FigureBone> joints;
  void VisitFields(FieldVisitor& v);

  // About 1.75 units tall, standing on y = 0, facing +Z.
  static const FigureLayout& Standard();
  // Checks names (every joint once, known names) and parent order; `label` names the source.
  Result<void> Validate(const std::string& label) const;
  const FigureBone* Find(Joint joint) const;

  static Result<std::shared_ptr<const FigureLayout>> Load(ResourceStore& store, const std::string& relative);
};

// An object carried by a joint (a gun in the hand, a hat on the head).
struct FigureAttachment {
  std::string joint;
  Ref<GameObject> object;
  void VisitFields(FieldVisitor& v);
};

class Figure : public Component {
public:
  void VisitFields(FieldVisitor& v) override;
  void Awake() override;

  // Creates the joint objects under `owner` (inside `owner`'s scene). Fails without creating
  // anything when the layout is invalid.
  static Result<void> Build(GameObject& owner, const FigureLayout& layout);

  const FigureLayout& Layout() const;
  // The joint's transform under this figure, or null.
  Transform* JointTransform(Joint joint) const;

  std::vector<FigureAttachment> _attachments;

private:
  void Attach();

  AssetRef<FigureLayout> _layout;
};

} // namespace Engine
