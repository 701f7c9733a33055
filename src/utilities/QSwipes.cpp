/*
 * Turns pointer movement into swipe events. Update keeps a start and a latest position,
 * DetectSwipe picks a direction once they are far enough apart, and the static SwipeHappened event
 * passes it to the subscribers. The subscriber list is never edited in place: changes swap in a
 * new list under the mutex, so an Invoke already running keeps its own.
 */
#include "utilities/QSwipes.h"

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/FieldVisitor.h"

#include <cmath>

namespace Quarn::Utilities {

std::span<const Engine::EnumEntry> EnumEntries(SwipeDirection) {
  static constexpr Engine::EnumEntry entries[] = {{0, "Up"}, {1, "Down"}, {2, "Left"}, {3, "Right"}};
  return entries;
}

SwipeEvent QSwipes::SwipeHappened;

SwipeEvent::Subscription SwipeEvent::Subscribe(Callback callback) {
  std::lock_guard lock(_mutex);
  auto next = std::make_shared<std::vector<Entry>>(*_entries);
  // Copying the list copies pointers to the callbacks, not the callbacks themselves. Ids only
  // grow, even across Clear, so an old Subscription does not match a later entry.
  next->push_back(Entry{++_nextId, std::make_shared<const Callback>(std::move(callback))});
  _entries = std::move(next);
  return Subscription{_nextId};
}

bool SwipeEvent::Unsubscribe(Subscription subscription) {
  std::lock_guard lock(_mutex);
  auto next = std::make_shared<std::vector<Entry>>(*_entries);
  for (auto it = next->begin(); it != next->end(); ++it) {
    if (it->id != subscription.id) continue;
    next->erase(it);
    _entries = std::move(next);
    return true;
  }
  return false;
}

void SwipeEvent::Invoke(const SwipeData& data) const {
  std::shared_ptr<const std::vector<Entry>> entries;
  {
    std::lock_guard lock(_mutex);
    entries = _entries;
  }
  // Called with the mutex released, so a callback may subscribe or unsubscribe without deadlock.
  // One removed during the loop can still run this time.
  for (const Entry& entry : *entries) (*entry.callback)(data);
}

std::size_t SwipeEvent::Count() const {
  std::lock_guard lock(_mutex);
  return _entries->size();
}

void SwipeEvent::Clear() {
  std::lock_guard lock(_mutex);
  _entries = std::make_shared<const std::vector<Entry>>();
}

void QSwipes::VisitFields(Engine::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("detectSwipeOnlyAfterRelease", detectSwipeOnlyAfterRelease);
  v.Field("minDistanceForSwipe", minDistanceForSwipe);
}

void QSwipes::Update() {
  const Engine::Input* input = Engine::InputSystem::CurrentInput();
  if (!input) return;
  for (const Engine::Pointer& touch : input->Pointers()) {
    // The phases of one touch in one frame: it began, moved or ended (a touch that moved and
    // ended in the same frame counts as ended).
    if (touch.pressed) fingerUpPosition = fingerDownPosition = touch.position;
    // Leaving out press and release keeps one touch from being tested twice in a frame.
    if (!detectSwipeOnlyAfterRelease && touch.moved && !touch.pressed && !touch.released) {
      fingerDownPosition = touch.position;
      DetectSwipe();
    }
    if (touch.released) {
      fingerDownPosition = touch.position;
      DetectSwipe();
    }
  }
}

void QSwipes::DetectSwipe() {
  const float dy = fingerDownPosition.y - fingerUpPosition.y;
  const float dx = fingerDownPosition.x - fingerUpPosition.x;
  if (!(std::abs(dy) > minDistanceForSwipe || std::abs(dx) > minDistanceForSwipe)) return;
  SwipeDirection direction;
  // The larger axis wins and a tie counts as horizontal: dx -50 with dy 30 gives Left.
  if (std::abs(dy) > std::abs(dx))
    direction = dy > 0 ? SwipeDirection::Up : SwipeDirection::Down;
  else
    direction = dx > 0 ? SwipeDirection::Right : SwipeDirection::Left;
  if (SwipeHappened.Count() > 0) SwipeHappened.Invoke(SwipeData{fingerDownPosition, fingerUpPosition, direction});
  // The next swipe is measured from here, so one long drag can report several, and a release
  // reports again only after enough further movement.
  fingerUpPosition = fingerDownPosition;
}

} // namespace Quarn::Utilities
