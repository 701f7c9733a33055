#pragma once
// AutoplaySight: what the autoplay bot sees of a scene when it thinks: where the squad stands, what
// lies about, who fights it, what ends the level, and the UI buttons a finger could press now.
// A snapshot of plain values taken by AutoplayLook(); nothing in it points into the scene, so the policy
// that reads it cannot change the game. AutoplayLook() costs in proportion to what it finds (the scene's
// class lists), not to the size of the scene. Frame-loop thread only.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <optional>
#include <vector>

namespace Engine {
class Scene;
}

// A button a finger could press now: on screen, on top (the UI's ray at its centre hits it) and
// interactive.
struct AutoplayButton {
  enum class Kind {
    Claim,    // the win window's claim
    Retry,    // the lose window's retry
    Leave,    // the unlock panel's leave
    Offer,    // one offer of the level-up panel
    Boost,    // a boost of the start menu that the money covers
    Continue, // the start menu's continue
  };
  Kind kind = Kind::Continue;
  glm::vec2 center{0.0f}; // screen pixels, origin bottom left
  int price = 0;          // an offer's price in crates (0: no price, the crates offer)
};

struct AutoplayEnemy {
  glm::vec3 position{0.0f};
  bool bomb = false;
  bool boss = false;
  bool marked = false; // one of the group a kill-all finish waits for
  // Near the squad (kSightDistance) with open ground between them on the navigation mesh (no wall,
  // no closed door): the members can shoot it. Far enemies are never in sight.
  bool inSight = false;
};

struct AutoplayRoom {
  glm::vec3 entrance{0.0f};
  bool entered = false;
  bool finished = false;
  std::vector<glm::vec3> portals; // unbroken spawn points
};

struct AutoplaySight {
  static constexpr float kSightDistance = 10.0f;

  bool running = false;  // the level's last state is the running state
  bool finished = false; // the level was won or lost
  bool hasSquad = false;
  glm::vec3 leader{0.0f}; // the squad's first member
  int members = 0;
  int crates = 0; // on the squad's pile
  int keys = 0;

  std::vector<AutoplayButton> buttons;
  std::vector<AutoplayEnemy> enemies; // alive
  std::vector<glm::vec3> looseCrates;
  std::vector<glm::vec3> coins;
  std::vector<glm::vec3> grownCrops; // ready spots of the fields
  std::vector<glm::vec3> closedDoors;
  std::vector<AutoplayRoom> rooms;
  std::optional<glm::vec3> finishPad;
  std::optional<glm::vec3> helicopter;
  bool killAllFinish = false;
};

// Reads the scene as it is now.
AutoplaySight AutoplayLook(Engine::Scene& scene);
