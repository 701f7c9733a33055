#pragma once
// FeedbackZero: puts one local value of every target back to rest: LocalRotation to identity,
// LocalPosition to (0, 0, 0), LocalScale to (1, 1, 1). Absent targets are skipped.

#include "feedbacks/FeedbackBase.h"

#include "engine/scene/FieldVisitor.h"

#include <span>
#include <vector>

namespace Quarn {

enum class ZeroType { LocalRotation = 0, LocalPosition = 1, LocalScale = 2 };
std::span<const Engine::EnumEntry> EnumEntries(ZeroType);

class FeedbackZero : public FeedbackBase {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void Play() override;

  std::vector<Engine::Ref<Engine::GameObject>> targets;
  ZeroType _zeroType = ZeroType::LocalRotation;
};

} // namespace Quarn
