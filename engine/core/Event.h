#pragma once
// Multicast event: subscribers are called in subscription order.
//
// Safe to change during a call: a subscriber added while the event is being invoked is first called
// on the next invocation; one removed while it is being invoked is not called any more (if it has not
// been reached yet). A subscription made with an owner object is skipped once that owner is
// destroyed, so it is always safe to invoke. Unsubscribing something not subscribed changes nothing.
// Main thread only.

#include "engine/core/Lifeline.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

namespace Engine {

struct Subscription {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

template <typename... Args> class Event {
public:
  using Callback = std::function<void(Args...)>;

  Subscription Subscribe(Callback callback) { return Add(std::move(callback), nullptr, false); }
  // The callback is skipped once `owner` is destroyed; UnsubscribeOwner removes all of its entries.
  Subscription Subscribe(const LifelineHolder& owner, Callback callback) {
    return Add(std::move(callback), owner.GetLifeline(), true);
  }
  Subscription operator+=(Callback callback) { return Subscribe(std::move(callback)); }

  bool Unsubscribe(Subscription subscription) {
    for (Entry& entry : _entries) {
      if (!entry.removed && entry.id == subscription.id) {
        Remove(entry);
        CompactIfIdle();
        return true;
      }
    }
    return false;
  }

  void UnsubscribeOwner(const LifelineHolder& owner) {
    const auto& lifeline = owner.GetLifeline();
    for (Entry& entry : _entries)
      if (!entry.removed && entry.hasOwner && entry.owner == lifeline) Remove(entry);
    CompactIfIdle();
  }

  void Clear() {
    for (Entry& entry : _entries) Remove(entry);
    CompactIfIdle();
  }

  template <typename... CallArgs> void Invoke(CallArgs&&... args) {
    ForEachSubscriber([&](const Callback& callback) { callback(args...); });
  }

  // Hands each subscriber's callback to `call` in turn, with the same rules as Invoke: the engine
  // uses it to run every subscriber under its own guard. An exception thrown by `call` leaves the
  // event as usable as before.
  template <typename Call> void ForEachSubscriber(Call&& call) {
    struct Depth {
      Event& event;
      explicit Depth(Event& e) : event(e) { ++event._depth; }
      ~Depth() {
        if (--event._depth == 0 && event._removedCount > 0) event.Compact();
      }
      Depth(const Depth&) = delete;
      Depth& operator=(const Depth&) = delete;
    } depth(*this);
    const std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i) {
      // std::deque keeps references stable while callbacks append to it.
      Entry& entry = _entries[i];
      if (entry.removed) continue;
      if (entry.hasOwner && (!entry.owner || !entry.owner->alive)) continue;
      call(entry.callback);
    }
  }

  std::size_t Count() const { return _entries.size() - _removedCount; }
  bool Empty() const { return Count() == 0; }

private:
  struct Entry {
    std::uint64_t id;
    Callback callback;
    LifelinePtr owner;
    bool hasOwner;
    bool removed = false;
  };

  Subscription Add(Callback callback, LifelinePtr owner, bool hasOwner) {
    const std::uint64_t id = ++_nextId;
    _entries.push_back(Entry{id, std::move(callback), std::move(owner), hasOwner});
    return Subscription{id};
  }

  void Remove(Entry& entry) {
    if (entry.removed) return;
    entry.removed = true;
    ++_removedCount;
  }

  // Only once the loop that removed entries is over: a callback being invoked right now must not
  // be destroyed under its own feet, and a loop over the entries must not see them reallocated.
  void CompactIfIdle() {
    if (_depth == 0 && _removedCount > 0) Compact();
  }

  void Compact() {
    std::deque<Entry> kept;
    for (Entry& entry : _entries)
      if (!entry.removed) kept.push_back(std::move(entry));
    _entries.swap(kept);
    _removedCount = 0;
  }

  std::deque<Entry> _entries;
  std::uint64_t _nextId = 0;
  std::size_t _removedCount = 0;
  int _depth = 0;
};

} // namespace Engine
