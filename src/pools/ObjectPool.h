#pragma once
// ObjectPool: a fixed ring of copies of one object template that hands out the oldest copy on
// every request, even one still in use (the caller moves it). Init(template, size) destroys any
// ring it had and builds `size` copies (at least 1) as children of the pool's object, keeping
// their world placement, deactivated, in creation order. Spawn() takes the front copy, activates
// it, zeroes its rigid body's velocity and angular velocity (when it has one), queues it at the
// back and returns it; without a template or a ring it throws std::logic_error
// "Object pool isn't initialized!". A copy destroyed by other code is replaced by a new one when
// its turn comes, so the ring keeps its size. Frame-loop thread only.

#include "pools/ISpawner.h"

#include "core/SmartScript.h"

#include "engine/scene/AssetRef.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Ref.h"

#include <deque>

namespace Quarn::Gameplay {

class ObjectPool : public Core::SmartScript, public ISpawner {
public:
  static constexpr const char* kNotInitialized = "Object pool isn't initialized!";

  void Init(const Engine::AssetRef<Engine::ObjectTemplate>& objectTemplate, int size);
  Engine::GameObject* Spawn() override;

  int Size() const { return _size; }
  std::size_t RingCount() const { return _reservedObjects.size(); }

  void VisitFields(Engine::FieldVisitor& v) override;

private:
  Engine::GameObject* MakeCopy();

  Engine::AssetRef<Engine::ObjectTemplate> _template;
  int _size = 0;
  std::deque<Engine::Ref<Engine::GameObject>> _reservedObjects;
  bool _built = false;
};

} // namespace Quarn::Gameplay
