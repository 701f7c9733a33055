#pragma once
// Base of everything that lives in a scene: game objects and components.
// Ownership: a Scene owns its GameObjects, a GameObject owns its Components. Everyone else keeps
// a Ref<T> (scene/Ref.h), which reads as absent once the object is really destroyed at the end
// of the frame in which Destroy was called (or after the requested delay).

#include "engine/core/Lifeline.h"

#include <cstdint>

namespace Engine {

class Object : public LifelineHolder {
public:
  Object();
  ~Object() override;

  // Unique for the process; never reused.
  std::uint64_t InstanceId() const { return _instanceId; }
  // True from the moment Destroy was called on it (or an ancestor) until it is gone.
  bool IsDestroyPending() const { return _destroyPending; }

protected:
  friend class Scene;
  bool _destroyPending = false;

private:
  std::uint64_t _instanceId;
};

} // namespace Engine
