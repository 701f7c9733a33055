/*
 * Shows a count as a row of filled and empty dots. The view holds a raw pointer to the tracked
 * value between enabling and disabling, and change events as well as the first draw go through
 * Redraw, which drives the dots.
 */
#include "ui/DotView.h"

#include "animations/TweenSugar.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Time.h"

#include <algorithm>

namespace Quarn::UI {

void Dot::VisitFields(Engine::FieldVisitor& v) {
  SmartScript::VisitFields(v);
  v.Field("_onBody", _onBody);
  v.Field("_offBody", _offBody);
}

void Dot::Start() { _timeSinceStart = static_cast<float>(Engine::Time::Now()); }

void Dot::SetFilled(bool filled) {
  Engine::GameObject* on = _onBody.Get();
  Engine::GameObject* off = _offBody.Get();
  if (on) on->SetActive(filled);
  if (off) off->SetActive(!filled);
  // Before Start the stored time is still infinity, so the difference is minus infinity and the
  // punch is skipped.
  if (static_cast<float>(Engine::Time::Now()) - _timeSinceStart < 0.1f) return;
  if (Engine::GameObject* shown = filled ? on : off) Animations::TweenSugar::PunchUI(shown->GetTransform());
}

void DotView::OnEnable() {
  SmartScript::OnEnable();
  // Emptied first, so enabling again does not list the same dots twice.
  _dots.clear();
  for (Dot* dot : ChildrenGets<Dot>()) _dots.emplace_back(dot);
  _trackable = Trackable();
  if (!_trackable) return;
  _changed = _trackable->Changed.Subscribe(*this, [this](std::int32_t count) { Redraw(count); });
  Redraw(_trackable->Value());
}

void DotView::OnDisable() {
  // An owner that was set but has died took the value with it, so the pointer must not be followed
  // then; with no owner set, the pointer alone decides.
  if (_trackable && (!_trackableOwner.WasSet() || _trackableOwner.IsAlive())) _trackable->Changed.Unsubscribe(_changed);
  _changed = {};
  _trackable = nullptr;
  SmartScript::OnDisable();
}

void DotView::Redraw(std::int32_t count) {
  for (const auto& ref : _dots)
    if (Dot* dot = ref.Get()) dot->SetFilled(false);
  // More than there are dots fills them all: the row never reads past its end.
  const std::size_t filled = static_cast<std::size_t>(std::clamp<std::int64_t>(count, 0, std::int64_t(_dots.size())));
  for (std::size_t i = 0; i < filled; ++i)
    if (Dot* dot = _dots[i].Get()) dot->SetFilled(true);
}

} // namespace Quarn::UI
