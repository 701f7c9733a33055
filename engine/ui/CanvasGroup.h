#pragma once
// CanvasGroup: settings for everything on its object and below.
//   alpha          multiplies the alpha of every graphic below (groups inside groups multiply)
//   interactable   false: pointer handlers below receive no events (the ray still stops there)
//   blocksRaycasts false: the pointer's ray passes through every graphic below, as if absent
// A disabled group has no effect.

#include "engine/scene/Component.h"

namespace Engine {

class CanvasGroup : public Component {
public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;

  void VisitFields(FieldVisitor& v) override;
};

} // namespace Engine
