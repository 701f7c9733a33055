#pragma once
// How a navigation mesh is voxelised and simplified, and the agent it is baked for.
// Lengths in world units (metres), angles in degrees. Y is up.

namespace Engine {

struct NavBuildSettings {
  // Voxel size across (x, z) and up (y). Smaller cells follow the geometry more closely and
  // build more slowly; 0.2 suits rooms with doors about 2 units wide.
  float cellSize = 0.2f;
  float cellHeight = 0.1f;

  // The agent the surface is baked for: walls keep `agentRadius` clear, spans lower than
  // `agentHeight` are not walkable, steps up to `agentMaxClimb` are, and so are slopes up to
  // `agentMaxSlope`.
  float agentRadius = 0.4f;
  float agentHeight = 2.0f;
  float agentMaxClimb = 0.4f;
  float agentMaxSlope = 45.0f;

  // Islands of ground smaller than a square of `regionMinSize` cells a side are dropped;
  // regions smaller than a square of `regionMergeSize` cells are merged into a neighbour.
  int regionMinSize = 8;
  int regionMergeSize = 20;

  // Outline simplification: longest polygon edge along a border and the largest distance the
  // simplified outline may stray from the voxel one.
  float edgeMaxLength = 12.0f;
  float edgeMaxError = 1.3f;

  // Height detail added on top of the polygons, so that heights read back follow slopes:
  // sample spacing in cells (1 or more) and the largest height error in cell heights.
  float detailSampleDistance = 6.0f;
  float detailSampleMaxError = 1.0f;
};

} // namespace Engine
