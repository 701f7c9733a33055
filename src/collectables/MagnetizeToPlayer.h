#pragma once
// MagnetizeToPlayer: pulls its object towards the scene's Player once started.
//
// Start (the first frame) takes the object of CommonGameplayFacade::_player() (asked again on a
// later frame while there is none, or once it is gone). Every Update: `_magnetForce` becomes the
// unit direction towards the player times `_magnetForceFactor`, the object's position moves by it
// (a step per frame, not scaled by the frame's duration), and then the factor is multiplied by
// `magnetForceIncrease`. The factor starts at 0, so nothing moves until StartMagnetize sets it to
// `magnetStartForce`: called by a collider of the player (one on the Player's object or below it)
// entering a trigger of this object's body, or by code. With the defaults the object moves 0.1,
// 0.101, 0.10201 ... units on the frames after the start. A start while the pull runs keeps it
// as it is (a squad of several members enters one after the other). An object standing on the
// player does not move. A dynamic Rigidbody on the object is teleported by each step and keeps
// its velocity. Frame-loop thread only.

#include "core/SmartScript.h"

#include "engine/scene/Ref.h"

#include <glm/vec3.hpp>

namespace Quarn::Gameplay {

class MagnetizeToPlayer : public Core::SmartScript {
public:
  float magnetStartForce = 0.1f;
  float magnetForceIncrease = 1.01f;
  glm::vec3 _magnetForce{0};
  float _magnetForceFactor = 0;

  void StartMagnetize();
  bool IsMagnetized() const { return _magnetForceFactor != 0; }
  Engine::GameObject* PlayerObject() const { return _player.Get(); }

  void Start() override;
  void Update() override;
  void OnTriggerEnter(Engine::Collider& other) override;
  void VisitFields(Engine::FieldVisitor& v) override;

private:
  Engine::GameObject* FindPlayer();

  Engine::Ref<Engine::GameObject> _player;
};

} // namespace Quarn::Gameplay
