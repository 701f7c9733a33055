#pragma once
// SpawnSpot: one place of a field's grid (a child of the field's `spawnSpotsRoot`) and the crop
// growing on it.
//
// InitSpot(stats, field), called by the field when it is created: takes the field's stats, copies
// the stats' BaseSeed as a child of the spot, hears the seed's trigger relay (TryToCut), sets the
// seed's Field (the spot only passes that handle on: it knows its field through its events), then ForceGrow (nothing for a spot that starts Ready: a new crop looks as its
// template does).
// TryToCut(other, object), on a collider entering the crop: nothing while Growing or when the
// entering object is not tagged "Player"; otherwise timer = now + RegenTime, OnCut(spot) (the
// field reacts), one crate of the stats' ProjectileContainerPoolType from the scene's pool hub
// at the spot's position + (0, 0.5, 0) (OnCrateDropped; no hub: OnNoPoolHub, and the field says so
// once; both only while the seed lives), the seed's stub shown (EnableClip), state
// Growing, a strong haptic tap. ForceGrow: nothing when Ready; otherwise the crop grows in (EnableProjectile over
// GrowScaleDuration), state Ready, timer = now - 1. TryToGrow: the same once `timer` has passed,
// without touching the timer (no caller in the game itself).
// Times are game time (scaled seconds). OnCut fires during the physics step that reported the
// contact. Frame-loop thread only.

#include "fields/FieldStats.h"
#include "fields/Seed.h"
#include "fields/SpotState.h"

#include "engine/core/Event.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class Field;

class SpawnSpot : public Engine::Component {
public:
  static constexpr const char* kCutterTag = "Player";
  static constexpr float kCrateHeight = 0.5f;

  Engine::Event<SpawnSpot&> OnCut;
  Engine::Event<SpawnSpot&> OnCrateDropped; // a cut spawned its crate
  Engine::Event<SpawnSpot&> OnNoPoolHub;    // a cut found no pool hub to spawn its crate from

  Engine::AssetRef<FieldStats> fieldsStats;
  SpotState state = SpotState::Ready;
  Engine::Ref<::Seed> seed;
  float timer = 0;

  void InitSpot(const Engine::AssetRef<FieldStats>& stats, const Engine::Ref<::Field>& field);
  void TryToCut(Engine::Transform& other, Engine::Transform& object);
  void ForceGrow();
  void TryToGrow();

  bool IsReady() const { return state == SpotState::Ready; }

  void VisitFields(Engine::FieldVisitor& v) override;

private:
  void Grow();
};
