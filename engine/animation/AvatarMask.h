#pragma once
// AvatarMask: the set of joints an animation layer poses; joints outside it keep what the layers
// below gave them. Built-ins: FullBody, UpperBody (spine, head, arms), LowerBody (hips, legs).
// In data (data/animations/masks/<Name>.json): { "joints": ["Spine", "Head", ...] }; loaded
// through the ResourceStore (the loader is registered by RegisterAnimationTypes) and shared
// read-only. A mask is a small value: copy it freely.

#include "engine/animation/Joints.h"
#include "engine/core/Result.h"

#include <nlohmann/json_fwd.hpp>

#include <bitset>
#include <initializer_list>
#include <memory>
#include <string>

namespace Engine {

class ResourceStore;

class AvatarMask {
public:
  AvatarMask() = default; // empty: poses nothing
  AvatarMask(std::initializer_list<Joint> joints);

  static AvatarMask FullBody();
  static AvatarMask UpperBody();
  static AvatarMask LowerBody();

  bool Contains(Joint joint) const { return _joints.test(JointIndex(joint)); }
  bool Contains(std::size_t jointIndex) const { return _joints.test(jointIndex); }
  void Set(Joint joint, bool included = true) { _joints.set(JointIndex(joint), included); }
  std::size_t Count() const { return _joints.count(); }
  bool IsFullBody() const { return _joints.all(); }
  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }

  friend bool operator==(const AvatarMask& a, const AvatarMask& b) { return a._joints == b._joints; }

  // Reads { "joints": [...] }; `label` names the file in messages.
  static Result<AvatarMask> FromJson(const nlohmann::json& root, const std::string& label);
  static Result<std::shared_ptr<const AvatarMask>> Load(ResourceStore& store, const std::string& relative);

private:
  std::bitset<kJointCount> _joints;
  std::string _name;
};

} // namespace Engine
