/*
 * Finds a Joint by a case-sensitive scan of kJointNames, and joins those names once into a string
 * that later calls reuse.
 */
#include "engine/animation/Joints.h"

#include <string>

namespace Engine {

std::optional<Joint> FindJoint(std::string_view name) {
  for (std::size_t i = 0; i < kJointCount; ++i)
    if (kJointNames[i] == name) return static_cast<Joint>(i);
  return std::nullopt;
}

std::string_view JointNameList() {
  static const std::string list = [] {
    std::string text;
    for (std::string_view name : kJointNames) {
      if (!text.empty()) text += ", ";
      text += name;
    }
    return text;
  }();
  return list;
}

} // namespace Engine
