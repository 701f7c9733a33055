#pragma once
// TransformProbe: a sandbox helper that makes animation visible in headless runs. Every
// _everyFrames frames it logs its object's local position, Euler angles and scale, and keeps the
// latest of them in the run summary under _reportKey.

#include "engine/scene/Component.h"

#include <string>

namespace Quarn::Animations {

class TransformProbe : public Engine::Component {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void LateUpdate() override;

  int _everyFrames = 30;
  std::string _reportKey = "probe";
};

} // namespace Quarn::Animations
