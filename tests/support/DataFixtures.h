#pragma once
// Fixtures for tests of data files: a temporary data folder with a Runtime reading from it, and a
// few registered component classes that between them use every kind of described field.
// Call RegisterDataTestTypes() before loading (registering again is harmless).

#include "engine/data/ResourceStore.h"
#include "engine/data/SceneFile.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/EventList.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Runtime.h"
#include "support/Recorder.h"
#include "support/TempDir.h"

#include <array>
#include <span>
#include <string>
#include <vector>

namespace TestSupport {

// A data folder of its own and the Runtime that reads it. Messages name files as Describe() does.
struct DataFolder {
  DataFolder() { Engine::SceneFile::Install(runtime); }

  TempDir dir{"cropfire-data"};
  Engine::Runtime runtime{Engine::RuntimeSettings{dir.Path()}};

  void Write(const std::string& relative, const std::string& text) const { dir.Write(relative, text); }
  std::string Describe(const std::string& relative) const { return (dir.Path() / relative).string(); }
  Engine::Scene& Active() { return runtime.ActiveScene(); }
};

enum class Mode { Idle, Patrol, Chase };
inline std::span<const Engine::EnumEntry> EnumEntries(Mode) {
  static constexpr Engine::EnumEntry entries[] = {{0, "Idle"}, {1, "Patrol"}, {2, "Chase"}};
  return entries;
}

// A data record loaded as an asset ("assets/stats/*.json").
struct Stats {
  float damage = 1;
  int pierce = 0;
  std::string label = "plain";
  void VisitFields(Engine::FieldVisitor& v) {
    v.Field("damage", damage);
    v.Field("pierce", pierce);
    v.Field("label", label);
  }
};

struct Inner {
  int depth = 0;
  std::vector<float> weights;
  void VisitFields(Engine::FieldVisitor& v) {
    v.Field("depth", depth);
    v.Field("weights", weights);
  }
};

struct Waypoint {
  glm::vec3 at{0.0f};
  float wait = 0;
  Mode mode = Mode::Idle;
  Inner inner;
  void VisitFields(Engine::FieldVisitor& v) {
    v.Field("at", at);
    v.Field("wait", wait);
    v.Field("mode", mode);
    v.Field("inner", inner);
  }
};

class Health : public Engine::Component {
public:
  void VisitFields(Engine::FieldVisitor& v) override { v.Field("_points", points); }
  void Hurt(int amount) { points -= amount; }
  void Heal() { points += 1; }
  int points = 10;
};

// A Health with a shield: lookups for Health find it too.
class ShieldedHealth : public Health {
public:
  void VisitFields(Engine::FieldVisitor& v) override {
    Health::VisitFields(v);
    v.Field("_shield", shield);
  }
  int shield = 5;
};

// Every kind of field.
class Probe : public Engine::Component {
public:
  void VisitFields(Engine::FieldVisitor& v) override {
    v.Field("_flag", flag);
    v.Field("_count", count);
    v.Field("_speed", speed);
    v.Field("_label", label);
    v.Field("_range", range);
    v.Field("_axis", axis);
    v.Field("_plane", plane);
    v.Field("_turn", turn);
    v.Field("_tint", tint);
    v.Field("_curve", curve);
    v.Field("_mask", mask);
    v.Field("_mode", mode);
    v.Field("_ids", ids);
    v.Field("_path", path);
    v.Field("_slots", slots);
    v.Field("_inner", inner);
    v.Field("_target", target);
    v.Field("_health", health);
    v.Field("_stats", stats);
    v.Field("_onHit", onHit);
  }

  bool flag = false;
  int count = 0;
  float speed = 1;
  std::string label;
  glm::vec2 range{0.0f};
  glm::vec3 axis{0.0f};
  glm::vec4 plane{0.0f};
  glm::quat turn{1, 0, 0, 0};
  Engine::Color tint;
  Engine::Curve curve;
  Engine::LayerMask mask;
  Mode mode = Mode::Idle;
  std::vector<int> ids;
  std::vector<Waypoint> path;
  std::array<int, 3> slots{};
  Inner inner;
  Engine::Ref<Engine::GameObject> target;
  Engine::Ref<Health> health;
  Engine::AssetRef<Stats> stats;
  Engine::EventList onHit;
};

// Records Awake/OnEnable/Start/OnDisable/OnDestroy as "<label>.<call>" into Log().
class LifeProbe : public Engine::Component {
public:
  static CallLog& Log() {
    static CallLog log;
    return log;
  }
  void VisitFields(Engine::FieldVisitor& v) override { v.Field("_label", label); }
  void Awake() override { Log().Add(label + ".Awake"); }
  void OnEnable() override { Log().Add(label + ".OnEnable"); }
  void Start() override { Log().Add(label + ".Start"); }
  void OnDisable() override { Log().Add(label + ".OnDisable"); }
  void OnDestroy() override { Log().Add(label + ".OnDestroy"); }
  std::string label = "?";
};

// References to another object and to a component, for template and copy tests.
class Pointer : public Engine::Component {
public:
  void VisitFields(Engine::FieldVisitor& v) override {
    v.Field("_target", target);
    v.Field("_health", health);
    v.Field("_onFire", onFire);
  }
  Engine::Ref<Engine::GameObject> target;
  Engine::Ref<Health> health;
  Engine::EventList onFire;
};

inline void RegisterDataTestTypes() {
  Engine::ComponentRegistry::Add<Health>("Health");
  Engine::ComponentRegistry::Add<ShieldedHealth>("ShieldedHealth");
  Engine::ComponentRegistry::Add<Probe>("Probe");
  Engine::ComponentRegistry::Add<LifeProbe>("LifeProbe");
  Engine::ComponentRegistry::Add<Pointer>("Pointer");
  Engine::Actions::Method<Health, int>("Health.Hurt", &Health::Hurt);
  Engine::Actions::Method<Health>("Health.Heal", &Health::Heal);
  Engine::Actions::RegisterEngineActions();
}

} // namespace TestSupport
