/*
 * Keeps the list of living squad members and drives them through the level. Awake collects the
 * members and hooks their deaths, and Start repeats the searches that found nothing and subscribes
 * to the store and the camera tools. While the game runs, Update eases the speed, then moves the
 * squad, then picks targets and shoots, all over one snapshot of the list. Joining and dying both
 * edit squadMembers first and then rebuild the ring and the camera group from it, because follower
 * i walks to formation point i. Crate count and field state feed back in through desiredSpeed,
 * which Update eases towards.
 */
#include "squad/SquadComponent.h"

#include "ammo/Storage.h"
#include "cameras/CameraTools.h"
#include "cameras/CamerasHasher.h"
#include "core/CommonGameplayFacade.h"
#include "core/GameplaySettings.h"
#include "utilities/EnumerableSugar.h"

#include "engine/core/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"

#include <glm/geometric.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <memory>

namespace Facade = Quarn::Core::CommonGameplayFacade;

namespace {
// A stick vector shorter than this counts as centred, which keeps Move from dividing by a length
// of zero.
constexpr float kDirectionEpsilon = 0.00001f;
constexpr float kStandingSpeed = 0.1f;
constexpr float kArrivedDistance = 0.1f;
constexpr float kCatchUpDistance = 1.0f;
// Both cuts are taken off _speed to get the divisor of the run clip's playback rate. At _speed 5
// and currentSpeed 5, a follower closing up plays at 5 / 3 = 1.67 and a moving squad at 5 / 3.6 =
// 1.39.
constexpr float kStandingRunCut = 2.0f;
constexpr float kMovingRunCut = 1.4f;
constexpr float kCameraWeight = 1.0f;
constexpr float kCameraRadius = 5.0f;
constexpr float kLevelUpEffectLifetime = 2.0f;

Quarn::Core::FacadeSlot<SquadComponent> squadSlot;

// Leaves the animator untouched when the member has no run clip, so whatever it was playing goes
// on.
void PlayRun(SquadMember& member, float playbackSpeed) {
  Engine::Animator* animator = member.clipPlayer.Get();
  if (!animator || !member.runForward) return;
  animator->Play(member.runForward, 0);
  animator->SetStateSpeed(0, playbackSpeed);
}
} // namespace

SquadComponent* Facade::_squad() {
  return squadSlot.GetOr([] { return Quarn::Core::SceneSearch<SquadComponent>(); });
}

void Facade::Set_squad(SquadComponent* squad) { squadSlot.Set(squad); }

void SquadComponent::VisitFields(Engine::FieldVisitor& v) {
  GameStateMachineUser::VisitFields(v);
  v.Field("squadMembers", squadMembers);
  v.Field("_speed", _speed);
  // A _speed of exactly 2 would make the standing divisor in Move zero, and a lower one would make
  // it negative. Written as a negation, the test also refuses NaN.
  if (!(_speed > kStandingRunCut)) v.Reject("_speed", "a speed above 2");
  v.Field("_formationRadius", _formationRadius);
  v.Field("cameraTargetGroup", cameraTargetGroup);
  v.Field("_formation", _formation);
  v.Field("temporaryFireRateIncrease", temporaryFireRateIncrease);
  v.Field("temporaryFirePowerIncrease", temporaryFirePowerIncrease);
}

SquadMember* SquadComponent::FirstSquadMember() const {
  for (const Engine::Ref<SquadMember>& member : squadMembers)
    if (SquadMember* live = member.Get()) return live;
  return nullptr;
}

std::vector<SquadMember*> SquadComponent::Members() const {
  std::vector<SquadMember*> members;
  members.reserve(squadMembers.size());
  for (const Engine::Ref<SquadMember>& member : squadMembers)
    if (SquadMember* live = member.Get()) members.push_back(live);
  return members;
}

// With the default radius, four members stand on a ring of 1.2 and five on one of 1.5.
float SquadComponent::FormationRadiusFor(int members) const {
  return members < kFullRingMembers ? _formationRadius - kSmallSquadRadiusCut : _formationRadius;
}

void SquadComponent::Awake() {
  Facade::Set_squad(this);
  if (!_formation) _formation = Engine::Ref<FormationComponent>(Find<FormationComponent>());
  if (!cameraTargetGroup) cameraTargetGroup = Engine::Ref<Engine::TargetGroup>(Find<Engine::TargetGroup>());

  // Entries loaded from data are dropped here; the list is rebuilt from the children found.
  squadMembers.clear();
  for (SquadMember* member : ChildrenGets<SquadMember>()) {
    if (!member->LookUp()) continue;
    member->Init();
    member->SetIdleAnimation();
    squadMembers.emplace_back(member);
    Join(*member);
  }
  if (squadMembers.empty())
    Engine::Log::Error(ClassName() + " on '" + Name() +
                       "': squadMembers: expected at least one SquadMember among the active children, found none; "
                       "the squad stands still until one joins");

  // No owner: the machine keeps the call, so it checks that the squad still lives.
  if (Quarn::Core::GameStateMachine* machine = Facade::_stateMachine()) {
    Engine::Ref<SquadComponent> self(this);
    machine->On<Quarn::Core::WinState>([self] {
      if (SquadComponent* squad = self.Get()) squad->SqaudIdle();
    });
  }
  RebuildFormation(glm::vec3(0.0f));
  SetMembersToCameraGroup();
  // Both speeds start equal, so the squad does not ease up from zero on its first move.
  currentSpeed = desiredSpeed = _speed;
}

void SquadComponent::Start() {
  // Scene loads wake every object before any can be found: look again now.
  if (!_formationBuilt) {
    // _formationBuilt stays false until RebuildFormation has had a formation to work on, so a ring
    // built in Awake is not built twice.
    if (!_formation) _formation = Engine::Ref<FormationComponent>(Find<FormationComponent>());
    RebuildFormation(glm::vec3(0.0f));
  }
  if (!_cameraGroupFilled) {
    if (!cameraTargetGroup) cameraTargetGroup = Engine::Ref<Engine::TargetGroup>(Find<Engine::TargetGroup>());
    SetMembersToCameraGroup();
  }
  BindStockRule();
}

// The handler holds a Ref rather than the bare pointer: if the member is gone when it runs,
// MemberDie receives null and returns. A member without Health joins without a death hook.
void SquadComponent::Join(SquadMember& member) {
  Quarn::Gameplay::Health* health = member.health.Get();
  if (!health) return;
  Engine::Ref<SquadMember> joined(&member);
  health->Died.Subscribe(*this, [this, joined] { MemberDie(joined.Get()); });
}

void SquadComponent::RebuildFormation(const glm::vec3& point) {
  FormationComponent* formation = _formation.Get();
  if (!formation) return;
  const int count = MemberCount();
  // The leader has its own slot, so the formation is asked for one point fewer than there are
  // members. The floor turns an empty squad's -1 into 0.
  formation->RecreateFormation(point, FormationRadiusFor(count), std::max(0, count - 1));
  _formationBuilt = true;
}

// Null, a member already listed and one whose LookUp fails are ignored. The duplicate check also
// prevents a second Died subscription for the same member.
void SquadComponent::AddMember(SquadMember* member) {
  if (!member) return;
  for (const Engine::Ref<SquadMember>& present : squadMembers)
    if (present.Get() == member) return;
  if (!member->LookUp()) return;
  member->Init();
  // Appending comes before the rebuild so that the count includes the newcomer and its index has a
  // point. If the squad was empty, the newcomer is itself the leader found below.
  squadMembers.emplace_back(member);
  const SquadMember* leader = FirstSquadMember();
  RebuildFormation(leader ? leader->GetTransform().Position() : glm::vec3(0.0f));
  Join(*member);
  SetMembersToCameraGroup();
  PunchScaleSquad();
}

// A repeated call for the same member finds no entry and stops, so it cannot push the lost state
// twice. Erasing moves later members down one index: when the leader dies, the next in line takes
// index 0 and leads from the next Move.
void SquadComponent::MemberDie(SquadMember* member) {
  if (!member) return;
  const auto found = std::find_if(squadMembers.begin(), squadMembers.end(),
                                  [member](const Engine::Ref<SquadMember>& entry) { return entry.Get() == member; });
  if (found == squadMembers.end()) return;
  squadMembers.erase(found);
  if (openSquadMember.Get() == member) openSquadMember.Reset();
  // Counts living entries rather than the list's size, so a leftover entry whose member is gone
  // does not hold back the defeat.
  if (MemberCount() == 0) {
    if (Quarn::Core::GameStateMachine* machine = Facade::_stateMachine())
      machine->Push(std::make_shared<Quarn::Core::LoseState>());
    return;
  }
  // The zero point places point 0 alone, which Move does not read. The followers' points are local
  // to the formation's object, so they stay around wherever that object stands.
  RebuildFormation(glm::vec3(0.0f));
  SetMembersToCameraGroup();
}

// A value of 25 gives a member with a maximum of 80 points 20 points back.
void SquadComponent::HealSquad(float value) {
  for (SquadMember* member : Members())
    if (Quarn::Gameplay::Health* health = member->health.Get()) health->Heal(value / 100.0f * health->MaxPoints());
}

// Boosts add up in percent points: 10 and then 15 leave 25. MemberClass reads the sum when it
// works out the reload time.
void SquadComponent::IncreaseFireRate(float value) {
  temporaryFireRateIncrease += value;
  PunchScaleSquad();
}

void SquadComponent::IncreaseFirePower(float value) {
  temporaryFirePowerIncrease += value;
  PunchScaleSquad();
}

// The value is a fraction on top of the base: 0.5 at _speed 5 asks for 7.5, and 0 returns to 5.
// The next speed and zoom update outside a field overwrites it.
void SquadComponent::SetSpeed(float value) { desiredSpeed = (value + 1.0f) * _speed; }

void SquadComponent::PunchScaleSquad() {
  const std::vector<SquadMember*> members = Members();
  const Quarn::Core::GameplaySettings* settings = Facade::_gameData();
  const float delay = settings ? settings->punchDelay : 0.0f;
  // The wait grows with the index, so the punch runs from the leader backwards: a delay of 0.1
  // gives three members 0, 0.1 and 0.2. The loop tests before it decrements because the index is
  // unsigned and would wrap below zero.
  for (std::size_t i = members.size(); i-- > 0;) members[i]->PunchScaleWithDelay(delay * static_cast<float>(i));
  const SquadMember* leader = members.empty() ? nullptr : members.front();
  if (!leader || !settings || !settings->levelUpVFX) return;
  // Turns the effect's forward axis, +z, to point straight up.
  const glm::quat lookUp = glm::rotation(glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
  if (Engine::GameObject* effect =
          Engine::Instantiate(*settings->levelUpVFX.Get(), leader->GetTransform().Position(), lookUp))
    Engine::Destroy(*effect, kLevelUpEffectLifetime);
}

// Keeps the current choice while its obstacle probe touches nothing, so the pick does not jump
// between members. Otherwise the first unblocked member in list order is taken, or none if all are
// blocked or lack a probe.
void SquadComponent::SetNotBlockedMember() {
  if (const SquadMember* open = openSquadMember.Get())
    if (const Quarn::Utilities::SexyOverlap* probe = open->overLapObstacle.Get(); probe && !probe->HasTouch()) return;
  openSquadMember.Reset();
  for (SquadMember* member : Members()) {
    const Quarn::Utilities::SexyOverlap* probe = member->overLapObstacle.Get();
    if (probe && !probe->HasTouch()) {
      openSquadMember = Engine::Ref<SquadMember>(member);
      return;
    }
  }
}

void SquadComponent::SqaudIdle() {
  for (SquadMember* member : Members()) member->SetIdleAnimation();
}

void SquadComponent::SetMembersToCameraGroup() {
  Engine::TargetGroup* group = cameraTargetGroup.Get();
  if (!group) return;
  // Emptying the group first drops the dead and avoids framing a survivor twice.
  group->Clear();
  for (SquadMember* member : Members()) {
    const Engine::Animator* animator = member->clipPlayer.Get();
    Engine::GameObject& framed = animator ? animator->GetGameObject() : member->GetGameObject();
    group->AddMember(framed, kCameraWeight, kCameraRadius);
  }
  _cameraGroupFilled = true;
}

void SquadComponent::OnGameRun() { TakeJoystick(true); }

// Move reads _joystick without searching for it, so this lookup is what connects the stick when
// the field was left empty. Until then Move sees a centred stick.
void SquadComponent::TakeJoystick(bool on) {
  if (!_joystick.Get()) _joystick = Engine::Ref<Engine::JoystickControl>(Find<Engine::JoystickControl>());
  if (Engine::JoystickControl* joystick = _joystick.Get()) joystick->SetEnabled(on);
}

void SquadComponent::OnGameWin() {
  GameStateMachineUser::OnGameWin();
  for (SquadMember* member : Members()) {
    const Animations* clips = member->animations.Get();
    // A member without dance clips keeps its current animation, and the random pick is never made
    // from an empty list.
    if (!clips || clips->DanceAnimations.empty()) continue;
    member->SetDanceAnimation(Quarn::Utilities::EnumerableSugar::GetRandomElement(clips->DanceAnimations));
  }
}

bool SquadComponent::IsRunning() {
  const Quarn::Core::GameStateMachine* machine = Facade::_stateMachine();
  const Quarn::Core::GameState* last = machine ? machine->Last() : nullptr;
  return last && last->Is<Quarn::Core::RunningState>();
}

void SquadComponent::Update() {
  if (!IsRunning()) return;
  const Quarn::Core::GameplaySettings* settings = Facade::_gameData();
  const float lerp = settings ? settings->playerSpeedChangeLerp : 5.0f;
  // At 0.02 s and a lerp of 5 the speed closes a tenth of the gap, from 5 to 5.5 when 10 is
  // wanted. A 0.3 s frame would give 1.5; the clamp makes it 1, so the speed lands on the target
  // instead of overshooting.
  const float t = std::clamp(Engine::Time::DeltaTime() * lerp, 0.0f, 1.0f);
  currentSpeed += (desiredSpeed - currentSpeed) * t;
  // MemberDie edits squadMembers, not this copy, so a death raised while shooting does not disturb
  // the loops.
  const std::vector<SquadMember*> members = Members();
  Move(members);
  ShootTargets(members);
}

void SquadComponent::Move(const std::vector<SquadMember*>& members) {
  glm::vec3 direction(0.0f);
  if (const Engine::JoystickControl* joystick = _joystick.Get())
    direction = glm::vec3(joystick->Horizontal(), 0.0f, joystick->Vertical());
  const float length = glm::length(direction);
  // Only the direction survives: a stick at (0.3, 0.4) becomes (0.6, 0.8), so a half push runs at
  // full speed.
  direction = length > kDirectionEpsilon ? direction / length : glm::vec3(0.0f);
  const glm::vec3 velocity = direction * currentSpeed;
  FormationComponent* formation = _formation.Get();

  if (glm::length(velocity) < kStandingSpeed) {
    for (std::size_t i = 0; i < members.size(); ++i) {
      SquadMember& member = *members[i];
      Engine::NavMeshAgent* agent = member.navMesh.Get();
      if (i == 0) {
        if (agent) agent->ResetPath();
        member.SetIdleAnimation();
        continue;
      }
      const Engine::Transform* point = formation ? formation->Point(i) : nullptr;
      if (!agent || !point) continue;
      const glm::vec3 slot = point->Position();
      if (glm::distance(agent->GetTransform().Position(), slot) > kArrivedDistance) {
        PlayRun(member, currentSpeed / (_speed - kStandingRunCut));
        // The moving branch switches the agent's own turning off, so it has to be switched on
        // again for a follower walking to its slot.
        agent->SetUpdateRotation(true);
        agent->SetDestination(slot);
      } else {
        member.SetIdleAnimation();
      }
    }
    return;
  }

  const float dt = Engine::Time::DeltaTime();
  for (std::size_t i = 0; i < members.size(); ++i) {
    SquadMember& member = *members[i];
    Engine::NavMeshAgent* agent = member.navMesh.Get();
    PlayRun(member, currentSpeed / (_speed - kMovingRunCut));
    if (agent) agent->SetStopped(false);
    if (i >= 1) {
      const Engine::Transform* point = formation ? formation->Point(i) : nullptr;
      if (agent && point) {
        const glm::vec3 slot = point->Position();
        agent->SetDestination(slot);
        agent->SetUpdateRotation(false);
        const bool behind = glm::distance(member.GetTransform().Position(), slot) > kCatchUpDistance;
        // A follower more than 1 unit from its slot runs 1 unit per second faster than the squad,
        // 6 instead of 5, until it has closed up.
        agent->SetSpeed(behind ? currentSpeed + 1.0f : currentSpeed);
      }
    } else if (agent) {
      // The leader is moved directly, not along a path. Being index 0, it moves first and takes
      // the ring with it, so followers later in this loop head for this frame's slots.
      agent->Move(velocity * dt);
      agent->ResetPath();
      if (formation) formation->GetTransform().SetPosition(member.GetTransform().Position());
    }
    // Without a target the member's aim point lies ahead in the running direction. The target
    // tested here is from the previous frame, as ShootTargets runs after Move.
    if (!member.currentTarget) member.targetVector = member.GetTransform().Position() + velocity;
  }
}

void SquadComponent::ShootTargets(const std::vector<SquadMember*>& members) {
  for (SquadMember* member : members) {
    const Quarn::Utilities::SexyOverlap* range = member->overLapEnemy.Get();
    Quarn::Gameplay::Health* target =
        range ? range->NearestTouchedOfType<Quarn::Gameplay::Health>(member->GetTransform()) : nullptr;
    // Also stores null when nothing is in range, which lets Move point the member along its run
    // again.
    member->currentTarget = Engine::Ref<Quarn::Gameplay::Health>(target);
    if (!target) continue;
    Engine::Transform& aim = target->GetTransform();
    const glm::vec3 at = aim.Position();
    // Taking the member's own height keeps the aim point level with it, whatever the target's
    // height.
    member->targetVector = glm::vec3(at.x, member->GetTransform().Position().y, at.z);
    member->Shoot(aim);
  }
}

void SquadComponent::UpdatePlayerSpeedAndCameraZoom() {
  // A scene without an ammunition store carries nothing.
  const Storage* storage = Facade::_storage();
  UpdatePlayerSpeedAndCameraZoom(storage ? storage->ProjectilesCount() : 0, Storage::MaxProjectiles);
}

void SquadComponent::UpdatePlayerSpeedAndCameraZoom(int projectilesCount, int maxProjectiles) {
  // The casts avoid integer division: 30 crates of 120 give 0.25, not 0. A capacity of zero or
  // less counts as an empty store.
  const float ratio =
      maxProjectiles > 0
          ? std::clamp(static_cast<float>(projectilesCount) / static_cast<float>(maxProjectiles), 0.0f, 1.0f)
          : 0.0f;
  Quarn::Cameras::CameraTools* tools = Quarn::Cameras::SceneCameraTools();
  // Inside a field desiredSpeed keeps its last value while the zoom below still follows the ratio.
  // With no camera tools the squad counts as outside.
  if (!tools || !tools->InField()) desiredSpeed = (1.0f + ratio) * _speed;
  if (!tools) return;
  const Quarn::Core::GameplaySettings* settings = Facade::_gameData();
  const glm::vec2 range = settings ? settings->cameraZoomRange : glm::vec2(0.0f);
  // A straight blend between the two ends: a range of 2 to 6 at ratio 0.25 gives 3.
  tools->SetRelativeZoom(range.x + ratio * (range.y - range.x));
}

void SquadComponent::BindStockRule() {
  // Comparing with the store already bound keeps a repeated call from subscribing twice, which
  // would run the rule twice per event.
  if (Storage* storage = Facade::_storage(); storage && _boundStorage.Get() != storage) {
    _boundStorage = Engine::Ref<Storage>(storage);
    storage->StockRuleMoment.Subscribe(*this, [this] { UpdatePlayerSpeedAndCameraZoom(); });
  }
  if (Quarn::Cameras::CameraTools* tools = Quarn::Cameras::SceneCameraTools();
      tools && _boundCameraTools.Get() != tools) {
    _boundCameraTools = Engine::Ref<Quarn::Cameras::CameraTools>(tools);
    // The event's flag is ignored because the rule asks InField() itself, so leaving a field
    // recomputes the speed from the current crate count.
    tools->InFieldSet.Subscribe(*this, [this](bool) { UpdatePlayerSpeedAndCameraZoom(); });
  }
}
