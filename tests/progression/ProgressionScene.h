/*
 * Builds a small playable scene in which the progression tests drive experience, offers and
 * purchases. The constructor puts a store under a one-member squad, and the builders then add the
 * counter, panel and handle, filling in their fields before each batch closes. Crates reach the
 * store by two routes: PickUp drops them from a pool and lets the store collect them, which earns
 * experience, while Give hands them over directly, which does not. The builders also keep a
 * pointer to what they made, so the panel accessors need AddPanel first. BuildPanel stands outside
 * the fixture so that tests with a scene of their own can use it.
 */
#pragma once
// Shared by the progression tests: the squad scene of tests/squad (one member, sounds mixed into
// memory) with the shipped store under the squad, a pool hub for crates, the shared audio source,
// and builders for the game progress, the offer panel (buttons made in code) and the upgrade
// handle with offers made in code from shipped templates.

#include "squad/SquadScene.h"

#include "progression/GameProgress.h"
#include "progression/UpgradeButtonUI.h"
#include "progression/UpgradeUI.h"
#include "progression/Upgrades.h"
#include "progression/UpgradesHandle.h"

#include "ammo/ProjectileContainer.h"
#include "ammo/Storage.h"
#include "device/AudioManager.h"
#include "pools/PoolHub.h"
#include "ui/QButton.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "support/UiBoxes.h"

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace ProgressionTest {

// The panel on its canvas: a crate counter and `count` buttons, each with icon, text and price,
// made in one batch as a scene load makes them.
inline UpgradeUI& BuildPanel(Engine::Scene& scene, int count) {
  // The batch stays open until the counter and the buttons are linked, so the panel does not start
  // with references still unset.
  scene.BeginBatch();
  Engine::GameObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<Engine::Canvas>();
  Engine::GameObject& root = TestSupport::UiBox(scene, canvas, "Upgrade panel", {0, 0}, {1080, 1920});
  root.AddComponent<Engine::CanvasGroup>();
  auto& made = root.AddComponent<UpgradeUI>();
  Engine::GameObject& counter = TestSupport::UiBox(scene, root, "Counter", {40, 1700}, {400, 160});
  made.bulletsCounter = Engine::Ref<Engine::UiText>(&counter.AddComponent<Engine::UiText>());
  for (int i = 0; i < count; ++i) {
    const std::string name = "Button " + std::to_string(i);
    // Buttons are 260 high and 300 apart, which leaves a gap of 40: button 0 sits at y 1300,
    // button 1 at 1000, button 2 at 700. A sixth would fall to -200, below the panel.
    Engine::GameObject& object =
        TestSupport::UiBox(scene, root, name, {140, 1300 - 300 * static_cast<float>(i)}, {800, 260});
    object.AddComponent<Engine::UiImage>();
    object.AddComponent<Quarn::UI::QButton>();
    auto& button = object.AddComponent<UpgradeButtonUI>();
    Engine::GameObject& icon = TestSupport::UiBox(scene, object, name + " icon", {20, 20}, {220, 220});
    button.upgradeIcon = Engine::Ref<Engine::UiImage>(&icon.AddComponent<Engine::UiImage>());
    Engine::GameObject& text = TestSupport::UiBox(scene, object, name + " text", {260, 100}, {500, 140});
    button.upgradeText = Engine::Ref<Engine::UiText>(&text.AddComponent<Engine::UiText>());
    Engine::GameObject& price = TestSupport::UiBox(scene, object, name + " price", {260, 20}, {500, 80});
    button.priceText = Engine::Ref<Engine::UiText>(&price.AddComponent<Engine::UiText>());
    // The order of this list is the index that tests use, so button 0 is the topmost.
    made.buttons.emplace_back(&button);
  }
  scene.EndBatch(true);
  return made;
}

// Fixture for tests that need a working store. Setup failures throw, so a missing shipped file
// ends the test with a message instead of a null pointer later on.
class ProgressionScene : public SquadTest::SquadScene {
protected:
  ProgressionScene() : SquadTest::SquadScene(true) {
    auto clip = Engine::ResourceStore::Of(runtime).Load<Engine::AudioClip>("sounds/upgrade.wav");
    // A clip that fails to load is skipped without an error, leaving spawnClip as the base fixture
    // set it.
    if (clip.Ok()) settings->spawnClip = {"sounds/upgrade.wav", clip.Value()};
    settings->ContainerLayer = Engine::Layers::IndexOf("Container"); // crates back from their pool

    hub = &scene.CreateObject("Pool hub").AddComponent<Quarn::PoolHub>();
    Engine::GameObject& audio = scene.CreateObject("Audio");
    audio.AddComponent<Engine::AudioSource>();
    audio.AddComponent<Quarn::Common::AudioManager>();
    // Has to come before the store, which is instantiated as a child of the squad's transform.
    BuildSquad(1);
    Engine::GameObject* made =
        Engine::Instantiate(Template("templates/ammo/storage.json"), &squad->GetGameObject().GetTransform());
    // Covers both failures, a template that made nothing and one without a Storage on its root;
    // either ends in the throw below.
    storage = made ? made->GetComponent<Storage>() : nullptr;
    if (!storage) throw std::runtime_error("the shipped store did not load");
  }

  // Loads through the runtime's store and turns a failed result into an exception carrying the
  // loader's message.
  template <typename T> std::shared_ptr<const T> Asset(const std::string& path) {
    auto loaded = Engine::ResourceStore::Of(runtime).Load<T>(path);
    if (!loaded.Ok()) throw std::runtime_error(loaded.Error());
    return loaded.Value();
  }
  const Engine::ObjectTemplate& Template(const std::string& path) { return *Asset<Engine::ObjectTemplate>(path); }

  // The level exists in memory only; the path merely labels the reference, and nothing is read
  // from it here.
  static LevelRef Level(float baseXP) {
    auto level = std::make_shared<LevelSO>();
    level->baseXPToLevelUp = baseXP;
    return LevelRef("assets/levels/test.json", level);
  }
  GameProgress& AddProgress(float baseXP) {
    scene.BeginBatch();
    auto& made = scene.CreateObject("Progress").AddComponent<GameProgress>();
    // Set before the batch ends, because a counter that starts without levels logs an error and
    // never levels up.
    made.levels = {Level(baseXP)};
    scene.EndBatch(true);
    progress = &made;
    return made;
  }

  // Crates of the pool `pool` dropped in the store's reach, picked up by one pass.
  void PickUp(int count, const std::string& pool = "crate") {
    const Quarn::PoolTypeRef type(std::string("assets/ammo/") + pool + ".pool.json",
                                  Asset<Quarn::PoolType>("assets/ammo/" + pool + ".pool.json"));
    const glm::vec3 centre = storage->GetGameObject().GetTransform().Position();
    for (int i = 0; i < count; ++i) {
      // Places the crates on a circle of radius 0.8 around the store, 0.7 radians apart: crate 0
      // at (0.8, 0), crate 1 at about (0.61, 0.51). _dropped keeps counting across calls, so a
      // later drop carries on round the circle instead of starting on the first spot again.
      const float angle = static_cast<float>(_dropped++) * 0.7f;
      if (!hub->Spawn(type, centre + glm::vec3(0.8f * std::cos(angle), 0.3f, 0.8f * std::sin(angle))))
        throw std::runtime_error("the pool " + pool + " gave no crate");
    }
    // The store looks for crates once every framesSkip frames, so this many frames give it one
    // pass.
    Frames(storage->framesSkip);
  }
  // Takes crates out one at a time and drops the results. Experience already counted is
  // unaffected.
  void Spend(int count) {
    for (int i = 0; i < count; ++i) storage->GetProjectile();
  }
  // Takes the route an upgrade uses, bypassing the ground and the pick-up pass.
  void Give(int count) { storage->CreateProjectilesUpgrade(Template("templates/ammo/crate_bullet.json"), count); }

  // A second call makes another panel and points the accessors at that one.
  UpgradeUI& AddPanel(int count = 3) {
    panel = &BuildPanel(scene, count);
    return *panel;
  }

  // Makes an offer in memory, with no upgrade file behind it. A null member is accepted and gives
  // a reference without a template, for tests of offers that lack one.
  static std::shared_ptr<MemberUpgrades> MemberOffer(const std::string& text, int price,
                                                     std::shared_ptr<const Engine::ObjectTemplate> member) {
    auto offer = std::make_shared<MemberUpgrades>();
    offer->upgradeText = text;
    offer->icon = "member_" + text;
    offer->projectilePrice = price;
    // Braces evaluate from left to right, so the path is read while member still holds the
    // template; the move comes second.
    offer->memberTemplate = {member ? member->Path() : "", std::move(member)};
    return offer;
  }
  // Uses the shipped laser template for tests in which the kind of member does not matter.
  std::shared_ptr<MemberUpgrades> MemberOffer(const std::string& text, int price) {
    return MemberOffer(text, price, Asset<Engine::ObjectTemplate>("templates/squad/laser.json"));
  }
  std::shared_ptr<GiveProjectilesUpgrade> CrateOffer(const std::string& text, int addCount) {
    auto offer = std::make_shared<GiveProjectilesUpgrade>();
    offer->upgradeText = text;
    offer->icon = "ammo_bullet";
    offer->AddCount = addCount;
    // The same template that Give uses, so crates from an offer and crates given by a test are
    // alike.
    offer->Projectile = {"templates/ammo/crate_bullet.json",
                         Asset<Engine::ObjectTemplate>("templates/ammo/crate_bullet.json")};
    return offer;
  }

  // The handle with every member tier given (common, medium, rare), chances 0 unless changed.
  UpgradesHandle& AddHandle(std::vector<std::shared_ptr<const MemberUpgrades>> common,
                            std::vector<std::shared_ptr<const MemberUpgrades>> medium = {},
                            std::vector<std::shared_ptr<const MemberUpgrades>> rare = {}) {
    scene.BeginBatch();
    auto& made = scene.CreateObject("Upgrades").AddComponent<UpgradesHandle>();
    // Fills the offers directly instead of the paths, so no upgrade files have to be loaded.
    made.commonMemberUpgrades.offers = std::move(common);
    made.mediumMemberUpgrades.offers = std::move(medium);
    made.rareMemberUpgrades.offers = std::move(rare);
    made.rareChance = 0;
    made.mediumChance = 0;
    // One crate offer is present whichever tiers a test fills in.
    made.projectilesUpgrades.offers = {CrateOffer("More bullets", 10)};
    scene.EndBatch(true);
    handle = &made;
    return made;
  }

  // Neither the panel nor the index is checked: AddPanel has to run first, and i must be below its
  // count.
  UpgradeButtonUI& Button(int i) { return *panel->GetButtons()[static_cast<std::size_t>(i)].Get(); }
  std::string TextOn(int i) { return Button(i).upgradeText.Get()->Text(); }
  bool Shown(int i) { return Button(i).GetGameObject().ActiveSelf(); }
  Engine::AudioEngine& Audio() { return *Engine::AudioSystem::CurrentEngine(); }

  // These pointers do not own anything; the scene's objects do. progress, panel and handle stay
  // null until their builder runs.
  Quarn::PoolHub* hub = nullptr;
  // Crates dropped so far in the whole test, not in one PickUp; it sets the angle of the next one.
  int _dropped = 0;
  Storage* storage = nullptr;
  GameProgress* progress = nullptr;
  UpgradeUI* panel = nullptr;
  UpgradesHandle* handle = nullptr;
};

} // namespace ProgressionTest
