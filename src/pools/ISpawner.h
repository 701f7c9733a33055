#pragma once
// ISpawner: something that creates a scene object on request (a trigger can fire whichever
// spawner sits beside it through this interface).

namespace Engine {
class GameObject;
}

namespace Quarn::Gameplay {

class ISpawner {
public:
  virtual ~ISpawner() = default;
  // The created (or recycled) object; null when nothing could be made.
  virtual Engine::GameObject* Spawn() = 0;
};

} // namespace Quarn::Gameplay
