#pragma once
// The navigation state of one scene: the mesh its agents walk (from the last NavMeshSurface
// baked), the crowd on it, and the agents. Created on first use through
// Scene::Service<NavigationService>() and destroyed with the scene.
//
// Step runs once a frame from the NavigationSystem, after the components' Updates: it drags
// agents whose transforms were moved by other code, advances the crowd by the frame's scaled
// time, and writes positions and headings back to the transforms. Frame-loop thread only.

#include "engine/navigation/NavCrowd.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"

#include <memory>
#include <vector>

namespace Engine {

class NavMeshAgent;
class NavMeshSurface;

class NavigationService : public SceneService {
public:
  static constexpr int kMaxAgents = 512;
  static constexpr float kMaxAgentRadius = 2.0f;

  explicit NavigationService(Scene& scene);
  ~NavigationService() override;

  // The surface whose mesh agents walk, or null.
  NavMeshSurface* Surface() const;
  const NavMesh* Mesh() const;
  NavCrowd* Crowd() const { return _crowd.get(); }
  int AgentCount() const;

  // Called by NavMeshSurface after a bake and when it drops its data: a new crowd is made on
  // the new mesh and every active agent is placed on it again with its path.
  void UseSurface(NavMeshSurface& surface);
  void DropSurface(const NavMeshSurface& surface);

  // Called by NavMeshAgent when it becomes active and inactive.
  void Register(NavMeshAgent& agent);
  void Unregister(NavMeshAgent& agent);

  void Step(float deltaTime);

private:
  void Place(NavMeshAgent& agent);
  void WriteBack(NavMeshAgent& agent, float deltaTime);

  Ref<NavMeshSurface> _surface;
  std::unique_ptr<NavCrowd> _crowd;
  std::vector<Ref<NavMeshAgent>> _agents;
};

} // namespace Engine
