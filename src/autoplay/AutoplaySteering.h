#pragma once
// AutoplaySteering: a plan's walking part (AutoplayPolicy.h) as joystick axes, the values a finger
// dragging the on-screen stick gives: x to the world's +x, y to the world's +z (up the screen).
// A goal is followed along the scene's navigation mesh (a Detour path: the stick points at the
// path's next corner); a run-away direction is turned, in steps, until the mesh lets the squad
// run that way a few metres. Without a mesh both go straight. Frame-loop thread only.

#include "autoplay/AutoplayPolicy.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Engine {
class Scene;
}

// The axes for the plan, each in [-1, 1]; (0, 0) when it stands (or has arrived).
glm::vec2 AutoplaySteer(const Engine::Scene& scene, glm::vec3 leader, const AutoplayPlan& plan);
