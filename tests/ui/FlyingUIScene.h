#pragma once
// Running games for the flying reward icons and the finish screens. FlyingUIScene: a SavedGame
// (below) with a canvas of the reference size (1 unit = 1 pixel) holding the money
// counter's coin icon (a FlyingUIIcon with a PunchAnimation, its pivot at kCoinPoint) and a pool
// of the shipped flying coin, and a FlyingUISpawner over them. Core settings are set in code.

#include "animations/PunchAnimation.h"
#include "core/CoreSettings.h"
#include "device/QHaptic.h"
#include "game/GameTypes.h"
#include "persistence/GameProgressionDatabase.h"
#include "persistence/SaveStores.h"
#include "pools/Pool.h"
#include "support/TempDir.h"
#include "support/UiBoxes.h"
#include "ui/FlyingUISpawner.h"

#include "engine/data/ResourceStore.h"
#include "engine/haptics/HapticRecorder.h"
#include "engine/haptics/HapticsSystem.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Runtime.h"
#include "engine/storage/SaveDatabase.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace FlyingUITest {

inline constexpr glm::vec2 kCoinPoint{300, 1700};

// A headless game on the shipped data: tweens, UI, a haptics recorder, a save database in a fresh
// folder installed as the stores, and core settings of defaults set in code (`core`).
class SavedGame : public ::testing::Test {
protected:
  SavedGame() {
    RegisterGameTypes();
    Engine::Platform::Install(runtime, Engine::PlatformOptions{true});
    Engine::UiScreen::SetSize({1080, 1920});
    Engine::UiScreen::ResetSafeArea();
    Quarn::Common::QHaptic::ResetLastTime();
    auto opened = Engine::SaveDatabase::Open(_folder.Path());
    EXPECT_TRUE(opened.Ok()) << opened.Error();
    if (opened.Ok()) {
      _save.emplace(std::move(*opened));
      Quarn::Databases::SaveStores::Install(&*_save);
    }
    core = std::make_shared<Quarn::Core::CoreSettings>();
    Engine::ResourceStore::Of(runtime).SetSingleton<Quarn::Core::CoreSettings>(core);
  }
  ~SavedGame() override { Quarn::Databases::SaveStores::Install(nullptr); }

  // The bunch every claim uses: fixed values unless a test changes them before SpawnBunch.
  Quarn::Core::BunchFlyingUIData& BunchData() {
    if (!_bunch) {
      _bunch = std::make_shared<Quarn::Core::BunchFlyingUIData>();
      core->defaultBunchData.Set("assets/ui/test_bunch.json", _bunch);
    }
    return *_bunch;
  }
  std::int64_t Money() { return Quarn::Core::CommonGameplayFacade::_db()->Money.Value(); }
  void Frames(int count) { runtime.RunFrames(count); }
  void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

  TestSupport::TempDir _folder{"cropfire-flying"};
  std::optional<Engine::SaveDatabase> _save;
  Engine::Runtime runtime{Engine::RuntimeSettings{CROPFIRE_DATA_DIR}};
  std::shared_ptr<Quarn::Core::CoreSettings> core;
  std::shared_ptr<Quarn::Core::BunchFlyingUIData> _bunch;
};

class FlyingUIScene : public SavedGame {
protected:
  FlyingUIScene() {
    canvas = &scene.CreateObject("canvas");
    canvas->AddComponent<Engine::Canvas>();
    Engine::GameObject& coin = TestSupport::UiBox(scene, *canvas, "coin", kCoinPoint, {100, 100});
    coin.GetComponent<Engine::RectTransform>()->pivot = {0.5f, 0.5f};
    scene.BeginBatch(); // the punch is played by the flights only, not when enabled
    coinIcon = &coin.AddComponent<Quarn::UI::FlyingUIIcon>();
    coinPunch = &coin.AddComponent<Quarn::Animations::PunchAnimation>();
    coinPunch->_playMode = Quarn::Animations::AnimationPlayMode::PlayByScript;
    coinPunch->_isPunchUI = true;
    scene.EndBatch(true);
  }

  // The pool of the shipped flying coin (`size` made in advance, returned after `lifetime` s when above 0)
  // and the spawner, created as a scene load creates them.
  Quarn::UI::FlyingUISpawner& Spawner(int size = 8, int lifetime = 0) {
    auto type = std::make_shared<Quarn::PoolType>();
    type->poolName = "Flying coins";
    type->size = size;
    type->lifetime = lifetime;
    auto loaded = Engine::ResourceStore::Of(runtime).Load<Engine::ObjectTemplate>("templates/ui/flying_coin.json");
    EXPECT_TRUE(loaded.Ok()) << loaded.Error();
    if (loaded.Ok()) type->objectTemplate.Set("templates/ui/flying_coin.json", loaded.Value());
    Engine::GameObject& poolObject = TestSupport::UiBox(scene, *canvas, "pool", {0, 0}, {1080, 1920});
    pool = &poolObject.AddComponent<Quarn::Pool>();
    scene.BeginBatch();
    Engine::GameObject& object = scene.CreateObject("spawner");
    auto& spawner = object.AddComponent<Quarn::UI::FlyingUISpawner>();
    spawner.SetFlyingUIPool(pool);
    pool->Init(Quarn::PoolTypeRef("assets/ui/test.pool.json", type));
    scene.EndBatch(true);
    return spawner;
  }

  // Screen position of an icon's pivot as of now.
  glm::vec2 ScreenPoint(Engine::GameObject& icon) {
    scene.Service<Engine::UiSystem>().UpdateLayout();
    return icon.GetComponent<Engine::RectTransform>()->ScreenPivot();
  }
  Engine::HapticRecorder& Haptics() { return *Engine::HapticsSystem::CurrentRecorder(); }

  Engine::Scene& scene = runtime.ActiveScene();
  Engine::GameObject* canvas = nullptr;
  Quarn::UI::FlyingUIIcon* coinIcon = nullptr;
  Quarn::Animations::PunchAnimation* coinPunch = nullptr;
  Quarn::Pool* pool = nullptr;
};

} // namespace FlyingUITest
