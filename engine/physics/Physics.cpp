/*
 * Runs overlap and ray queries in the active scene's PhysicsWorld and hands the answers back as
 * colliders, and hooks physics into the runtime. Queries get their world through ActiveScene,
 * which first copies the global trigger switch into it. The loaded settings and that switch live
 * in function-local statics shared by all scenes; both start empty and are filled by Install or by
 * the first getter that needs them. Shapes land in reused buffers and are turned into colliders
 * before the query returns.
 */
#include "engine/physics/Physics.h"

#include <cassert>
#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine {

namespace {

// Steps the active scene's physics in the runtime's fixed step, after FixedUpdate.
class PhysicsSystem final : public System {
public:
  // A scene in which no PhysicsScene is found is skipped, so stepping creates no physics for
  // scenes that never used it.
  void FixedStep(Scene& scene, float dt) override {
    if (auto* physics = scene.FindService<PhysicsScene>()) physics->Step(dt);
  }
};

// Empty until Apply has run, which is how Settings() knows it still has to load.
std::optional<PhysicsSettings>& Loaded() {
  static std::optional<PhysicsSettings> settings;
  return settings;
}

// A missing file is a success with default settings; a file that exists but cannot be opened or
// parsed is a Failure.
Result<PhysicsSettings> LoadSettings(const std::filesystem::path& dataDir) {
  std::filesystem::path path = dataDir / "settings" / "PhysicsSettings.json";
  if (!std::filesystem::exists(path)) {
    Log::Info("Physics: no " + path.string() + ", every layer collides with every layer");
    return PhysicsSettings();
  }
  return PhysicsSettings::Load(path.string());
}

void Apply(PhysicsSettings settings) {
  for (int i = 0; i < kLayerCount; ++i) {
    // An unnamed layer is skipped, so Layers keeps the name it already had at that index.
    if (!settings.LayerName(i).empty()) Layers::SetName(i, settings.LayerName(i));
  }
  // Moved last, because the loop above still reads the names from `settings`.
  Loaded() = std::move(settings);
}

// Kept apart from the settings so that SetQueriesHitTriggers can override the file's value without
// changing what Settings() reports.
std::optional<bool>& HitTriggers() {
  static std::optional<bool> value;
  return value;
}

// Only the first n entries of `out` are written: with room for 8 and 3 hits, entries 3 to 7 keep
// whatever an earlier query left there.
template <typename Query> int CollidersOf(std::span<Ref<Collider>> out, const Query& query) {
  PhysicsScene& scene = Physics::ActiveScene();
  // The scene lends the same buffer to each overlap query, so the shapes must be read before
  // another one runs.
  std::span<ShapeRef> shapes = scene.Scratch(out.size());
  int n = query(scene.World(), shapes);
  for (int i = 0; i < n; ++i) {
    Collider* collider = PhysicsScene::ColliderOf(shapes[std::size_t(i)]);
    Ref<Collider>& entry = out[std::size_t(i)];
    // A buffer reused cast after cast mostly holds the same colliders: leave those untouched.
    if (!collider) {
      entry.Reset();
    } else if (entry.GetLifeline() != collider->GetLifeline()) {
      entry = Ref<Collider>(collider);
    }
  }
  return n;
}

template <typename Query> int CollidersOf(std::span<Collider*> out, const Query& query) {
  PhysicsScene& scene = Physics::ActiveScene();
  std::span<ShapeRef> shapes = scene.Scratch(out.size());
  int n = query(scene.World(), shapes);
  for (int i = 0; i < n; ++i) out[std::size_t(i)] = PhysicsScene::ColliderOf(shapes[std::size_t(i)]);
  return n;
}

} // namespace

Result<void> Physics::Install(Runtime& runtime) {
  RegisterTypes();
  auto settings = LoadSettings(runtime.Settings().dataDir);
  // Returning before Apply leaves the current settings, layer names and trigger switch as they
  // were.
  if (!settings.Ok()) return Failure{settings.Error()};
  Apply(std::move(settings.Value()));
  // Needs the settings Apply just stored, and replaces a value set by hand before Install.
  HitTriggers() = Loaded()->queriesHitTriggers;
  // Without this check a second Install would step the physics twice per fixed step.
  if (!runtime.FindSystem<PhysicsSystem>()) runtime.AddSystem<PhysicsSystem>();
  return {};
}

void Physics::RegisterTypes() {
  ComponentRegistry::Add<SphereCollider>("SphereCollider");
  ComponentRegistry::Add<BoxCollider>("BoxCollider");
  ComponentRegistry::Add<CapsuleCollider>("CapsuleCollider");
  ComponentRegistry::Add<Rigidbody>("Rigidbody");
}

const PhysicsSettings& Physics::Settings() {
  if (!Loaded()) {
    Runtime* runtime = Runtime::Current();
    // Only code that skipped Install gets here; it cannot fail, so a bad file is said and skipped.
    auto settings = LoadSettings(runtime ? runtime->Settings().dataDir : std::filesystem::path("data"));
    if (!settings.Ok()) Log::Error(settings.Error());
    // Defaults are stored even after a failure, so a bad file is reported once and not read again
    // on each call.
    Apply(settings.Ok() ? std::move(settings.Value()) : PhysicsSettings());
  }
  return *Loaded();
}

PhysicsScene& Physics::ActiveScene() {
  assert(Runtime::Current() && "Physics: no Runtime exists; create one before using physics");
  PhysicsScene& scene = PhysicsScene::Of(Runtime::Current()->ActiveScene());
  // The world holds its own copy of the switch; refreshing it here is what makes
  // SetQueriesHitTriggers reach an existing scene, at its next query.
  scene.World().SetQueriesHitTriggers(QueriesHitTriggers());
  return scene;
}

bool Physics::QueriesHitTriggers() {
  if (!HitTriggers()) {
    HitTriggers() = Settings().queriesHitTriggers;
  }
  return *HitTriggers();
}

void Physics::SetQueriesHitTriggers(bool on) { HitTriggers() = on; }

int Physics::OverlapSphere(const glm::vec3& centre, float radius, std::span<Ref<Collider>> out, LayerMask mask) {
  return CollidersOf(out, [&](PhysicsWorld& world, std::span<ShapeRef> shapes) {
    return world.OverlapSphere(centre, radius, mask, shapes);
  });
}

int Physics::OverlapSphere(const glm::vec3& centre, float radius, std::span<Collider*> out, LayerMask mask) {
  return CollidersOf(out, [&](PhysicsWorld& world, std::span<ShapeRef> shapes) {
    return world.OverlapSphere(centre, radius, mask, shapes);
  });
}

int Physics::OverlapBox(const glm::vec3& centre, const glm::vec3& halfExtents, const glm::quat& rotation,
                        std::span<Ref<Collider>> out, LayerMask mask) {
  return CollidersOf(out, [&](PhysicsWorld& world, std::span<ShapeRef> shapes) {
    return world.OverlapBox(centre, halfExtents, rotation, mask, shapes);
  });
}

std::optional<ColliderHit> Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                            LayerMask mask) {
  auto hit = ActiveScene().World().Raycast(origin, direction, maxDistance, mask);
  if (!hit) return std::nullopt;
  return ColliderHit{hit->point, hit->normal, hit->distance, Ref<Collider>(PhysicsScene::ColliderOf(hit->shape))};
}

int Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                        std::span<ColliderHit> out, LayerMask mask) {
  // The world answers with shapes; one scratch list, grown to the largest request, holds them.
  static std::vector<RaycastHit> hits;
  if (hits.size() < out.size()) hits.resize(out.size());
  // The span is cut to out.size() because `hits` may be longer from an earlier call: after a
  // request for 64, a request for 8 must still yield at most 8, or the loop would write past
  // `out`.
  const int n = ActiveScene().World().RaycastAll(origin, direction, maxDistance, mask,
                                                 std::span<RaycastHit>(hits.data(), out.size()));
  for (int i = 0; i < n; ++i) {
    const RaycastHit& hit = hits[std::size_t(i)];
    out[std::size_t(i)] =
        ColliderHit{hit.point, hit.normal, hit.distance, Ref<Collider>(PhysicsScene::ColliderOf(hit.shape))};
  }
  return n;
}

} // namespace Engine
