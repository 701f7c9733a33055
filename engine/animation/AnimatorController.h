#pragma once
// AnimatorController: a small state graph an Animator follows on one layer. States play clips;
// transitions move between them on parameter conditions (triggers, bools, floats, ints) and/or
// an exit time, with a cross-fade. Loaded from JSON through the ResourceStore and shared
// read-only; the Animator keeps the parameter values and the current state.
//
//   { "layer": 0, "defaultState": "Closed",
//     "parameters": [ { "name": "Open", "type": "Trigger" },
//                     { "name": "Speed", "type": "Float", "default": 0 } ],
//     "states": [ { "name": "Closed", "clip": "animations/Idle.json", "speed": 1 }, ... ],
//     "transitions": [
//       { "from": "Closed", "to": "Opening", "conditions": [ { "parameter": "Open", "mode": "If" } ],
//         "duration": 0.25 },
//       { "from": "Any", "to": "Dead", "conditions": [ { "parameter": "Dead", "mode": "If" } ] },
//       { "from": "Opening", "to": "Open", "exitTime": 1, "duration": 0.1, "fixedDuration": false } ] }
//
// Condition modes: If / IfNot (bools and triggers), Greater / Less (floats and ints), Equals /
// NotEqual (ints). "from": "Any" is an any-state transition (checked first; it never re-enters the
// state it leads to unless "canTransitionToSelf" is true). "exitTime" is a normalised time of the
// source state (1 = its end) that must be reached; "duration" is seconds, or a fraction of the
// source clip's length with "fixedDuration": false. Triggers used by a transition are consumed
// when it fires. A transition needs at least a condition or an exit time.

#include "engine/animation/AnimationClip.h"
#include "engine/core/Result.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class ResourceStore;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultValue = 0; // bools and triggers: 0 or 1; ints: a whole number
};

struct AnimatorCondition {
  int parameter = 0; // index into Parameters()
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0;
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;
  float speed = 1;
};

struct AnimatorTransition {
  static constexpr int kAnyState = -1;
  int from = kAnyState; // state index, or kAnyState
  int to = 0;
  std::vector<AnimatorCondition> conditions;
  float duration = 0.25f;
  bool fixedDuration = true;
  float exitTime = -1; // below 0: no exit time
  bool canTransitionToSelf = false;
  bool HasExitTime() const { return exitTime >= 0; }
};

class AnimatorController {
public:
  const std::string& Name() const { return _name; }
  int Layer() const { return _layer; }
  int DefaultState() const { return _defaultState; }
  const std::vector<AnimatorParameter>& Parameters() const { return _parameters; }
  const std::vector<AnimatorState>& States() const { return _states; }
  const std::vector<AnimatorTransition>& Transitions() const { return _transitions; }

  // -1 when there is none by that name.
  int FindState(std::string_view name) const;
  int FindParameter(std::string_view name) const;

  // Clip paths are loaded through `store`; `label` names the file in messages.
  static Result<AnimatorController> FromJson(const nlohmann::json& root, const std::string& label,
                                             ResourceStore& store);
  static Result<std::shared_ptr<const AnimatorController>> Load(ResourceStore& store, const std::string& relative);

  // Building from code (tests, tools).
  int AddParameter(std::string name, AnimatorParameterType type, float defaultValue = 0);
  int AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed = 1);
  void AddTransition(AnimatorTransition transition) { _transitions.push_back(std::move(transition)); }
  void SetDefaultState(int state) { _defaultState = state; }
  void SetLayer(int layer) { _layer = layer; }

private:
  std::string _name;
  int _layer = 0;
  int _defaultState = 0;
  std::vector<AnimatorParameter> _parameters;
  std::vector<AnimatorState> _states;
  std::vector<AnimatorTransition> _transitions;
};

} // namespace Engine
