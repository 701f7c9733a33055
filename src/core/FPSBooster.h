#pragma once
// FPSBooster: sets the application's target frame rate on its first frame. Apply() (a tool
// action; nothing in the game calls it) also sets the physics step from _physFPS.
// The engine's lights have no shadow modes and there are no post-processing layers yet, so
// _shadows and _pp are kept as data only.

#include "engine/scene/Component.h"

namespace Quarn::Core {

class FPSBooster : public Engine::Component {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void Start() override;
  // Physics step = 1 / _physFPS seconds (ignored unless _physFPS is above 0).
  void Apply();

  int _desiredFPS = 60;
  float _physFPS = 33;
  bool _shadows = false;
  bool _pp = false;
};

} // namespace Quarn::Core
