#pragma once
// Small navigation layouts shared by the navigation tests: a 20 x 20 ground (top at y = 0)
// with optional walls 2 high and 0.4 thick along x = 0.

#include "engine/navigation/NavMeshBuilder.h"

#include <cstdio>
#include <cstdlib>

namespace NavScenes {

inline constexpr int kDoorArea = 1;

inline void AddGround(Engine::NavMeshBuilder& builder, float size = 20.0f) {
  builder.AddGroundBox({{0.0f, -0.1f, 0.0f}, {size / 2, 0.1f, size / 2}});
}

// A wall along x = 0 covering z from `zFrom` to `zTo`.
inline void AddWall(Engine::NavMeshBuilder& builder, float zFrom, float zTo) {
  builder.AddObstacleBox({{0.0f, 1.0f, (zFrom + zTo) / 2}, {0.2f, 1.0f, (zTo - zFrom) / 2}});
}

// A wall from z = -10 to 6: the way from x < 0 to x > 0 runs round its end at z = 6.
inline Engine::NavMeshBuilder WallLayout() {
  Engine::NavMeshBuilder builder;
  AddGround(builder);
  AddWall(builder, -10.0f, 6.0f);
  return builder;
}

// A wall across the whole ground with a doorway 2 wide at z in [-1, 1], marked kDoorArea.
inline Engine::NavMeshBuilder DoorLayout() {
  Engine::NavMeshBuilder builder;
  AddGround(builder);
  AddWall(builder, -10.0f, -1.0f);
  AddWall(builder, 1.0f, 10.0f);
  builder.MarkArea({{0.0f, 0.0f, 0.0f}, {0.6f, 1.0f, 1.2f}}, kDoorArea);
  return builder;
}

inline Engine::NavMesh Build(const Engine::NavMeshBuilder& builder) {
  auto result = builder.Build();
  if (!result.Ok()) {
    // Every later check would be meaningless: stop here with the reason.
    std::fprintf(stderr, "test layout did not build: %s\n", result.Error().c_str());
    std::abort();
  }
  return std::move(result.Value());
}

} // namespace NavScenes
