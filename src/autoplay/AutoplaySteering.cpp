#include "autoplay/AutoplaySteering.h"

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/scene/Scene.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace {

constexpr float kWalkDone = 0.6f;     // metres: a goal this close needs no more walking
constexpr float kCornerReached = 0.5f; // a path corner this close is passed
constexpr float kRunLook = 3.0f;      // metres of open ground a run-away direction needs
constexpr float kTurnStep = 0.5236f;  // 30 degrees

glm::vec2 Unit(glm::vec2 v) { return glm::length(v) > 1e-4f ? glm::normalize(v) : glm::vec2(0.0f); }

glm::vec2 Rotate(glm::vec2 v, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

const Engine::NavMesh* MeshOf(const Engine::Scene& scene) {
  const Engine::NavMeshSurface* surface = scene.FindFirst<Engine::NavMeshSurface>();
  return surface ? surface->Mesh() : nullptr;
}

glm::vec2 TowardGoal(const Engine::NavMesh* mesh, glm::vec3 leader, glm::vec3 goal) {
  const glm::vec2 straight(goal.x - leader.x, goal.z - leader.z);
  if (glm::length(straight) < kWalkDone) return glm::vec2(0.0f);
  if (mesh) {
    const Engine::NavPath path = mesh->FindPath(leader, goal);
    if (path.status != Engine::NavPathStatus::Invalid)
      for (const glm::vec3& corner : path.corners) {
        const glm::vec2 toCorner(corner.x - leader.x, corner.z - leader.z);
        if (glm::length(toCorner) > kCornerReached) return Unit(toCorner);
      }
  }
  return Unit(straight);
}

// The free direction nearest the wanted one: 0, +30, -30, +60, ... degrees, up to turning back.
glm::vec2 RunAway(const Engine::NavMesh* mesh, glm::vec3 leader, glm::vec2 wanted) {
  wanted = Unit(wanted);
  if (!mesh) return wanted;
  glm::vec2 best = wanted;
  float bestOpen = -1.0f;
  for (int step = 0; step <= 6; ++step) {
    for (const int side : {1, -1}) {
      if (step == 0 && side < 0) continue;
      const glm::vec2 dir = Rotate(wanted, kTurnStep * float(step * side));
      const glm::vec3 end = leader + glm::vec3(dir.x, 0.0f, dir.y) * kRunLook;
      const Engine::NavRaycastHit hit = mesh->Raycast(leader, end);
      const float open = hit.hit ? hit.distance : kRunLook;
      if (open >= kRunLook - 0.01f) return dir;
      if (open > bestOpen) {
        bestOpen = open;
        best = dir;
      }
    }
  }
  return best;
}

// Three decimals, as a recorded line writes them, so a replay sets exactly these axes.
glm::vec2 Rounded(glm::vec2 axes) { return glm::round(axes * 1000.0f) / 1000.0f; }

} // namespace

glm::vec2 AutoplaySteer(const Engine::Scene& scene, glm::vec3 leader, const AutoplayPlan& plan) {
  if (plan.goal) return Rounded(TowardGoal(MeshOf(scene), leader, *plan.goal));
  if (plan.away) return Rounded(RunAway(MeshOf(scene), leader, *plan.away));
  return glm::vec2(0.0f);
}
