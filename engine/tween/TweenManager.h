#pragma once
// Owns every tween of one runtime and advances them. The frame loop calls Update once per
// phase: Update(Normal, ...) with the frame's scaled and real delta, Update(Late, ...) after the
// components' late updates, Update(Fixed, step, step) once per fixed physics step. Each tween
// advances only in the phase of its TweenUpdateType, by the real delta when it is set to real
// time (delayed calls are, by default), else by the scaled delta; so with a time scale of 0
// real-time tweens keep running and scaled ones stand still.
//
// Tweens created while an update runs (from a callback) join at the end of that update and
// first advance in the next one. Killed tweens are released at the end of an update (or by
// Clear); their handles read absent at once.
//
// There is one manager per runtime; the first one constructed becomes Current() (the builders in
// engine/tween/Tweens.h use it) until it is destroyed or SetCurrent names another.
// No wall clock is read here: time comes only from the deltas given, and the shake's randomness
// from a generator seeded through SetSeed, so runs repeat exactly.
// The target forms of the group operations look the target up in an index kept as tweens are
// given targets, so they cost in proportion to that target's tweens, not to every live tween.
// Frame-loop thread only.

#include "engine/tween/TweenHandle.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

class TweenManager {
public:
  TweenManager();
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  static TweenManager* Current();
  static TweenManager& CurrentOrAssert();
  static void SetCurrent(TweenManager* manager);

  // A playing tween of `duration` seconds driving `driver` (null: a tween that only keeps time).
  TweenHandle Create(std::unique_ptr<TweenDriver> driver, float duration);
  // Calls `fn` after `seconds` (0: at the next update of its phase), in real time unless
  // `realTime` is false; the tween kills itself when done. Normal update phase.
  TweenHandle DelayedCall(float seconds, std::function<void()> fn, bool realTime = true);

  void Update(TweenUpdateType type, float scaledDelta, float realDelta);
  // Advances one tween by `delta` seconds now, whatever its update type (meant for Manual ones).
  void ManualUpdate(const TweenHandle& tween, float delta);

  // Group operations; each returns how many tweens it touched. A null target and an empty id
  // match nothing. (The id forms have their own names: a string literal would pick the target form.)
  int Kill(TweenTarget target, bool complete = false);
  int KillById(std::string_view id, bool complete = false);
  int KillAll(bool complete = false);
  int Pause(TweenTarget target);
  int PauseById(std::string_view id);
  int Play(TweenTarget target);
  int PlayById(std::string_view id);
  int Complete(TweenTarget target);
  int CompleteById(std::string_view id);
  int Rewind(TweenTarget target, bool includeDelay = true);
  int RewindById(std::string_view id, bool includeDelay = true);
  int Restart(TweenTarget target, bool includeDelay = true);
  int RestartById(std::string_view id, bool includeDelay = true);
  bool IsTweening(TweenTarget target) const; // any active, playing tween of the target

  // Drops every tween silently (no setter, no callback) and keeps the manager usable.
  void Clear();
  // Frees storage kept for reuse between updates.
  void ClearCaches();

  int ActiveCount() const; // tweens not yet killed

  void SetSeed(std::uint32_t seed);
  float Random01(); // uniform in [0, 1), from the manager's generator

private:
  friend class Tween;
  using TweenPtr = std::shared_ptr<Tween>;
  std::vector<TweenPtr> Matching(const std::function<bool(const Tween&)>& match) const;
  std::vector<TweenPtr> OfTarget(TweenTarget target) const;
  int ForEach(const std::function<bool(const Tween&)>& match, const std::function<void(Tween&)>& action);
  int ForEachOf(TweenTarget target, const std::function<void(Tween&)>& action);
  // Moves a tween from `previous`'s entry of the index to its current target's.
  void Reindex(Tween& tween, TweenTarget previous);
  void Unindex(Tween& tween);
  void FinishUpdate();

  std::vector<TweenPtr> _tweens;
  std::vector<TweenPtr> _joining;                                 // created while an update runs
  std::unordered_map<TweenTarget, std::vector<Tween*>> _byTarget; // in the order targets were set
  int _updateDepth = 0;
  std::mt19937 _random;
};

} // namespace Engine
