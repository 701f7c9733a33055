#pragma once
// AutoplayPolicy: what the autoplay bot does next, decided from what it sees (AutoplaySight.h).
// The whole policy is one function, AutoplayDecide, whose body lists the priorities in order; the
// first that applies wins. It returns a plan in the terms a person has: a button to press, or
// where to walk (a place to reach, a direction to run away in, or standing still). Turning that
// into joystick axes along the level's navigation is AutoplaySteering's job. Pure: the same sight
// and memory give the same plan.

#include "autoplay/AutoplaySight.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <optional>
#include <string>

// What the bot carries from one decision to the next.
struct AutoplayMemory {
  bool boostBought = false; // a boost was bought on the start menu now showing
};

struct AutoplayPlan {
  std::optional<glm::vec2> press; // a screen point to tap
  std::optional<glm::vec3> goal;  // a place to walk to, along the navigation
  std::optional<glm::vec2> away;  // a world (x, z) direction to run in, around walls
  // What the plan is for, in a few words ("claim the reward", "go to the finish pad"): logged
  // when it changes.
  std::string reason;
};

AutoplayPlan AutoplayDecide(const AutoplaySight& sight, AutoplayMemory& memory);
