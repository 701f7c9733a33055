#pragma once
// Components of the behaviours scene (data/scenes/behaviours.json), one object per reusable
// behaviour:
//   BehaviourLabel    keeps its UI text where the main camera sees `_target`'s position +
//                     `_offset` (just below the object from above), so every behaviour carries its name.
//   FactorSweep       drives a FactorObjectSwitcher on its object: factor = time / `_period`, wrapping.
//   BehavioursTally   writes what each behaviour did into the run summary after every frame,
//                     keyed "<object>.<fact>": positions and angles of the movers and hooks, the
//                     calls each event caller made, the children the switchers show, the bodies
//                     released or pushed, whether the lifetimers' objects are still there.
// Frame-loop thread only.

#include "core/SmartScript.h"

#include "engine/scene/EventList.h"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

class BehaviourLabel : public Quarn::Core::SmartScript {
public:
  Engine::Ref<Engine::GameObject> _target;
  glm::vec3 _offset{0, 0, -1.0f};

  void VisitFields(Engine::FieldVisitor& v) override;
  void LateUpdate() override;
};

class FactorSweep : public Quarn::Core::SmartScript {
public:
  float _period = 4.0f;

  void VisitFields(Engine::FieldVisitor& v) override;
  void Update() override;
};

class BehavioursTally : public Quarn::Core::SmartScript {
public:
  // Objects whose lifetimers are watched (they are gone when their lifetime is over).
  std::vector<Engine::Ref<Engine::GameObject>> _mortals;

  void VisitFields(Engine::FieldVisitor& v) override;
  void Start() override;
  void LateUpdate() override;

private:
  struct Watched {
    std::string key;
    Engine::Ref<Engine::GameObject> object;
  };
  void Count(Engine::EventList& events, const std::string& key);

  std::vector<Watched> _mortalNames;
  std::vector<Engine::Subscription> _subscriptions;
};

void RegisterBehavioursSandboxTypes();
