#pragma once
// The shared liveness record behind weak handles. An object that others may hold on to owns one
// lifeline; handles keep the lifeline (never the object) and read the object as absent once
// `alive` is false. The owner clears it when it is destroyed.

#include <memory>

namespace Engine {

class LifelineHolder;

struct Lifeline {
  bool alive = true;
  LifelineHolder* target = nullptr; // the owning object, valid while alive
};

class LifelineHolder {
public:
  LifelineHolder() : _lifeline(std::make_shared<Lifeline>()) { _lifeline->target = this; }
  virtual ~LifelineHolder() { MarkDead(); }
  LifelineHolder(const LifelineHolder&) = delete;
  LifelineHolder& operator=(const LifelineHolder&) = delete;

  const std::shared_ptr<Lifeline>& GetLifeline() const { return _lifeline; }
  bool IsAlive() const { return _lifeline->alive; }

protected:
  void MarkDead() {
    _lifeline->alive = false;
    _lifeline->target = nullptr;
  }

private:
  std::shared_ptr<Lifeline> _lifeline;
};

} // namespace Engine
