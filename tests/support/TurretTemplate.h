#pragma once
// A turret template in a data folder, for tests of templates and copies: the root points at its own
// barrel (a child) and its own Health; the barrel points back at the root, and its event list
// calls the root's Health.

#include "support/DataFixtures.h"

#include "engine/scene/Instantiate.h"

#include <gtest/gtest.h>

namespace TestSupport {

inline const char* kTurret = R"({"name": "turret", "id": "root", "position": [0, 0, 0],
  "components": [{"class": "Health", "_points": 30}, {"class": "LifeProbe", "_label": "turret"},
                 {"class": "Pointer", "_target": "barrel", "_health": "root"}],
  "children": [{"name": "barrel", "id": "barrel", "position": [0, 1, 0],
    "components": [{"class": "LifeProbe", "_label": "barrel"},
                   {"class": "Pointer", "_target": "root",
                    "_onFire": [{"target": "root", "action": "Health.Hurt", "args": [5]}]}]}]})";

class TurretTest : public ::testing::Test {
protected:
  void SetUp() override {
    RegisterDataTestTypes();
    data.Write("templates/turret.json", kTurret);
    LifeProbe::Log().entries.clear();
  }

  const Engine::ObjectTemplate& Turret() {
    auto loaded = Engine::ResourceStore::Of(data.runtime).Load<Engine::ObjectTemplate>("templates/turret.json");
    EXPECT_TRUE(loaded.Ok()) << loaded.Error();
    return *loaded.Value();
  }

  static Engine::GameObject& Barrel(Engine::GameObject& turret) {
    return turret.GetTransform().Child(0)->GetGameObject();
  }

  // Every internal reference of an instance points into that same instance.
  static void ExpectSelfContained(Engine::GameObject& turret) {
    Engine::GameObject& barrel = Barrel(turret);
    Pointer* rootPointer = turret.GetComponent<Pointer>();
    Pointer* barrelPointer = barrel.GetComponent<Pointer>();
    ASSERT_NE(rootPointer, nullptr);
    ASSERT_NE(barrelPointer, nullptr);
    EXPECT_EQ(rootPointer->target.Get(), &barrel);
    EXPECT_EQ(rootPointer->health.Get(), turret.GetComponent<Health>());
    EXPECT_EQ(barrelPointer->target.Get(), &turret);
    ASSERT_GE(barrelPointer->onFire.PersistentCalls().size(), 1u);
    EXPECT_EQ(barrelPointer->onFire.PersistentCalls()[0].targetObject.Get(), &turret);
  }

  CallLog log; // outlives the scene: its recorders log their teardown
  DataFolder data;
};

} // namespace TestSupport
