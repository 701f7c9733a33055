/*
 * Resets one chosen part of the local transform on a list of objects, in a single immediate step
 * per Play.
 */
#include "feedbacks/FeedbackZero.h"

namespace Quarn {

std::span<const Engine::EnumEntry> EnumEntries(ZeroType) {
  static constexpr Engine::EnumEntry entries[] = {{0, "LocalRotation"}, {1, "LocalPosition"}, {2, "LocalScale"}};
  return entries;
}

void FeedbackZero::VisitFields(Engine::FieldVisitor& v) {
  FeedbackBase::VisitFields(v);
  v.Field("targets", targets);
  v.Field("_zeroType", _zeroType);
}

void FeedbackZero::Play() {
  for (const auto& target : targets) {
    Engine::GameObject* object = target.Get();
    if (!object) continue;
    Engine::Transform& t = object->GetTransform();
    switch (_zeroType) {
    case ZeroType::LocalRotation:
      // glm::quat takes w first, so (1, 0, 0, 0) is the identity; (0, 0, 0, 1) would be a half
      // turn about z.
      t.SetLocalRotation(glm::quat(1, 0, 0, 0));
      break;
    case ZeroType::LocalPosition:
      t.SetLocalPosition(glm::vec3(0));
      break;
    case ZeroType::LocalScale:
      // 1, not 0: a zero scale would collapse the object.
      t.SetLocalScale(glm::vec3(1));
      break;
    }
  }
}

} // namespace Quarn
