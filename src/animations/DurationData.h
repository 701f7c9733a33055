#pragma once
// DurationData: a shared duration range (seconds) that several animations can use
// (isDurationDataMode). A data asset, loaded once per path and read-only at run time.

#include "engine/scene/FieldVisitor.h"

#include <glm/vec2.hpp>

namespace Quarn::Animations {

struct DurationData {
  glm::vec2 value{0.5f, 0.5f};
  glm::vec2 Value() const { return value; }
  void VisitFields(Engine::FieldVisitor& v) { v.Field("value", value); }
};

} // namespace Quarn::Animations
