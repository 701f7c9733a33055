#pragma once
// Shared by the collectables tests: a headless runtime on the shipped data with sound rendered into
// memory, a save database in a temporary folder, gameplay settings set in code, a 40 x 40 ground,
// and a squad as the shipped templates make it: a Player object with a member (a Health and a
// solid body) that carries the shipped picker, and the shipped power-up picker.

#include "collectables/Coin.h"
#include "collectables/CollectablesPicker.h"
#include "collectables/InstantCureBonus.h"
#include "collectables/MagnetizeToPlayer.h"
#include "collectables/XPPicker.h"
#include "collectables/XPPoint.h"

#include "combat/Health.h"
#include "core/CommonGameplayFacade.h"
#include "core/GameplaySettings.h"
#include "device/AudioManager.h"
#include "game/GameTypes.h"
#include "persistence/GameProgressionDatabase.h"
#include "persistence/SaveStores.h"
#include "utilities/QMath.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/data/ResourceStore.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SaveDatabase.h"
#include "support/InstalledSave.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace CollectablesTest {

inline int LayerOf(const char* name) { return Engine::Layers::IndexOf(name); }

inline Engine::AudioSettings Loopback() {
  Engine::AudioSettings settings;
  settings.output = Engine::AudioOutput::Loopback;
  return settings;
}

class CollectablesScene : public ::testing::Test {
protected:
  static constexpr double kFrame = 1.0 / 60.0;

  CollectablesScene() {
    RegisterGameTypes();
    runtime.AddSystem<Engine::AudioSystem>(Loopback());
    Engine::Platform::Install(runtime, Engine::PlatformOptions{true});
    Quarn::Utilities::QMath::Seed(7);
    settings->Pickable = "Pickable";
    settings->timeBeforePickableActivate = 0.5f;
    settings->pickUpFlyForce = 0;
    auto clip = Engine::ResourceStore::Of(runtime).Load<Engine::AudioClip>("sounds/pickup.wav");
    EXPECT_TRUE(clip.Ok()) << clip.Error();
    if (clip.Ok()) settings->pickUpClip = {"sounds/pickup.wav", clip.Value()};
    Engine::ResourceStore::Of(runtime).SetSingleton<Quarn::Core::GameplaySettings>(settings);

    Engine::GameObject& ground = scene.CreateObject("Ground");
    ground.SetLayer(LayerOf("Ground"));
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<Engine::BoxCollider>().SetSize({40, 1, 40});
  }

  // A copy of a shipped template at `at`.
  Engine::GameObject& Spawn(const std::string& path, glm::vec3 at) {
    auto loaded = Engine::ResourceStore::Of(runtime).Load<Engine::ObjectTemplate>(path);
    EXPECT_TRUE(loaded.Ok()) << loaded.Error();
    Engine::GameObject* copy = Engine::Instantiate(*loaded.Value(), at, glm::quat(1, 0, 0, 0));
    EXPECT_NE(copy, nullptr) << path;
    return *copy;
  }

  // The squad at `at`: "Squad" (tag Player, a Player) > "Member" (Health of `points`, a solid
  // sphere on the Player layer) > the shipped "Picker"; the shipped "Power-up picker" under the
  // squad. A progression database and the shared audio source live beside it.
  void BuildSquad(glm::vec3 at, float points = 100) {
    scene.BeginBatch();
    Engine::GameObject& squadObject = scene.CreateObject("Squad");
    squadObject.SetTag("Player");
    squadObject.GetTransform().SetPosition(at);
    squadObject.AddComponent<Quarn::Core::Player>();
    Engine::GameObject& memberObject = scene.CreateObject("Member", &squadObject.GetTransform());
    memberObject.SetLayer(LayerOf("Player"));
    memberObject.GetTransform().SetLocalPosition({0, 0.5f, 0});
    memberObject.AddComponent<Engine::SphereCollider>().SetRadius(0.35f);
    member = &memberObject.AddComponent<Quarn::Gameplay::Health>();
    member->_maxPoints = points;
    Engine::GameObject& audio = scene.CreateObject("Audio");
    audio.AddComponent<Engine::AudioSource>().SetPlayOnAwake(false);
    audio.AddComponent<Quarn::Common::AudioManager>();
    db = &scene.CreateObject("Progression").AddComponent<Quarn::Databases::GameProgressionDatabase>();
    scene.EndBatch(true);
    squad = &squadObject;
    picker = Spawn("templates/collectables/picker.json", at).GetComponent<Quarn::Gameplay::CollectablesPicker>();
    picker->GetTransform().SetParent(&memberObject.GetTransform(), false);
    picker->GetTransform().SetLocalPosition({0, 0, 0});
    xpPicker = Spawn("templates/collectables/xp_picker.json", at).GetComponent<XPPicker>();
    xpPicker->GetTransform().SetParent(&squadObject.GetTransform(), false);
    xpPicker->GetTransform().SetLocalPosition({0, 0.5f, 0});
  }

  void Frames(int n, double frame = kFrame) {
    for (int i = 0; i < n; ++i) runtime.Frame(frame);
  }
  // Frames until `done` holds, at most `limit`; the count run, or -1 when it never held.
  template <typename F> int FramesUntil(F done, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return i;
      runtime.Frame(kFrame);
    }
    return done() ? limit : -1;
  }
  static bool Gone(const Engine::Ref<Engine::GameObject>& object) {
    return !object.Get() || object.Get()->IsDestroyPending();
  }
  int CountNamed(const std::string& name) const {
    int count = 0;
    for (std::size_t i = 0; i < scene.ObjectCount(); ++i)
      if (scene.ObjectAt(i).Name() == name && !scene.ObjectAt(i).IsDestroyPending()) ++count;
    return count;
  }
  std::int64_t SavedMoney() {
    auto money = save->Preferences().GetInt64(Quarn::Databases::GameProgressionDatabase::MoneyKey);
    EXPECT_TRUE(money.Ok()) << money.Error();
    return money.Ok() ? money.Value() : -1;
  }
  Engine::AudioEngine& Audio() { return *Engine::AudioSystem::CurrentEngine(); }

  TestSupport::InstalledSave save{"cropfire-collectables"};
  Engine::Runtime runtime{Engine::RuntimeSettings{CROPFIRE_DATA_DIR}};
  Engine::Scene& scene = runtime.ActiveScene();
  std::shared_ptr<Quarn::Core::GameplaySettings> settings = std::make_shared<Quarn::Core::GameplaySettings>();
  Engine::GameObject* squad = nullptr;
  Quarn::Gameplay::Health* member = nullptr;
  Quarn::Gameplay::CollectablesPicker* picker = nullptr;
  XPPicker* xpPicker = nullptr;
  Quarn::Databases::GameProgressionDatabase* db = nullptr;
};

} // namespace CollectablesTest
