/*
 * Samples the object's local transform at a fixed frame interval and stores it as one line of text
 * in the run report.
 */
#include "animations/TransformProbe.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/RunReport.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

#include <cstdio>

namespace Quarn::Animations {

void TransformProbe::VisitFields(Engine::FieldVisitor& v) {
  v.Field("_everyFrames", _everyFrames);
  v.Field("_reportKey", _reportKey);
}

void TransformProbe::LateUpdate() {
  // The test for zero or less comes first: it turns the probe off and keeps the modulo from
  // dividing by zero. With 30, readings fall on frames 30, 60, 90 and so on.
  if (_everyFrames <= 0 || Engine::Time::FrameCount() % static_cast<std::uint64_t>(_everyFrames) != 0) return;
  const Engine::Transform& t = GetTransform();
  const glm::vec3 p = t.LocalPosition();
  const glm::vec3 e = t.LocalEulerAngles();
  const glm::vec3 s = t.LocalScale();
  char text[200];
  // snprintf stops at the buffer size, so very large values cut the text short at 199 characters.
  std::snprintf(text, sizeof text, "pos (%.2f, %.2f, %.2f) rot (%.1f, %.1f, %.1f) scale (%.2f, %.2f, %.2f)", p.x, p.y,
                p.z, e.x, e.y, e.z, s.x, s.y, s.z);
  Engine::RunReport::Set(_reportKey, std::string(text));
}

} // namespace Quarn::Animations
