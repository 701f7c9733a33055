#pragma once
// Field: a grid of spots (the SpawnSpot children of `spawnSpotsRoot`, in row order) growing the
// crop of its stats. Cutting a crop drops a crate (SpawnSpot.h); the field regrows as a whole.
//
// When created (Awake): for each child of `spawnSpotsRoot` in order, its SpawnSpot is heard
// (SpawnCutted on OnCut), set up (InitSpot) and listed in `spawnSpots`; then `readySpots` = all of
// them and `regrown` = true. A child without a SpawnSpot logs "No Spawn Spots" and ends the walk
// without that last step, so the field regrows what it found on its first frame. Then the
// ArraySpawner among its children gives the grid (`Count`: x spots per row, z rows).
// A cut (SpawnCutted): the spot leaves `readySpots`; `OnCutFeedback` (may be absent) takes the
// spot's position as its context Position and plays the stats' CutSound; the first cut after a
// full growth (`regrown` and the timer passed) sets regrown = false and regrowTimer = now +
// RegenTime. Later cuts leave the timer alone.
// Every frame, once `regrown` is false and the timer has passed, ForceGrowAll runs (a routine of
// the field): regrown = true and readySpots = every spot at once, then the spots grow back row by
// row, a row taking RowRegenDelayMilliseconds, its k spots (RowRegenDelayMilliseconds div k) ms
// apart. The spot times are kept against the start, so spots closer together than a frame grow
// on the same frame instead of a frame each.
//
// Set-up errors, one line each naming the field's object, nothing crashes: no stats, no crop
// template (the field grows nothing), no crate pool type (cuts drop nothing), no spots root, no
// ArraySpawner or a grid below 1 x 1 (the field regrows as one row of all its spots), fewer or
// more spots than the grid holds (the spots past the grid regrow at the end). A cut in a scene
// with no pool hub drops nothing and logs one line for the field, at its first such cut.
// Times are game time (scaled seconds). Frame-loop thread only.

#include "fields/ArraySpawner.h"
#include "fields/FieldStats.h"
#include "fields/SpawnSpot.h"

#include "feedbacks/FeedbackPlayer.h"

#include "engine/scene/AssetRef.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

#include <vector>

class Field : public Engine::Component {
public:
  Engine::AssetRef<FieldStats> fieldsStats;
  Engine::Ref<Engine::GameObject> spawnSpotsRoot; // its transform's children are the spots
  Engine::Ref<Quarn::FeedbackPlayer> OnCutFeedback;
  std::vector<Engine::Ref<SpawnSpot>> spawnSpots;
  std::vector<Engine::Ref<SpawnSpot>> readySpots;
  float regrowTimer = 0;
  Engine::Ref<::ArraySpawner> arraySpawner;
  bool regrown = false;

  const FieldStats* GetStats() const { return fieldsStats.Get(); }
  const std::vector<Engine::Ref<SpawnSpot>>& GetReadySpots() const { return readySpots; }

  void SpawnCutted(SpawnSpot& spot);
  Engine::Routine ForceGrowAll();

  // Counts for summaries: crops cut, crates handed out by the pool hub, regrowths started.
  int CropsCut() const { return _cropsCut; }
  int CratesDropped() const { return _cratesDropped; }
  int Regrowths() const { return _regrowths; }
  void CountCrate() { ++_cratesDropped; }
  // A cut found no pool hub in the scene to drop its crate from: one error line per field.
  void ReportNoPoolHub();

  void VisitFields(Engine::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;

private:
  void Problem(const std::string& field, const std::string& what) const;
  bool SetUpSpots();

  int _cropsCut = 0;
  int _cratesDropped = 0;
  int _regrowths = 0;
  bool _reportedNoPoolHub = false;
  glm::vec2 _grid{0.0f}; // spots per row, rows (one row of every spot without a usable ArraySpawner)
};
