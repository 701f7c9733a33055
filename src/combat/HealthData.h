#pragma once
// HealthData: a shared data asset with the maximum points of every Health that uses it
// ("data mode"), e.g. data/assets/health/crate.json: { "maxPoints": 30 }.

namespace Engine {
class FieldVisitor;
}

namespace Quarn {

struct HealthData {
  int maxPoints = 0;
  void VisitFields(Engine::FieldVisitor& v);
};

} // namespace Quarn
