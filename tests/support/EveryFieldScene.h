/*
 * Writes one JSON scene and the stats asset it refers to into a temporary folder, loads them
 * through the engine and compares the resulting probe field by field. SetUp must run before Load,
 * because the scene needs the registered classes, the layer names and both files. Load returns the
 * probe from the active scene, and ExpectEveryField checks any probe against the same values. The
 * caller supplies the objects its references should point to, so a copy can be checked against its
 * own targets.
 */
#pragma once
// A scene file with every kind of described field, loaded into a data folder, and the check that a
// probe holds the file's values (for tests of scene files and of copies).

#include "support/DataFixtures.h"

#include <glm/gtc/epsilon.hpp>
#include <gtest/gtest.h>

namespace TestSupport {

using namespace Engine;

// Used for the colour comparison. It is far below one 8-bit colour step, 1/255 or about 0.0039, so
// a channel that is one step off still fails.
constexpr float kEveryFieldEps = 1e-4f;

// q and -q describe the same rotation, hence the absolute value. The limit allows about half a
// degree between the two rotations.
inline bool Near(const glm::quat& a, const glm::quat& b) { return std::abs(glm::dot(a, b)) > 1.0f - 1e-5f; }

// A scene with every kind of field; the probe's references point forwards to later objects.
inline const char* kEveryField = R"({"objects": [
  {"name": "probe", "id": "probe", "tag": "Player", "layer": "Enemy", "active": true,
   "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
   "components": [{"class": "Probe",
     "_flag": true, "_count": 42, "_speed": 2.5, "_label": "hello",
     "_range": [0.5, 1.5], "_axis": [0, 1, 0], "_plane": [1, 2, 3, 4], "_turn": [0, 90, 0],
     "_tint": "#FF8000", "_curve": [[0, 0], [1, 2, 0.5, 0.25]], "_mask": ["Enemy", "Ground"],
     "_mode": "Chase", "_ids": [3, 1, 2],
     "_path": [{"at": [1, 0, 0], "wait": 0.5, "mode": "Patrol"}, {"at": [2, 0, 0], "inner": {"depth": 3, "weights": [0.25, 0.75]}}],
     "_slots": [7, 8, 9], "_inner": {"depth": 1},
     "_target": "other", "_health": "armoured",
     "_stats": "assets/stats/heavy.json",
     "_onHit": [{"target": "armoured", "action": "Health.Hurt", "args": [3]},
                {"target": "other", "action": "GameObject.SetActive", "args": [false]}]}]},
  {"name": "second", "components": [{"class": "Probe", "_tint": [0.1, 0.2, 0.3], "_mask": 5,
     "_stats": "assets/stats/heavy.json", "enabled": false}]},
  {"name": "other", "id": "other"},
  {"name": "armoured", "id": "armoured", "layer": 3,
   "components": [{"class": "ShieldedHealth", "_points": 20, "_shield": 2}]}
]})";

// Layer names are global to the process, so they are reset both before and after each test to keep
// them from leaking into others.
class EveryFieldTest : public ::testing::Test {
protected:
  void SetUp() override {
    RegisterDataTestTypes();
    Layers::ResetNames();
    // The file names its layers, so these indices decide the expected mask: bits 8 and 9.
    Layers::SetName(8, "Enemy");
    Layers::SetName(9, "Ground");
    data.Write("assets/stats/heavy.json", R"({"damage": 4.5, "label": "heavy"})");
    data.Write("scenes/every.json", kEveryField);
  }
  void TearDown() override { Layers::ResetNames(); }

  // Uses EXPECT because gtest's ASSERT macros need a function returning void.
  Probe& Load() {
    auto loaded = data.runtime.LoadSceneNow("every");
    EXPECT_TRUE(loaded.Ok()) << loaded.Error();
    GameObject* object = data.Active().FindObject("probe");
    EXPECT_NE(object, nullptr);
    return *object->GetComponent<Probe>();
  }

  // The ASSERT lines guard the indexing and dereferencing after them. A failed one leaves only
  // this function, and the calling test carries on.
  static void ExpectEveryField(const Probe& p, GameObject& other, Health& armoured) {
    EXPECT_TRUE(p.flag);
    EXPECT_EQ(p.count, 42);
    EXPECT_FLOAT_EQ(p.speed, 2.5f);
    EXPECT_EQ(p.label, "hello");
    EXPECT_EQ(p.range, glm::vec2(0.5f, 1.5f));
    EXPECT_EQ(p.axis, glm::vec3(0, 1, 0));
    EXPECT_EQ(p.plane, glm::vec4(1, 2, 3, 4));
    EXPECT_TRUE(Near(p.turn, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0))));
    // In #FF8000 the green byte 80 is 128, so 128/255, and the alpha left out of the text becomes
    // 1.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(p.tint.ToVec4(), glm::vec4(1, 128 / 255.0f, 0, 1), kEveryFieldEps)));
    ASSERT_EQ(p.curve.Keys().size(), 2u);
    EXPECT_FLOAT_EQ(p.curve.Keys()[1].value, 2);
    EXPECT_FLOAT_EQ(p.curve.Keys()[1].inTangent, 0.5f);
    EXPECT_FLOAT_EQ(p.curve.Keys()[1].outTangent, 0.25f);
    EXPECT_EQ(p.mask, LayerMask((1u << 8) | (1u << 9)));
    EXPECT_EQ(p.mode, Mode::Chase);
    EXPECT_EQ(p.ids, (std::vector<int>{3, 1, 2}));
    ASSERT_EQ(p.path.size(), 2u);
    EXPECT_EQ(p.path[0].at, glm::vec3(1, 0, 0));
    EXPECT_FLOAT_EQ(p.path[0].wait, 0.5f);
    EXPECT_EQ(p.path[0].mode, Mode::Patrol);
    // The second waypoint gives no mode, so it keeps the default and must not inherit Patrol from
    // the first.
    EXPECT_EQ(p.path[1].mode, Mode::Idle);
    EXPECT_EQ(p.path[1].inner.depth, 3);
    EXPECT_EQ(p.path[1].inner.weights, (std::vector<float>{0.25f, 0.75f}));
    EXPECT_EQ(p.slots, (std::array<int, 3>{7, 8, 9}));
    EXPECT_EQ(p.inner.depth, 1);
    EXPECT_EQ(p.target.Get(), &other);
    // The file's target is a ShieldedHealth, so this also covers a base class reference bound to a
    // derived component.
    EXPECT_EQ(p.health.Get(), &armoured);
    ASSERT_NE(p.stats.Get(), nullptr);
    EXPECT_EQ(p.stats.Path(), "assets/stats/heavy.json");
    EXPECT_FLOAT_EQ(p.stats->damage, 4.5f);
    EXPECT_EQ(p.stats->pierce, 0); // absent in the file: the default
    EXPECT_EQ(p.stats->label, "heavy");
    // Only the number of stored calls is checked; none of them is invoked here.
    ASSERT_EQ(p.onHit.PersistentCalls().size(), 2u);
  }

  DataFolder data;
};

} // namespace TestSupport
