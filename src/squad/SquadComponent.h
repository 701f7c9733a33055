#pragma once
// SquadComponent: the squad the player steers (one per level scene, reached through
// CommonGameplayFacade::_squad()). It owns the list of living members (index 0 leads), moves the
// leader with the on-screen joystick, keeps the others on the formation ring through their
// navigation agents, gives each member the nearest Health its enemy overlap touches and asks it to
// shoot, rebuilds the formation when members join or die, and pushes the lost state when the last
// one dies.
//
// When created (Awake), in this order: stores itself as the facade's squad; takes the scene's
// FormationComponent and the camera rig's TargetGroup (the fields, else the scene's first ones);
// collects the SquadMembers of its active descendants in hierarchy order (a member missing a
// part it needs is left out, see SquadMember.h); for each: Init, Idle on layer 0, MemberDie on its
// Health's Died; subscribes SqaudIdle to the won state; rebuilds the formation (radius
// `_formationRadius` - 0.3 below five members); fills the camera group; currentSpeed =
// desiredSpeed = `_speed`. A scene load wakes every object before any is searchable, so a
// formation or group not found then is found on the first frame, which rebuilds and fills then.
// A squad with no usable member logs "SquadComponent on '<name>': squadMembers: expected at least
// one SquadMember among the active children, found none; the squad stands still until one joins"
// and stands still (no lost state) until AddMember gives it one.
//
// Every frame while the state machine's last state is the running state: currentSpeed eases
// towards desiredSpeed by clamp(frame time x playerSpeedChangeLerp, 0, 1); movement (the stick's
// direction only, at the full currentSpeed; standing below 0.1); shooting (each member's nearest
// touched Health becomes its target). In any other state nothing moves or shoots; members still turn.
// The joystick is the squad's: its JoystickControl (`_joystick`, else the scene's first) is switched
// off when the level is held (the start menu's PauseState, a finish, leaving the scene), so a touch
// on a menu neither grabs nor draws it, and on again when the game runs; the first touch after
// continue grabs it.
//
// Speed and zoom (UpdatePlayerSpeedAndCameraZoom): ratio = crates in the store / its capacity,
// clamped to 0..1; outside a field desiredSpeed = (1 + ratio) x `_speed`; in every case the
// camera tools' SetRelativeZoom(cameraZoomRange.x + ratio x (y - x)). Run on the store's
// StockRuleMoment (ammo/Storage.h) and on each CameraTools::InFieldSet, both subscribed on the
// first frame.
// Frame-loop thread only.

#include "squad/FormationComponent.h"
#include "squad/SquadMember.h"

#include "core/GameStateMachineUser.h"

#include "engine/cameras/TargetGroup.h"
#include "engine/input/JoystickControl.h"
#include "engine/scene/Ref.h"

#include <algorithm>
#include <vector>

namespace Quarn::Cameras {
class CameraTools;
}
class Storage;

class SquadComponent : public Quarn::Core::GameStateMachineUser {
public:
  static constexpr float kSmallSquadRadiusCut = 0.3f;
  static constexpr int kFullRingMembers = 5;

  std::vector<Engine::Ref<SquadMember>> squadMembers;
  float _speed = 5;
  float _formationRadius = 1.5f;
  Engine::Ref<Engine::TargetGroup> cameraTargetGroup;
  Engine::Ref<Engine::JoystickControl> _joystick;
  Engine::Ref<FormationComponent> _formation;
  Engine::Ref<SquadMember> openSquadMember;
  float temporaryFireRateIncrease = 0;
  float temporaryFirePowerIncrease = 0;
  float currentSpeed = 5;
  float desiredSpeed = 5;

  // The leader; null when the squad has no member left.
  SquadMember* FirstSquadMember() const;
  float TemporaryFireRateIncrease() const { return temporaryFireRateIncrease / 100.0f; }
  float TemporaryFirePowerIncrease() const { return temporaryFirePowerIncrease / 100.0f; }
  // Living members, in order (the list without entries whose member is gone).
  std::vector<SquadMember*> Members() const;
  int MemberCount() const {
    return static_cast<int>(
        std::count_if(squadMembers.begin(), squadMembers.end(),
                      [](const Engine::Ref<SquadMember>& member) { return member.Get() != nullptr; }));
  }

  void AddMember(SquadMember* member);
  // Heals each member by `value` percent of its own maximum health.
  void HealSquad(float value);
  void IncreaseFireRate(float value);
  void IncreaseFirePower(float value);
  void SetSpeed(float value);
  void UpdatePlayerSpeedAndCameraZoom();
  // The rule with the store's count given (the no-argument form reads the scene's store).
  void UpdatePlayerSpeedAndCameraZoom(int projectilesCount, int maxProjectiles);
  void PunchScaleSquad();
  void SetNotBlockedMember();
  void SqaudIdle();
  void SetMembersToCameraGroup();
  void MemberDie(SquadMember* member);
  // The ring radius for `members` members.
  float FormationRadiusFor(int members) const;

  void OnGameRun() override;
  void OnGamePause() override { TakeJoystick(false); }
  void OnGameWin() override;
  void OnGameFinish() override { TakeJoystick(false); }
  void OnPostgame() override { TakeJoystick(false); }

  void VisitFields(Engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;

private:
  void Join(SquadMember& member);
  void RebuildFormation(const glm::vec3& point);
  void BindStockRule();
  void Move(const std::vector<SquadMember*>& members);
  void ShootTargets(const std::vector<SquadMember*>& members);
  bool IsRunning();
  // Switches the stick on (it grabs the next touch and is drawn) or off (no touch, not drawn).
  void TakeJoystick(bool on);

  Engine::Ref<Quarn::Cameras::CameraTools> _boundCameraTools;
  Engine::Ref<Storage> _boundStorage;
  bool _formationBuilt = false;
  bool _cameraGroupFilled = false;
};

namespace Quarn::Core::CommonGameplayFacade {
// Stored by the squad when created; otherwise the scene's first squad, or null.
SquadComponent* _squad();
void Set_squad(SquadComponent* squad);
} // namespace Quarn::Core::CommonGameplayFacade
