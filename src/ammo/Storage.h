#pragma once
// Storage: the squad's ammunition store. It travels with the squad, picks up the crates
// (ammo/ProjectileContainer.h) its overlap touches, flies each onto a pile on the squad's back and
// hands them out one at a time, last picked up first. The logical stack (`stackProjectiles`, one
// projectile kind per crate carried) and the shown pile (`visualStack`) are two stacks: up to 15
// crates every crate is shown, from 16 to 40 every second one, above 40 every third one; the others
// shrink away on their flight and go back to their pool.
//
// One per level scene: when created it becomes the facade's store (_storage()). Life cycle:
//   Awake   registers in the facade, takes the SexyOverlap on its own object as the pick-up range,
//           rowTotal = rowCount x columnCount
//   Start   camera zoom to cameraZoomRange.x; one inactive copy of each kind of
//           GameplaySettings::allProjectiles under `lastProjectileRoot`, scaled by
//           `fakeProjectileScale`, with its physics switched off (it only shows the next shot)
//   Update  on frames whose number is a multiple of `framesSkip`: GrabProjectileFromFloor, which
//           picks nothing while the game is paused (time scale 0); a pass that starts takes
//           every crate it touched, also after a pick-up that paused the game (a level-up)
//   win     TurnToMoney: each shown crate rises, shrinks and adds 2 to Money, one every 40 ms of
//           game time (crates counted but not shown earn nothing)
// The store casts its overlap itself on pick-up frames (give the overlap `_autoCastInUpdate`
// false). Crates already taken are skipped (ProjectileContainer::IsStored), as are colliders
// without a crate.
//
// Events, raised during Update (pick-ups) or inside the calls named:
//   OnPickedProjectile  once per crate picked up from the ground (never for upgrade crates)
//   StockRuleMoment     when the squad's speed-and-zoom rule must run: at the start of DoBuffs()
//                       and UndoBuffs(), before their feedback plays, and at the end of every
//                       GetProjectile() request (also on an empty store); never for upgrade crates
// Frame-loop thread only.

#include "ammo/ProjectileContainer.h"
#include "ammo/ProjectileKind.h"

#include "core/GameStateMachineUser.h"
#include "feedbacks/FeedbackPlayer.h"
#include "utilities/SexyOverlap.h"

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

#include <glm/vec3.hpp>

#include <memory>
#include <unordered_map>
#include <vector>

class Storage : public Quarn::Core::GameStateMachineUser {
public:
  static constexpr int fullSizedStackCount = 15;
  static constexpr int halfSizedStackCount = 40;
  // The count at which the store counts as full (speed, zoom, fill bar); no limit.
  static constexpr int MaxProjectiles = 50;
  // Money per shown crate at a win.
  static constexpr int MoneyPerShownCrate = 2;

  Engine::Event<> OnPickedProjectile;
  Engine::Event<> StockRuleMoment;

  int ProjectilesCount() const { return static_cast<int>(stackProjectiles.size()); }
  // Every crate carried, as the projectile kind it holds (bottom first). A crate that is not
  // shown is back in its pool; only its kind is kept.
  const std::vector<std::shared_ptr<const Engine::ObjectTemplate>>& GetStack() const { return stackProjectiles; }
  // The crates shown on the pile (bottom first).
  const std::vector<Engine::Ref<ProjectileContainer>>& VisualStack() const { return visualStack; }
  ProjectileKind LastUsedProjectile() const { return lastUsedProjectile.get(); }
  // The gun copy of a kind, or null.
  Engine::GameObject* FakeProjectileInGun(ProjectileKind kind) const;

  // Hands out the top crate: its projectile kind, or null when the store is empty.
  ProjectileKind GetProjectile();
  // `addCount` new copies of the crate template, made at the store's position + world up, go
  // onto the pile (no OnPickedProjectile, no DoBuffs, no StockRuleMoment).
  void CreateProjectilesUpgrade(const Engine::ObjectTemplate& crateTemplate, int addCount);
  // An upgrade record with `Projectile` (a crate template reference) and `AddCount`.
  template <typename Upgrade> void CreateProjectilesUpgrade(const Upgrade& upgrade) {
    if (const Engine::ObjectTemplate* crate = upgrade.Projectile.Get())
      CreateProjectilesUpgrade(*crate, upgrade.AddCount);
  }
  void ClearLastProjectile() { lastUsedProjectile.reset(); }

  // The steps, public for the squad's tools and tests.
  void GrabProjectileFromFloor();
  void PutProjectileInStorage(ProjectileContainer& crate);
  void SetLastProjectileToGun();
  void DoBuffs();
  void UndoBuffs();
  // The shown-crate rule on the current count.
  bool IsGetVisualProjectile() const;
  // The local position under `stackRoot` of the n-th shown crate (n from 0).
  glm::vec3 SlotPosition(int n) const;

  void VisitFields(Engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnGameWin() override;

  int framesSkip = 5;
  int rowCount = 6;
  int columnCount = 3;
  glm::vec3 cellSize{0.2f, 0.8f, 0.4f};
  Engine::Ref<Engine::GameObject> stackRoot;
  Engine::Ref<Engine::GameObject> lastProjectileRoot;
  float fakeProjectileScale = 1;
  int pickedUpLayer = 0;
  Engine::Ref<Quarn::FeedbackPlayer> storagePickUpFeedback;
  Engine::Ref<Quarn::FeedbackPlayer> emptyFeedback;
  Engine::Ref<Quarn::FeedbackPlayer> projectilePickUpFeedback;

private:
  Engine::Routine TurnToMoney();
  void PlayOn(const Engine::Ref<Quarn::FeedbackPlayer>& player);

  std::vector<std::shared_ptr<const Engine::ObjectTemplate>> stackProjectiles;
  std::vector<Engine::Ref<ProjectileContainer>> visualStack;
  Engine::Ref<Quarn::Utilities::SexyOverlap> projectileOverlap;
  int rowTotal = 18;
  std::shared_ptr<const Engine::ObjectTemplate> lastUsedProjectile;
  std::unordered_map<ProjectileKind, Engine::Ref<Engine::GameObject>> fakeProjectilesInGun;
  std::vector<Engine::Ref<Engine::Collider>> _touched; // a pick-up pass's copy of the overlap's list
};

namespace Quarn::Core::CommonGameplayFacade {
// The scene's store: the one that registered itself last, else the scene's first, or null.
Storage* _storage();
} // namespace Quarn::Core::CommonGameplayFacade
