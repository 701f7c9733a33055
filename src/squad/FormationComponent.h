#pragma once
// FormationComponent: the places the squad's followers walk to. After RecreateFormation for n
// members it holds n points, child objects of its own object (moving the object moves the ring;
// the squad places it at the leader every moving frame, never turning it):
//   point 0   the leader's slot, at (x, 0, z) of the given point in the world
//   point i   (i = 1..n-1) at local (cos a x radius, 0, sin a x radius), a = (i - 1) x 2 pi / (n - 1):
//             the first on local +x, the rest counter-clockwise seen from above, evenly spaced.
// A rebuild destroys the previous points first (at the end of the frame; they leave the list at
// once). Rebuilt only when the membership changes. Frame-loop thread only.

#include "core/SmartScript.h"

#include "engine/scene/Ref.h"

#include <glm/vec3.hpp>

#include <vector>

class FormationComponent : public Quarn::Core::SmartScript {
public:
  std::vector<Engine::Ref<Engine::GameObject>> FormationPoints;

  void RecreateFormation(const glm::vec3& point, float radius, int additionalPointsCount);
  // The world position of point i, or null when there is none (or it is gone).
  const Engine::Transform* Point(std::size_t index) const;

  void VisitFields(Engine::FieldVisitor& v) override;
};
