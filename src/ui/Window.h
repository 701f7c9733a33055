#pragma once
// Window: marks an object as a window that opens `_openDelay` seconds after a state switches it on
// (SetActivityOnGameState uses this delay instead of its own).

#include "core/SmartScript.h"

namespace Quarn::UI {

class Window : public Core::SmartScript {
public:
  float _openDelay = 0;

  float OpenDelay() const { return _openDelay; }

  void VisitFields(Engine::FieldVisitor& v) override;
};

} // namespace Quarn::UI
