#pragma once
// AnalyticsPellam: reports each level's progress to the analytics table of the save file
// (Engine::AnalyticsLog, through SaveStores). A state-machine user whose frame steps run after
// ordinary components (execution order 199).
//
// Events, each one row (name, fields as a JSON object):
//   first frame  "progression" {"status":"start","progression":"Level N","score":0}
//   won state    "progression" {"status":"complete",...}, then
//                "design" {"event":"Levels:Duration:N","value":<game seconds the level ran>}
//   lost state   "progression" {"status":"fail",...}, then the same "design" event.
// The duration is the state machine's PlaySeconds: counted from the first RunningState (the start
// menu's continue), held stretches left out.
// Every row also carries "device": the system it was played on (Engine::DeviceInfo::Describe).
// N is the saved passed-level count + 1, taken on the first frame, so the win raising the count
// does not change what is reported. A failed write is logged once (SaveStores::Report) and the
// game goes on. The configuration fields are kept for the build and not read.
// Frame-loop thread only.

#include "core/GameStateMachineUser.h"

#include <string>
#include <string_view>

namespace Quarn {

class AnalyticsPellam : public Core::GameStateMachineUser {
public:
  static constexpr const char* ProgressionEvent = "progression";
  static constexpr const char* DesignEvent = "design";

  int ExecutionOrder() const override { return 199; }
  void VisitFields(Engine::FieldVisitor& v) override;
  void Start() override;
  void OnGameWin() override;
  void OnGameLose() override;
  void OnGameReload() {}

  int LevelNumber() const { return _levelNumber; }

private:
  std::string ProgressionName() const;
  void SendProgression(std::string_view status);
  void SendDuration();

  bool _logging = false;
  std::string _appName;
  std::string _companyName = "Quarn";
  std::string _bundleId = "com.quarn.cropfire";
  int _bundleVersion = 1;
  float _timeSinceStart = 0;
  int _levelNumber = 0;
};

} // namespace Quarn
