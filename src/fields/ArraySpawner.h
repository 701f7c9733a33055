#pragma once
// ArraySpawner: the layout tool that lays a field's spots out in the editor. At run time only its
// data is kept; a field reads `Count` (x spots per row, z rows; y is the layer count of the
// layout). A count below 1 on x, y or z fails the load ("_count").

#include "engine/scene/AssetRef.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Ref.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <span>
#include <vector>

enum class AutoCountMode : std::int32_t { None = 0, X = 1, XZ = 2 };
std::span<const Engine::EnumEntry> EnumEntries(AutoCountMode);

class ArraySpawner : public Engine::Component {
public:
  const glm::vec3& Count() const { return _count; }
  void SetCount(const glm::vec3& count) { _count = count; }

  void VisitFields(Engine::FieldVisitor& v) override;

  glm::vec3 _count{1, 1, 1};
  glm::vec3 _step{1, 1, 1};
  float _radius = 0;
  float _innerCircleRadius = 0;
  std::vector<Engine::AssetRef<Engine::ObjectTemplate>> _templates;
  bool _shuffle = true;
  bool _circle = false;
  bool _rebuildOnStart = false;
  Engine::Ref<Engine::GameObject> _folder;
  bool _fromMiddle = false;
  AutoCountMode _autoCountMode = AutoCountMode::None;
  bool _showGizmo = true;
  bool _replayOnRebuild = false;
};
