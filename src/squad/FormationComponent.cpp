/*
 * Builds and hands out the squad's walking slots as child objects, so moving this object carries
 * the ring along. RecreateFormation replaces the whole set, and Point answers null for an index
 * past the end or a destroyed slot, which callers must check.
 */
#include "squad/FormationComponent.h"

#include "engine/data/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <cmath>
#include <numbers>
#include <string>

void FormationComponent::VisitFields(Engine::FieldVisitor& v) {
  SmartScript::VisitFields(v);
  v.Field("FormationPoints", FormationPoints);
}

const Engine::Transform* FormationComponent::Point(std::size_t index) const {
  if (index >= FormationPoints.size()) return nullptr;
  const Engine::GameObject* point = FormationPoints[index].Get();
  return point ? &point->GetTransform() : nullptr;
}

void FormationComponent::RecreateFormation(const glm::vec3& point, float radius, int additionalPointsCount) {
  for (const Engine::Ref<Engine::GameObject>& old : FormationPoints)
    if (Engine::GameObject* object = old.Get()) Engine::Destroy(*object);
  FormationPoints.clear();

  Engine::Scene& scene = GetScene();
  Engine::Transform& own = GetTransform();
  Engine::GameObject& leaderSlot = scene.CreateObject("FormationPoint 0");
  leaderSlot.GetTransform().SetPosition({point.x, 0.0f, point.z});
  // Parented with its world position kept, unlike the ring points below, which are placed in local
  // space.
  leaderSlot.GetTransform().SetParent(&own, true);
  FormationPoints.emplace_back(&leaderSlot);

  for (int i = 0; i < additionalPointsCount; ++i) {
    // With 4 points and radius 2 the angles are 0, 90, 180 and 270 degrees, giving local (2, 0,
    // 0), (0, 0, 2), (-2, 0, 0) and (0, 0, -2). A count of 0 skips the loop, so it never divides
    // by zero.
    const float angle =
        static_cast<float>(i) * std::numbers::pi_v<float> * 2.0f / static_cast<float>(additionalPointsCount);
    Engine::GameObject& ringPoint = scene.CreateObject("FormationPoint " + std::to_string(i + 1), &own);
    ringPoint.GetTransform().SetLocalPosition({std::cos(angle) * radius, 0.0f, std::sin(angle) * radius});
    FormationPoints.emplace_back(&ringPoint);
  }
}
