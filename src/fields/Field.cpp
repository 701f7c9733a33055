/*
 * Runs a crop field's cycle of set-up, cutting and staggered regrowth. Awake checks the stats,
 * wires the spots through SetUpSpots and settles `_grid`, which must be done before ForceGrowAll
 * walks it. Spot events then lead into SpawnCutted, which starts the regrow timer, and Update
 * turns an expired timer into the ForceGrowAll routine. The flag `regrown` ties these together: a
 * cut clears it and the routine sets it again, so one timer covers a whole round of cuts. Set-up
 * problems are logged and the field carries on with what it has.
 */
#include "fields/Field.h"

#include "engine/core/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

#include <cmath>
#include <string>

namespace {
// Floors a count for error text, so 2.7 is shown as "2".
std::string Whole(float value) { return std::to_string(static_cast<long long>(std::floor(value))); }
} // namespace

void Field::VisitFields(Engine::FieldVisitor& v) {
  v.Field("fieldsStats", fieldsStats);
  v.Field("spawnSpotsRoot", spawnSpotsRoot);
  v.Field("OnCutFeedback", OnCutFeedback);
  v.Field("spawnSpots", spawnSpots);
  v.Field("readySpots", readySpots);
  v.Field("regrowTimer", regrowTimer);
  v.Field("arraySpawner", arraySpawner);
  v.Field("regrown", regrown);
}

void Field::Problem(const std::string& field, const std::string& what) const {
  Engine::Log::Error(ClassName() + " on '" + Name() + "': " + field + ": " + what);
}

// Every spot's OnNoPoolHub ends up here; the latch keeps repeated cuts from filling the log.
void Field::ReportNoPoolHub() {
  if (_reportedNoPoolHub) return;
  _reportedNoPoolHub = true;
  Problem("the scene's pool hub", "expected a PoolHub, found none; cut crops drop no crates");
}

void Field::Awake() {
  const FieldStats* stats = GetStats();
  if (!stats)
    Problem("fieldsStats", "expected a FieldStats asset, found none; the field grows nothing");
  else if (!stats->BaseSeed)
    Problem("fieldsStats.BaseSeed", "expected a crop template, found none; the field grows nothing");
  if (stats && !stats->ProjectileContainerPoolType)
    Problem("fieldsStats.ProjectileContainerPoolType", "expected a crate pool type, found none; cuts drop nothing");

  // On false, `regrown` keeps its value and the spots already wired stay in the list.
  if (SetUpSpots()) {
    readySpots = spawnSpots;
    regrown = true;
  }

  arraySpawner = Engine::Ref<::ArraySpawner>(GetComponentInChildren<::ArraySpawner>(true));
  const int spots = static_cast<int>(spawnSpots.size());
  // The one-row fallback is set first, so both early returns below leave a usable grid.
  _grid = glm::vec2(static_cast<float>(spots), 1.0f);
  const ::ArraySpawner* layout = arraySpawner.Get();
  if (!layout) {
    Problem("arraySpawner",
            "expected an ArraySpawner among the field's children, found none; the field regrows as one row");
    return;
  }
  const glm::vec3 count = layout->Count();
  // Written as a negated test so that a NaN count is refused too.
  if (!(count.x >= 1 && count.z >= 1)) {
    Problem("arraySpawner._count", "expected a grid of at least 1 x 1 spots, found " + Whole(count.x) + " x " +
                                       Whole(count.z) + "; the field regrows as one row");
    return;
  }
  _grid = glm::vec2(count.x, count.z);
  const int needed = static_cast<int>(std::floor(count.x * count.z));
  if (needed != spots)
    Problem("spawnSpots", "expected the " + std::to_string(needed) + " spots of a " + Whole(count.x) + " x " +
                              Whole(count.z) + " grid, found " + std::to_string(spots) +
                              (needed > spots ? "; the grid's last places stay empty"
                                              : "; the spots past the grid regrow at the end"));
}

bool Field::SetUpSpots() {
  const Engine::GameObject* root = spawnSpotsRoot.Get();
  if (!root) {
    Problem("spawnSpotsRoot", "expected a transform whose children are the spots, found none; the field grows nothing");
    return true;
  }
  // A copy: setting a spot up adds its crop below it, not below the root, but stay safe.
  const std::vector<Engine::Transform*> children = root->GetTransform().Children();
  spawnSpots.reserve(children.size());
  for (Engine::Transform* child : children) {
    SpawnSpot* spot = child->GetGameObject().GetComponent<SpawnSpot>();
    if (!spot) {
      Problem("spawnSpotsRoot", "No Spawn Spots ('" + child->GetGameObject().Name() +
                                    "' has no SpawnSpot); the spots after it are left out");
      return false;
    }
    // The handlers are attached before InitSpot, so an event raised during set-up would already be
    // heard.
    spot->OnCut.Subscribe(*this, [this](SpawnSpot& cut) { SpawnCutted(cut); });
    spot->OnCrateDropped.Subscribe(*this, [this](SpawnSpot&) { CountCrate(); });
    spot->OnNoPoolHub.Subscribe(*this, [this](SpawnSpot&) { ReportNoPoolHub(); });
    spot->InitSpot(fieldsStats, Engine::Ref<Field>(this));
    spawnSpots.emplace_back(spot);
  }
  return true;
}

void Field::SpawnCutted(SpawnSpot& spot) {
  ++_cropsCut;
  std::erase_if(readySpots, [&spot](const Engine::Ref<SpawnSpot>& ready) { return ready.Get() == &spot; });
  const FieldStats* stats = GetStats();
  if (Quarn::FeedbackPlayer* feedback = OnCutFeedback.Get()) {
    // Play(clip) carries no place: the cut crop's position goes in first, for the effects at the cut.
    feedback->SetPosition(spot.GetTransform().Position());
    feedback->Play(stats ? stats->CutSound.Shared() : Engine::AudioClipPtr());
  }
  const float now = static_cast<float>(Engine::Time::Now());
  // With RegenTime 5, a cut at 10 s sets the timer to 15; another at 12 s finds `regrown` false
  // and leaves it at 15.
  if (regrown && regrowTimer < now) {
    regrown = false;
    regrowTimer = now + (stats ? stats->RegenTime : 0.0f);
  }
}

void Field::Update() {
  if (!regrown && regrowTimer <= static_cast<float>(Engine::Time::Now())) StartRoutine(ForceGrowAll());
}

Engine::Routine Field::ForceGrowAll() {
  // Set before the first wait, so Update does not start a second regrowth while this one is still
  // pausing between spots.
  regrown = true;
  ++_regrowths;
  readySpots = spawnSpots;
  const FieldStats* stats = GetStats();
  const int rowDelay = stats ? stats->RowRegenDelayMilliseconds : 0;
  const std::size_t spots = spawnSpots.size();
  double due = Engine::Time::Now();
  // Holds `due` by reference, so the same wait object serves each pause as `due` moves on.
  Engine::WaitUntil reached{[&due] { return Engine::Time::Now() >= due; }};
  std::size_t next = 0;
  for (int row = 0; row < static_cast<int>(_grid.y) && next < spots; ++row) {
    // Flooring the running total shares out a fractional width: at 2.5 per row, row 0 takes spots
    // 0-1 and row 1 takes spots 2-4.
    const auto end = static_cast<std::size_t>(std::floor(_grid.x * static_cast<float>(row + 1)));
    const auto start = static_cast<std::size_t>(std::floor(_grid.x * static_cast<float>(row)));
    const auto k = static_cast<int>(end - start);
    // Integer division in milliseconds: 100 over 3 spots gives 33 ms each, and a delay smaller
    // than k gives 0, so that row adds no wait.
    const double step = k > 0 ? static_cast<double>(rowDelay / k) / 1000.0 : 0.0;
    for (std::size_t j = start; j < end && j < spots; ++j) {
      // Looked up again after each wait, since a spot may have been destroyed meanwhile.
      if (SpawnSpot* spot = spawnSpots[j].Get()) spot->ForceGrow();
      next = j + 1;
      // Added to the planned time, not the current one. With 10 ms steps and a frame at 33 ms, the
      // second, third and fourth spots all grow on that frame, and the wait resumes once `due`
      // reaches 40 ms.
      due += step;
      if (due > Engine::Time::Now()) co_await reached;
    }
  }
  // Spots past the grid (a set-up error already named them) come back at the end.
  for (; next < spots; ++next)
    if (SpawnSpot* spot = spawnSpots[next].Get()) spot->ForceGrow();
}
