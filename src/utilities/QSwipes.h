#pragma once
// QSwipes: watches the touches (every pointer of the engine's Input, so a mouse drag on a desktop
// counts as one) and announces swipes in four directions through the static event SwipeHappened,
// shared by all instances.
//
// Every frame, for each pointer in the order the Input lists them: a touch that began sets both
// positions to its position; one that moved (while `detectSwipeOnlyAfterRelease` is off) and one
// that ended set `fingerDownPosition` and detect. Detect reports when the movement since
// `fingerUpPosition` exceeds `minDistanceForSwipe` on an axis: vertical when |dy| > |dx| (ties are
// horizontal); then the reference point moves up, so a long drag reports again every further
// `minDistanceForSwipe`. All touches share the two positions.
//
// Swipes are raised on the frame loop. Subscribing and unsubscribing are safe from any thread:
// the list is copied when changed and a raise calls the copy it took.

#include "core/ILazy.h"
#include "utilities/SwipeData.h"

#include "engine/scene/Component.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Quarn::Utilities {

// The static swipe event: callbacks in subscription order; one Unsubscribe removes one entry.
class SwipeEvent {
public:
  using Callback = std::function<void(const SwipeData&)>;
  struct Subscription {
    std::uint64_t id = 0;
  };

  Subscription Subscribe(Callback callback);
  bool Unsubscribe(Subscription subscription);
  void Invoke(const SwipeData& data) const;
  std::size_t Count() const;
  void Clear();

private:
  struct Entry {
    std::uint64_t id;
    std::shared_ptr<const Callback> callback;
  };
  mutable std::mutex _mutex;
  std::shared_ptr<const std::vector<Entry>> _entries = std::make_shared<const std::vector<Entry>>();
  std::uint64_t _nextId = 0;
};

class QSwipes : public Engine::Component, public Core::ILazy {
public:
  static SwipeEvent SwipeHappened;

  bool detectSwipeOnlyAfterRelease = false;
  float minDistanceForSwipe = 10.0f;
  glm::vec2 fingerDownPosition{0.0f};
  glm::vec2 fingerUpPosition{0.0f};

  void VisitFields(Engine::FieldVisitor& v) override;
  void Update() override;

private:
  void DetectSwipe();
};

} // namespace Quarn::Utilities
