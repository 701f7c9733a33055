#pragma once
// Quarn::QRay: a component that casts its object's forward ray on a schedule and keeps the last
// hit until the next cast. Every physics step it casts when `_checkFramesDelay` is negative, or
// on frames whose number divided by `_checkFramesDelay` leaves no remainder (0 never casts).
// A cast is Utilities::QRay::GetForwardHit(own transform, `_distance`, `_layer`).
// Frame-loop thread only.

#include "core/SmartScriptAlloc.h"
#include "utilities/QRay.h"

#include <optional>

namespace Quarn {

class QRay : public Core::SmartScriptAlloc {
public:
  const std::optional<Utilities::QRay::Hit>& Hit() const { return _hit; }
  bool IsHit() const { return _is; }

  void SetLayer(Engine::LayerMask layer) { _layer = layer; }
  void SetDistance(float distance) { _distance = distance; }
  void SetCheckFramesDelay(float frames) { _checkFramesDelay = frames; }

  void VisitFields(Engine::FieldVisitor& v) override;
  void FixedUpdate() override;

private:
  void Cast();

  Engine::LayerMask _layer;
  float _distance = 0.0f;
  float _checkFramesDelay = -1.0f;
  bool _is = false;
  std::optional<Utilities::QRay::Hit> _hit;
};

} // namespace Quarn
