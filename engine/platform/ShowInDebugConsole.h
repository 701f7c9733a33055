#pragma once
// ShowInDebugConsole: marks components of its object for the debug console. While it is enabled
// each named component (`_classes`, class names as in data files; empty: every other component
// of the object) is an option container of the console, its described fields shown and edited
// live; disabled or destroyed, they leave the console. A name no component of the object has is
// one error line when it is enabled. Frame-loop thread only.

#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace Engine {

class ShowInDebugConsole final : public Component {
public:
  void VisitFields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  std::vector<std::string> _classes;
};

} // namespace Engine
