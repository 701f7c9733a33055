#pragma once
// TransformProbe: a sandbox helper that makes animation visible in headless runs. Every
// _everyFrames frames it puts its object's local position, Euler angles and scale in the run
// summary under _reportKey (the latest reading wins). It writes nothing to the log: a shipped scene
// says nothing frame after frame.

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
