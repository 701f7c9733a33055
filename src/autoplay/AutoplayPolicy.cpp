#include "autoplay/AutoplayPolicy.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <limits>
#include <vector>

namespace {

// The bot's own habits (not the game's tuning): metres on the ground, counts.
constexpr float kBombDistance = 5.0f;     // a bomb this close is run away from
constexpr float kCrowdRadius = 3.0f;      // enemies this close count towards a crowd
constexpr int kCrowdCount = 3;            // this many of them make one
constexpr float kShootDistance = 4.5f;    // where the members' guns reach (their overlap is 5.5)
constexpr float kTooClose = 2.5f;         // a target nearer than this is backed away from
constexpr float kPortalDistance = 4.0f;   // portals stand still: close in to shoot
constexpr float kBossDistance = 5.0f;     // the boss is circled at this distance
constexpr int kSmallPile = 12;            // below this many crates the fields are worth a detour
constexpr float kCropDetour = 30.0f;      // how far a field may lie for that detour
constexpr float kPickUpDetour = 12.0f;    // how far a loose crate or coin may lie
constexpr float kArrived = 0.6f;          // a goal this close is reached

float Flat(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

template <typename T, typename Position>
const T* Nearest(const std::vector<T>& items, glm::vec3 from, Position position, float within) {
  const T* best = nullptr;
  float bestDistance = within;
  for (const T& item : items)
    if (const float d = Flat(position(item), from); d < bestDistance) {
      best = &item;
      bestDistance = d;
    }
  return best;
}

const glm::vec3* NearestPoint(const std::vector<glm::vec3>& points, glm::vec3 from,
                              float within = std::numeric_limits<float>::max()) {
  return Nearest(points, from, [](glm::vec3 p) { return p; }, within);
}

const AutoplayEnemy* NearestEnemy(const AutoplaySight& sight, bool (*wanted)(const AutoplayEnemy&)) {
  const AutoplayEnemy* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (const AutoplayEnemy& enemy : sight.enemies)
    if (wanted(enemy))
      if (const float d = Flat(enemy.position, sight.leader); d < bestDistance) {
        best = &enemy;
        bestDistance = d;
      }
  return best;
}

glm::vec2 AwayFrom(glm::vec3 from, glm::vec3 threat) {
  glm::vec2 away(from.x - threat.x, from.z - threat.z);
  return glm::length(away) > 1e-3f ? glm::normalize(away) : glm::vec2(0, -1);
}

AutoplayPlan Press(glm::vec2 point, std::string reason) { return {point, std::nullopt, std::nullopt, std::move(reason)}; }
AutoplayPlan Go(glm::vec3 goal, std::string reason) { return {std::nullopt, goal, std::nullopt, std::move(reason)}; }
AutoplayPlan Run(glm::vec2 away, std::string reason) { return {std::nullopt, std::nullopt, away, std::move(reason)}; }
AutoplayPlan Stand(std::string reason) { return {std::nullopt, std::nullopt, std::nullopt, std::move(reason)}; }

// In reach of a target: closer when out of range, back off when it is on top of the squad, else
// hold still so the members aim at it (`circle`: walk round it instead, for a boss that hits back).
AutoplayPlan Engage(const AutoplaySight& sight, glm::vec3 target, float reach, bool circle, const std::string& what) {
  const float distance = Flat(sight.leader, target);
  if (distance > reach + 1.0f) return Go(target, "close in on " + what);
  if (distance < kTooClose) return Run(AwayFrom(sight.leader, target), "back off from " + what);
  if (circle) {
    const glm::vec2 out = AwayFrom(sight.leader, target);
    // Anticlockwise round the target, leaning out a little to keep the distance.
    return Run(glm::normalize(glm::vec2(-out.y, out.x) + out * 0.25f), "circle " + what);
  }
  return Stand("shoot " + what);
}

const AutoplayButton* FindButton(const AutoplaySight& sight, AutoplayButton::Kind kind) {
  for (const AutoplayButton& button : sight.buttons)
    if (button.kind == kind) return &button;
  return nullptr;
}

// The level-up rule: a new member the pile pays for (the dearest), else a stat, else the crates.
// The panel shows only what the store covers as interactive, and the bot sees only those.
const AutoplayButton* ChooseOffer(const AutoplaySight& sight) {
  const AutoplayButton* best = nullptr;
  for (const AutoplayButton& button : sight.buttons)
    if (button.kind == AutoplayButton::Kind::Offer && (!best || button.price > best->price)) best = &button;
  return best;
}

} // namespace

AutoplayPlan AutoplayDecide(const AutoplaySight& sight, AutoplayMemory& memory) {
  using Kind = AutoplayButton::Kind;

  // 1. Windows first, as a person would: the finish windows, the unlock panel, the level-up offers,
  //    the start menu (one boost when the money covers it, then continue).
  if (const AutoplayButton* claim = FindButton(sight, Kind::Claim)) return Press(claim->center, "claim the reward");
  if (const AutoplayButton* retry = FindButton(sight, Kind::Retry)) return Press(retry->center, "retry the level");
  if (const AutoplayButton* leave = FindButton(sight, Kind::Leave)) return Press(leave->center, "leave the unlock panel");
  if (const AutoplayButton* offer = ChooseOffer(sight))
    return Press(offer->center, offer->price > 0 ? "take a new member" : "take the crates");
  if (const AutoplayButton* boost = FindButton(sight, Kind::Boost); boost && !memory.boostBought) {
    memory.boostBought = true;
    return Press(boost->center, "buy a boost");
  }
  if (const AutoplayButton* next = FindButton(sight, Kind::Continue)) {
    memory.boostBought = false;
    return Press(next->center, "continue");
  }
  if (!sight.running || !sight.hasSquad) return Stand("wait");

  // 2. Stay alive: away from a bomb, out of a crowd.
  if (const AutoplayEnemy* bomb = NearestEnemy(sight, [](const AutoplayEnemy& e) { return e.bomb; });
      bomb && Flat(bomb->position, sight.leader) < kBombDistance)
    return Run(AwayFrom(sight.leader, bomb->position), "run from a bomb");
  {
    glm::vec3 sum(0.0f);
    int close = 0;
    for (const AutoplayEnemy& enemy : sight.enemies)
      if (Flat(enemy.position, sight.leader) < kCrowdRadius) {
        sum += enemy.position;
        ++close;
      }
    if (close >= kCrowdCount) return Run(AwayFrom(sight.leader, sum / float(close)), "get out of a crowd");
  }

  // 3. The fights that end the level: the boss, the marked group of a kill-all finish.
  if (const AutoplayEnemy* boss = NearestEnemy(sight, [](const AutoplayEnemy& e) { return e.boss; }))
    return Engage(sight, boss->position, kBossDistance, true, "the boss");
  if (const AutoplayEnemy* marked = NearestEnemy(sight, [](const AutoplayEnemy& e) { return e.marked; }))
    return Engage(sight, marked->position, kShootDistance, false, "the marked group");

  // 4. Rooms: clear the room the squad is in (portals first), take the key to a door, walk into the
  //    next room.
  for (const AutoplayRoom& room : sight.rooms) {
    if (!room.entered || room.finished) continue;
    if (const glm::vec3* portal = NearestPoint(room.portals, sight.leader))
      return Engage(sight, *portal, kPortalDistance, false, "a portal");
  }
  if (sight.keys > 0)
    if (const glm::vec3* door = NearestPoint(sight.closedDoors, sight.leader)) return Go(*door, "take the key to a door");

  // 5. Chasers in reach: turn into them so the members aim.
  if (const AutoplayEnemy* near = NearestEnemy(sight, [](const AutoplayEnemy& e) { return e.inSight; });
      near && Flat(near->position, sight.leader) < kShootDistance + 1.0f)
    return Engage(sight, near->position, kShootDistance, false, "a chaser");

  // 6. Build the pile: grown crops while the pile is small, crates and coins lying near.
  if (sight.crates < kSmallPile)
    if (const glm::vec3* crop = NearestPoint(sight.grownCrops, sight.leader, kCropDetour)) return Go(*crop, "cut crops");
  if (const glm::vec3* crate = NearestPoint(sight.looseCrates, sight.leader, kPickUpDetour))
    return Go(*crate, "pick up a crate");
  if (const glm::vec3* coin = NearestPoint(sight.coins, sight.leader, kPickUpDetour)) return Go(*coin, "pick up a coin");

  // 7. Rooms not entered yet, then the level's way out: the finish pad, the helicopter.
  {
    const glm::vec3* entrance = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const AutoplayRoom& room : sight.rooms)
      if (!room.entered && !room.finished)
        if (const float d = Flat(room.entrance, sight.leader); d < best) {
          best = d;
          entrance = &room.entrance;
        }
    if (entrance) return Go(*entrance, "enter the next room");
  }
  if (sight.finishPad && Flat(*sight.finishPad, sight.leader) > kArrived) return Go(*sight.finishPad, "go to the finish pad");
  if (sight.helicopter && !sight.finishPad) return Go(*sight.helicopter, "go to the helicopter");

  // 8. Whatever is left alive.
  if (const AutoplayEnemy* any = NearestEnemy(sight, [](const AutoplayEnemy&) { return true; }))
    return Engage(sight, any->position, kShootDistance, false, "the enemies left");
  return Stand("nothing to do");
}
