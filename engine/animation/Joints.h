#pragma once
// The joints of the game's articulated figures (the squad members and the stick-figure enemies).
// A figure's joints are scene objects named exactly as below among the animated object's
// descendants; clips, masks and the figure builder name joints the same way.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Engine {

enum class Joint : std::uint8_t {
  Hips,
  Spine,
  Head,
  LeftUpperArm,
  LeftLowerArm,
  RightUpperArm,
  RightLowerArm,
  LeftUpperLeg,
  LeftLowerLeg,
  RightUpperLeg,
  RightLowerLeg,
};

inline constexpr std::size_t kJointCount = 11;

namespace JointNames {
inline constexpr std::string_view Hips = "Hips";
inline constexpr std::string_view Spine = "Spine";
inline constexpr std::string_view Head = "Head";
inline constexpr std::string_view LeftUpperArm = "LeftUpperArm";
inline constexpr std::string_view LeftLowerArm = "LeftLowerArm";
inline constexpr std::string_view RightUpperArm = "RightUpperArm";
inline constexpr std::string_view RightLowerArm = "RightLowerArm";
inline constexpr std::string_view LeftUpperLeg = "LeftUpperLeg";
inline constexpr std::string_view LeftLowerLeg = "LeftLowerLeg";
inline constexpr std::string_view RightUpperLeg = "RightUpperLeg";
inline constexpr std::string_view RightLowerLeg = "RightLowerLeg";
} // namespace JointNames

// Names in Joint order.
inline constexpr std::array<std::string_view, kJointCount> kJointNames = {
    JointNames::Hips,         JointNames::Spine,         JointNames::Head,          JointNames::LeftUpperArm,
    JointNames::LeftLowerArm, JointNames::RightUpperArm, JointNames::RightLowerArm, JointNames::LeftUpperLeg,
    JointNames::LeftLowerLeg, JointNames::RightUpperLeg, JointNames::RightLowerLeg,
};

constexpr std::size_t JointIndex(Joint joint) { return static_cast<std::size_t>(joint); }
constexpr std::string_view JointName(Joint joint) { return kJointNames[JointIndex(joint)]; }
// The joint with this exact name, or nothing.
std::optional<Joint> FindJoint(std::string_view name);
// "Hips, Spine, ..." for messages.
std::string_view JointNameList();

} // namespace Engine
