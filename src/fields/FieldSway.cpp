/*
 * Rocks the grown crops of a nearby field in a travelling wave. Start finds the Field on the same
 * object; each LateUpdate reads that field's spots and overwrites the local rotation of their
 * ready crops. The angle is worked out afresh from the time and the spot's place, so no sway state
 * is carried between frames, and crops that drop out of range simply keep their last lean.
 */
#include "fields/FieldSway.h"

#include "fields/Field.h"

#include "squad/FormationComponent.h"
#include "squad/SquadComponent.h"

#include "core/CommonGameplayFacade.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <numbers>

void FieldSway::VisitFields(Engine::FieldVisitor& v) {
  v.Field("_angle", _angle);
  v.Field("_period", _period);
  if (!(_period > 0)) v.Reject("_period", "a period above 0 seconds");
  v.Field("_wave", _wave);
  v.Field("_distance", _distance);
}

void FieldSway::Start() { _field = Engine::Ref<Field>(GetComponent<Field>()); }

void FieldSway::LateUpdate() {
  const Field* field = _field.Get();
  const SquadComponent* squad = Quarn::Core::CommonGameplayFacade::_squad();
  const FormationComponent* formation = squad ? squad->_formation.Get() : nullptr;
  if (!field || !formation || !(_period > 0)) return;
  const glm::vec3 offset = formation->GetTransform().Position() - GetTransform().Position();
  if (glm::dot(offset, offset) > _distance * _distance) return;
  const float omega = 2.0f * std::numbers::pi_v<float> / _period;
  // Whole periods are removed in double before narrowing, because a float loses fine steps as the
  // time grows and the sway would start to jerk. With a period of 2.5, 6.0 s becomes 1.0 s, the
  // same point of the wave.
  const auto now = static_cast<float>(std::fmod(Engine::Time::Now(), static_cast<double>(_period)));
  const float lean = glm::radians(_angle);
  for (const Engine::Ref<SpawnSpot>& ref : field->spawnSpots) {
    const SpawnSpot* spot = ref.Get();
    const Seed* seed = spot && spot->IsReady() ? spot->seed.Get() : nullptr;
    Engine::GameObject* crop = seed ? seed->projectileModel.Get() : nullptr;
    if (!crop) continue;
    const glm::vec3 at = spot->GetTransform().LocalPosition();
    // With a _wave of 0.6, a spot 2 metres further along x or z runs 1.2 radians ahead.
    const float phase = omega * now + _wave * (at.x + at.z);
    // Sine and cosine put the two leans a quarter period apart, so the crop circles instead of
    // rocking in a line: at phase 0 a 6 degree _angle gives 0 about x and 3 about z.
    crop->GetTransform().SetLocalRotation(
        glm::quat(glm::vec3(lean * std::sin(phase), 0.0f, 0.5f * lean * std::cos(phase))));
  }
}
