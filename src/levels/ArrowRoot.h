#pragma once
// ArrowRoot: the arrow the squad carries, pointing at the nearest closed door while a key is held.
//
// When created: finds the scene's KeyHolder, shows `pointer` whenever its key count changes to
// above 0 and hides it otherwise (UpdatePointer), and hides `pointer` now.
// First frame (Start): `doors` = every active Door of the scene; each door's OnOpen removes it
// (RemoveDoor).
// After all updates (LateUpdate), while `doors` is not empty: on frames whose number is a multiple
// of `updateClosestDoorFrames`, `doors` is ordered by distance from the arrow, nearest first (a
// stable order); then the arrow looks at (x, 0, z) of the first door. With every door open the
// list is empty and the arrow keeps its last direction. Frame-loop thread only.

#include "levels/Door.h"

#include "core/SmartScript.h"

#include "engine/scene/Ref.h"

#include <vector>

class ArrowRoot : public Quarn::Core::SmartScript {
public:
  Engine::Ref<Engine::GameObject> pointer;
  int updateClosestDoorFrames = 5;
  std::vector<Engine::Ref<Door>> doors;

  void UpdatePointer(int value);
  void RemoveDoor(Door& door);

  void VisitFields(Engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void LateUpdate() override;
};
