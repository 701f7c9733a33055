#pragma once
// GeneratorSample: a number kept for generator tools (`_number`); no behaviour.

#include "core/SmartScript.h"

#include "engine/scene/FieldVisitor.h"

namespace Quarn::Gameplay {

class GeneratorSample : public Core::SmartScript {
public:
  int Number() const { return _number; }
  void VisitFields(Engine::FieldVisitor& v) override {
    SmartScript::VisitFields(v);
    v.Field("_number", _number);
  }

private:
  int _number = 0;
};

} // namespace Quarn::Gameplay
