/*
 * Owns the tweens, advances them by update type, and finds them by target or id for group calls.
 * Create adds to _tweens, or to _joining while an update runs; when the outermost update ends,
 * FinishUpdate drops killed tweens and merges the joiners. Killing elsewhere only sets a flag, so
 * a killed tween stays stored until then and each walk must skip it. _byTarget holds plain
 * pointers, so a tween has to leave that index before it is freed.
 */
#include "engine/tween/TweenManager.h"

#include "engine/scene/Guard.h"

#include <algorithm>
#include <cassert>

namespace Engine {
namespace {
TweenManager* g_current = nullptr;
}

TweenManager::TweenManager() : _random(0x5eed) {
  // The first manager built becomes current; later ones do not displace it and need SetCurrent.
  if (!g_current) g_current = this;
}

TweenManager::~TweenManager() {
  if (g_current == this) g_current = nullptr;
}

TweenManager* TweenManager::Current() { return g_current; }

TweenManager& TweenManager::CurrentOrAssert() {
  assert(g_current && "No TweenManager: the runtime creates one before any tween is built");
  return *g_current;
}

void TweenManager::SetCurrent(TweenManager* manager) { g_current = manager; }

TweenHandle TweenManager::Create(std::unique_ptr<TweenDriver> driver, float duration) {
  auto tween = std::make_shared<Tween>(std::move(driver), duration);
  tween->_manager = this;
  // Lets OfTarget turn the index's plain pointers into strong ones. It is weak because a strong
  // self-reference would keep the tween alive forever.
  tween->_self = tween;
  TweenHandle handle{std::weak_ptr<Tween>(tween)};
  // While an update walks _tweens it must not grow under it.
  (_updateDepth > 0 ? _joining : _tweens).push_back(std::move(tween));
  return handle;
}

TweenHandle TweenManager::DelayedCall(float seconds, std::function<void()> fn, bool realTime) {
  // The wait is the duration, not a start delay, so Elapsed reports the time waited and Complete
  // runs the function early.
  TweenHandle handle = Create(nullptr, seconds);
  handle.SetEase(Ease::Linear).SetRealTime(realTime).OnComplete(std::move(fn));
  return handle;
}

void TweenManager::Update(TweenUpdateType type, float scaledDelta, float realDelta) {
  // A counter, not a flag, because a callback may call Update or ManualUpdate again; only the
  // outermost call may change the vectors.
  ++_updateDepth;
  // Indexing, not iterators: the vector does not change during the walk (new tweens join
  // afterwards), and each tween stays owned here until FinishUpdate.
  const size_t count = _tweens.size();
  for (size_t i = 0; i < count; ++i) {
    Tween& tween = *_tweens[i];
    if (tween._killed || tween._updateType != type) continue;
    // Setters, getters and eases are game code too.
    Guarded(
        "Update", [&] { return tween.Describe(); }, [&] { tween.Tick(scaledDelta, realDelta); });
  }
  --_updateDepth;
  FinishUpdate();
}

void TweenManager::ManualUpdate(const TweenHandle& handle, float delta) {
  Tween* tween = handle.Get();
  if (!tween || !tween->CheckAlive()) return;
  ++_updateDepth;
  // Goes straight to Advance, so a tween of any update type moves, and by the delta as given:
  // neither the tween's time scale nor its clock choice applies.
  tween->Advance(delta);
  --_updateDepth;
  FinishUpdate();
}

void TweenManager::FinishUpdate() {
  if (_updateDepth > 0) return;
  std::erase_if(_tweens, [this](const TweenPtr& t) {
    if (!t->_killed) return false;
    // Must come before the erase frees the tween, or _byTarget would keep a dangling pointer.
    Unindex(*t);
    return true;
  });
  for (TweenPtr& t : _joining) {
    if (!t->_killed)
      _tweens.push_back(std::move(t));
    else
      Unindex(*t);
  }
  _joining.clear();
}

void TweenManager::Reindex(Tween& tween, TweenTarget previous) {
  if (previous) {
    auto entry = _byTarget.find(previous);
    if (entry != _byTarget.end()) {
      std::erase(entry->second, &tween);
      // Empty groups are removed so that the map does not grow with targets no longer in use.
      if (entry->second.empty()) _byTarget.erase(entry);
    }
  }
  if (tween._target) _byTarget[tween._target].push_back(&tween);
}

void TweenManager::Unindex(Tween& tween) {
  if (!tween._target) return;
  const TweenTarget target = tween._target;
  // Cleared first, so that Reindex takes the tween out of its old group and adds it to none.
  tween._target = nullptr;
  Reindex(tween, target);
}

std::vector<TweenManager::TweenPtr> TweenManager::OfTarget(TweenTarget target) const {
  std::vector<TweenPtr> found;
  if (!target) return found;
  const auto entry = _byTarget.find(target);
  if (entry == _byTarget.end()) return found;
  found.reserve(entry->second.size());
  for (Tween* t : entry->second)
    if (!t->_killed) found.push_back(t->_self.lock());
  return found;
}

int TweenManager::ForEachOf(TweenTarget target, const std::function<void(Tween&)>& action) {
  // Gather first: the actions run callbacks that may create, retarget or kill tweens.
  const std::vector<TweenPtr> found = OfTarget(target);
  int touched = 0;
  for (const TweenPtr& t : found) {
    // An earlier action may have killed this tween or given it another target since the list was
    // gathered.
    if (!t || t->_killed || t->_target != target) continue;
    action(*t);
    ++touched;
  }
  return touched;
}

std::vector<TweenManager::TweenPtr> TweenManager::Matching(const std::function<bool(const Tween&)>& match) const {
  std::vector<TweenPtr> found;
  // Joiners are searched too, so a tween created earlier in the running update can already be
  // found by its id.
  for (const auto* list : {&_tweens, &_joining})
    for (const TweenPtr& t : *list)
      if (!t->_killed && match(*t)) found.push_back(t);
  return found;
}

int TweenManager::ForEach(const std::function<bool(const Tween&)>& match, const std::function<void(Tween&)>& action) {
  // Gather first: the actions run callbacks that may create or kill tweens.
  const std::vector<TweenPtr> found = Matching(match);
  int touched = 0;
  for (const TweenPtr& t : found) {
    if (t->_killed) continue;
    action(*t);
    ++touched;
  }
  return touched;
}

namespace {
auto ById(std::string_view id) {
  // An empty id matches nothing; otherwise it would select every tween that was never given an id.
  return [id](const Tween& t) { return !id.empty() && t.Id() == id; };
}
} // namespace

int TweenManager::Kill(TweenTarget target, bool complete) {
  return ForEachOf(target, [complete](Tween& t) { t.Kill(complete); });
}
int TweenManager::KillById(std::string_view id, bool complete) {
  return ForEach(ById(id), [complete](Tween& t) { t.Kill(complete); });
}
int TweenManager::KillAll(bool complete) {
  // Tweens created by callbacks during this call survive, as the list was gathered before the
  // first kill. Unlike Clear, this runs OnKill.
  return ForEach([](const Tween&) { return true; }, [complete](Tween& t) { t.Kill(complete); });
}
int TweenManager::Pause(TweenTarget target) {
  return ForEachOf(target, [](Tween& t) { t.Pause(); });
}
int TweenManager::PauseById(std::string_view id) {
  return ForEach(ById(id), [](Tween& t) { t.Pause(); });
}
int TweenManager::Play(TweenTarget target) {
  return ForEachOf(target, [](Tween& t) { t.Play(); });
}
int TweenManager::PlayById(std::string_view id) {
  return ForEach(ById(id), [](Tween& t) { t.Play(); });
}
int TweenManager::Complete(TweenTarget target) {
  // The count includes endless tweens, which Complete leaves untouched.
  return ForEachOf(target, [](Tween& t) { t.Complete(); });
}
int TweenManager::CompleteById(std::string_view id) {
  return ForEach(ById(id), [](Tween& t) { t.Complete(); });
}
int TweenManager::Rewind(TweenTarget target, bool includeDelay) {
  return ForEachOf(target, [includeDelay](Tween& t) { t.Rewind(includeDelay); });
}
int TweenManager::RewindById(std::string_view id, bool includeDelay) {
  return ForEach(ById(id), [includeDelay](Tween& t) { t.Rewind(includeDelay); });
}
int TweenManager::Restart(TweenTarget target, bool includeDelay) {
  return ForEachOf(target, [includeDelay](Tween& t) { t.Restart(includeDelay); });
}
int TweenManager::RestartById(std::string_view id, bool includeDelay) {
  return ForEach(ById(id), [includeDelay](Tween& t) { t.Restart(includeDelay); });
}

// Paused tweens do not count, but one still waiting out its delay does, since it is already
// playing.
bool TweenManager::IsTweening(TweenTarget target) const {
  for (const TweenPtr& t : OfTarget(target))
    if (t && t->IsPlaying()) return true;
  return false;
}

void TweenManager::Clear() {
  for (const auto* list : {&_tweens, &_joining})
    for (const TweenPtr& t : *list) t->KillSilently();
  // Inside an update the walk still needs the vectors; the end of the update drops them.
  if (_updateDepth == 0) {
    // The index goes together with the lists, because its plain pointers would outlive the tweens.
    // During an update FinishUpdate removes the entries one by one instead.
    _tweens.clear();
    _joining.clear();
    _byTarget.clear();
  }
}

void TweenManager::ClearCaches() {
  if (_updateDepth > 0) return;
  _tweens.shrink_to_fit();
  _joining.shrink_to_fit();
}

// Counts paused tweens and joiners as well. It reads only the killed flag, so a tween whose link
// has expired counts until its next check.
int TweenManager::ActiveCount() const {
  int count = 0;
  for (const auto* list : {&_tweens, &_joining})
    for (const TweenPtr& t : *list) count += t->_killed ? 0 : 1;
  return count;
}

void TweenManager::SetSeed(std::uint32_t seed) { _random.seed(seed); }

// The largest result is 16777215/16777216, which a float holds exactly. Scaling all 32 bits
// instead could round up to 1.
float TweenManager::Random01() {
  // 24 random bits give every float in [0, 1) with a 2^-24 step, the same on every platform.
  return static_cast<float>(_random() >> 8) * (1.0f / 16777216.0f);
}

} // namespace Engine
