/*
 * Reads the layout settings of a spot grid and checks the grid size; nothing here spawns objects.
 */
#include "fields/ArraySpawner.h"

#include <array>

std::span<const Engine::EnumEntry> EnumEntries(AutoCountMode) {
  static constexpr std::array<Engine::EnumEntry, 3> entries{{{0, "None"}, {1, "X"}, {2, "XZ"}}};
  return entries;
}

void ArraySpawner::VisitFields(Engine::FieldVisitor& v) {
  v.Field("_count", _count);
  // Written as a negated test so that a NaN, which fails each comparison, is rejected too. A count
  // of (4, 1, 0.5) is rejected for its z.
  if (!(_count.x >= 1 && _count.y >= 1 && _count.z >= 1)) v.Reject("_count", "a grid of at least 1 x 1 x 1");
  v.Field("_step", _step);
  v.Field("_radius", _radius);
  v.Field("_innerCircleRadius", _innerCircleRadius);
  v.Field("_templates", _templates);
  v.Field("_shuffle", _shuffle);
  v.Field("_circle", _circle);
  v.Field("_rebuildOnStart", _rebuildOnStart);
  v.Field("_folder", _folder);
  v.Field("_fromMiddle", _fromMiddle);
  v.Field("_autoCountMode", _autoCountMode);
  v.Field("_showGizmo", _showGizmo);
  v.Field("_replayOnRebuild", _replayOnRebuild);
}
