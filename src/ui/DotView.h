#pragma once
// A row of dots showing a tracked count.
//
// Dot: shows `_onBody` and hides `_offBody` when filled, the reverse when not; from 0.1 s after
// its first frame on, each change of IsFilled also punches the body now shown (shared UI punch),
// so a redraw of the row punches every dot.
// DotView: when enabled it collects the Dot components of its object's active children, subscribes
// Redraw to Trackable()'s Changed and redraws with its current value; when disabled it
// unsubscribes. Redraw(count) unfills every dot, then fills the first `count`; a count above the
// number of dots fills them all, a negative count none.

#include "persistence/TrackableValue.h"

#include "core/SmartScript.h"

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace Quarn::UI {

class Dot : public Core::SmartScript {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void Start() override;
  void SetFilled(bool filled);

protected:
  Engine::Ref<Engine::GameObject> _onBody;
  Engine::Ref<Engine::GameObject> _offBody;

private:
  float _timeSinceStart = std::numeric_limits<float>::infinity();
};

class DotView : public Core::SmartScript {
public:
  void OnEnable() override;
  void OnDisable() override;
  void Redraw(std::int32_t count);

  virtual Common::TrackableValue<std::int32_t>* Trackable() = 0;
  const std::vector<Engine::Ref<Dot>>& Dots() const { return _dots; }

protected:
  std::vector<Engine::Ref<Dot>> _dots;
  // Set by Trackable() implementations whose value a component owns (see TrackableValueUI.h).
  Engine::Ref<Engine::Component> _trackableOwner;

private:
  Common::TrackableValue<std::int32_t>* _trackable = nullptr;
  Engine::Subscription _changed;
};

} // namespace Quarn::UI
