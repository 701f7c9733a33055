/*
 * Builds sets of joints from built-in lists or from a JSON list of joint names. Load reads the
 * document through the store, lets FromJson check it and fill the set, then names the mask and
 * shares it as const. Problems come back as a Failure whose text gives the path of the bad entry.
 */
#include "engine/animation/AvatarMask.h"

#include "engine/data/JsonFields.h"
#include "engine/data/ResourceStore.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace Engine {

AvatarMask::AvatarMask(std::initializer_list<Joint> joints) {
  for (Joint joint : joints) Set(joint);
}

AvatarMask AvatarMask::FullBody() {
  AvatarMask mask;
  // Turns on every bit, so a joint added to the enum is covered here without a change, unlike in
  // the listed masks below.
  mask._joints.set();
  mask._name = "FullBody";
  return mask;
}

AvatarMask AvatarMask::UpperBody() {
  AvatarMask mask{Joint::Spine,        Joint::Head,          Joint::LeftUpperArm,
                  Joint::LeftLowerArm, Joint::RightUpperArm, Joint::RightLowerArm};
  mask._name = "UpperBody";
  return mask;
}

AvatarMask AvatarMask::LowerBody() {
  // The hips belong here and not to UpperBody, so the two masks share no joint.
  AvatarMask mask{Joint::Hips, Joint::LeftUpperLeg, Joint::LeftLowerLeg, Joint::RightUpperLeg, Joint::RightLowerLeg};
  mask._name = "LowerBody";
  return mask;
}

Result<AvatarMask> AvatarMask::FromJson(const nlohmann::json& root, const std::string& label) {
  auto fail = [&](const std::string& path, const std::string& expected, const nlohmann::json& found) {
    return Failure{label + ": " + path + ": expected " + expected + ", found " + DescribeJson(found)};
  };
  if (!root.is_object()) return fail("/", "an object", root);
  AvatarMask mask;
  // Runs before the list is looked up, so a misspelt "joint" is reported as unknown rather than as
  // a missing list.
  for (const auto& [key, value] : root.items()) {
    if (key != "joints") return Failure{label + ": /" + key + ": unknown field"};
  }
  auto joints = root.find("joints");
  if (joints == root.end()) return Failure{label + ": /joints: expected a list of joint names, found nothing"};
  if (!joints->is_array()) return fail("/joints", "a list of joint names", *joints);
  for (std::size_t i = 0; i < joints->size(); ++i) {
    const auto& item = (*joints)[i];
    const std::string path = "/joints/" + std::to_string(i);
    if (!item.is_string()) return fail(path, "a joint name", item);
    auto joint = FindJoint(item.get<std::string>());
    if (!joint) return fail(path, "a joint name (" + std::string(JointNameList()) + ")", item);
    // Setting a bit twice changes nothing, so repeated names are accepted. An empty list gives a
    // mask that contains no joint.
    mask.Set(*joint);
  }
  return mask;
}

Result<std::shared_ptr<const AvatarMask>> AvatarMask::Load(ResourceStore& store, const std::string& relative) {
  auto json = store.ReadJson(relative);
  if (!json.Ok()) return Failure{json.Error()};
  auto mask = FromJson(json.Value(), store.Describe(relative));
  if (!mask.Ok()) return Failure{mask.Error()};
  std::string name = std::filesystem::path(relative).stem().string();
  mask.Value().SetName(std::move(name));
  return std::make_shared<const AvatarMask>(std::move(mask.Value()));
}

} // namespace Engine
