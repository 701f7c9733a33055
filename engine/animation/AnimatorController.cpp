/*
 * Turns a parsed JSON state graph into an AnimatorController and stops at the first problem it
 * meets. Load reads the document through the store, hands it to FromJson and wraps the finished
 * controller as a shared const object. FromJson works in a fixed order, parameters, then states,
 * then the default state and transitions, because later sections refer to earlier ones by name and
 * are stored as indices into those vectors. The Reader helpers throw DataError with the path of
 * the bad value, and FromJson catches it and returns a Failure, so callers handle a Result and not
 * that exception.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/data/JsonFields.h"
#include "engine/data/ResourceStore.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>

namespace Engine {

using json = nlohmann::json;

namespace {

// Field checks that throw on a mismatch, so the parsing code can use what they return without
// testing it again. Paths are built with slashes and list positions, such as /states/2/clip.
struct Reader {
  // Callers depend on this never returning: the layer check, for one, dereferences an optional
  // right after a failed test would have ended here.
  [[noreturn]] static void Fail(const std::string& path, const std::string& expected, const json& found) {
    throw DataError(path, "expected " + expected + ", found " + DescribeJson(found));
  }
  // A misspelt optional key would otherwise be skipped and leave its default in force without a
  // word. Callers check that the node is an object first, since items() on an array yields
  // positions as keys.
  static void OnlyKeys(const json& node, const std::string& path, std::initializer_list<const char*> allowed) {
    for (const auto& [key, value] : node.items()) {
      bool known = false;
      for (const char* name : allowed) known = known || key == name;
      if (!known) throw DataError(path + "/" + key, "unknown field");
    }
  }
  // The result refers into the caller's document and lives only as long as that does. A key that
  // holds null counts as found, and the type check that follows deals with it.
  static const json& Required(const json& node, const char* key, const std::string& path, const std::string& expected) {
    auto found = node.find(key);
    if (found == node.end()) throw DataError(path + "/" + key, "expected " + expected + ", found nothing");
    return *found;
  }
  static std::string Text(const json& node, const std::string& path, const std::string& expected) {
    // The type is tested first because get<std::string>() on another type throws the JSON
    // library's own exception, which FromJson does not catch. An empty string is refused just like
    // a wrong type.
    if (!node.is_string() || node.get<std::string>().empty()) Fail(path, expected, node);
    return node.get<std::string>();
  }
  static float Number(const json& node, const std::string& path) { return ReadFloat(node, path); }
  static bool Flag(const json& node, const std::string& path) {
    if (!node.is_boolean()) Fail(path, "true or false", node);
    return node.get<bool>();
  }
  static const json& List(const json& node, const std::string& path, const std::string& expected) {
    if (!node.is_array()) Fail(path, expected, node);
    return node;
  }
};

struct NamedMode {
  const char* name;
  AnimatorConditionMode mode;
};
// Spellings are matched exactly, including case. A new mode needs a row here before a file can
// name it, and ModeFits decides which parameter types may use it.
constexpr NamedMode kModes[] = {
    {"If", AnimatorConditionMode::If},           {"IfNot", AnimatorConditionMode::IfNot},
    {"Greater", AnimatorConditionMode::Greater}, {"Less", AnimatorConditionMode::Less},
    {"Equals", AnimatorConditionMode::Equals},   {"NotEqual", AnimatorConditionMode::NotEqual}};

// Floats take only the ordering modes, so Equals on a Float is refused. The Int case is written as
// an exclusion, so a mode added to the enum would be accepted for ints unless it is ruled out
// here.
bool ModeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
  using M = AnimatorConditionMode;
  using T = AnimatorParameterType;
  switch (type) {
  case T::Trigger:
  case T::Bool:
    return mode == M::If || mode == M::IfNot;
  case T::Float:
    return mode == M::Greater || mode == M::Less;
  case T::Int:
    return mode != M::If && mode != M::IfNot;
  }
  return false;
}

const char* ModesFor(AnimatorParameterType type) {
  switch (type) {
  case AnimatorParameterType::Trigger:
    return "If (a trigger)";
  case AnimatorParameterType::Bool:
    return "If or IfNot (a bool)";
  case AnimatorParameterType::Float:
    return "Greater or Less (a float)";
  case AnimatorParameterType::Int:
    return "Greater, Less, Equals or NotEqual (an int)";
  }
  return "";
}

} // namespace

// The first match wins and case counts. FromJson uses the -1 result both ways: as proof that a new
// name is free, and as the sign that a reference names no state.
int AnimatorController::FindState(std::string_view name) const {
  for (std::size_t i = 0; i < _states.size(); ++i)
    if (_states[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
  for (std::size_t i = 0; i < _parameters.size(); ++i)
    if (_parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

// The returned index is what AnimatorCondition::parameter stores. Entries are only ever appended,
// so indices handed out earlier keep their meaning.
int AnimatorController::AddParameter(std::string name, AnimatorParameterType type, float defaultValue) {
  _parameters.push_back({std::move(name), type, defaultValue});
  return static_cast<int>(_parameters.size()) - 1;
}

int AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed) {
  _states.push_back({std::move(name), std::move(clip), speed});
  return static_cast<int>(_states.size()) - 1;
}

// Fills a local controller that is returned only once everything has passed, so a failure never
// yields a half-filled one. Only "states" is required; other sections left out keep the member
// defaults. Clips are loaded along the way, so a bad transition is reported after the clips have
// already been read.
Result<AnimatorController> AnimatorController::FromJson(const json& root, const std::string& label,
                                                        ResourceStore& store) {
  using R = Reader;
  AnimatorController controller;
  try {
    if (!root.is_object()) R::Fail("", "an object", root);
    R::OnlyKeys(root, "", {"name", "layer", "defaultState", "parameters", "states", "transitions"});
    if (auto it = root.find("name"); it != root.end()) controller._name = R::Text(*it, "/name", "a controller name");
    if (auto it = root.find("layer"); it != root.end()) {
      // A value written as 2.0 is refused although it is whole, because the JSON library stores it
      // as a floating-point number. Of the integers, -1 and 8 fail while 0 and 7 pass.
      const auto layer = it->is_number_integer() ? WholeNumber(*it) : std::nullopt;
      if (!layer || *layer < 0 || *layer >= 8) R::Fail("/layer", "a layer from 0 to 7", *it);
      controller._layer = *layer;
    }
    if (auto it = root.find("parameters"); it != root.end()) {
      R::List(*it, "/parameters", "a list of parameters");
      for (std::size_t i = 0; i < it->size(); ++i) {
        const json& node = (*it)[i];
        const std::string path = "/parameters/" + std::to_string(i);
        if (!node.is_object()) R::Fail(path, "a parameter {\"name\": ..., \"type\": ...}", node);
        R::OnlyKeys(node, path, {"name", "type", "default"});
        AnimatorParameter parameter;
        parameter.name =
            R::Text(R::Required(node, "name", path, "a parameter name"), path + "/name", "a parameter name");
        // Checked before the parameter is added, so it cannot match itself. Unique names are what
        // make the lookup from a condition to an index unambiguous.
        if (controller.FindParameter(parameter.name) >= 0)
          R::Fail(path + "/name", "a name not used by another parameter", node["name"]);
        const json& type = R::Required(node, "type", path, "Float, Int, Bool or Trigger");
        // A type that is not a string matches none of the names below and ends in the same Fail as
        // an unknown word, which still describes the original value.
        const std::string typeName = type.is_string() ? type.get<std::string>() : "";
        if (typeName == "Float")
          parameter.type = AnimatorParameterType::Float;
        else if (typeName == "Int")
          parameter.type = AnimatorParameterType::Int;
        else if (typeName == "Bool")
          parameter.type = AnimatorParameterType::Bool;
        else if (typeName == "Trigger")
          parameter.type = AnimatorParameterType::Trigger;
        else
          R::Fail(path + "/type", "Float, Int, Bool or Trigger", type);
        // The type has to be known by now, since it decides which JSON form is valid: a Bool takes
        // true but not 1, an Int takes 1 but not true. Without this key the default stays 0.
        if (auto value = node.find("default"); value != node.end()) {
          const std::string valuePath = path + "/default";
          switch (parameter.type) {
          case AnimatorParameterType::Float:
            parameter.defaultValue = R::Number(*value, valuePath);
            break;
          case AnimatorParameterType::Int: {
            // Two checks give two messages: 2.5 is not an integer at all, while 5000000000 is one
            // but does not fit.
            if (!value->is_number_integer()) R::Fail(valuePath, "a whole number", *value);
            const auto whole = WholeNumber(*value);
            if (!whole) R::Fail(valuePath, "a whole number that fits 32 bits", *value);
            // All parameter types share one float field, which holds every whole number exactly up
            // to 16777216 in size.
            parameter.defaultValue = static_cast<float>(*whole);
            break;
          }
          case AnimatorParameterType::Bool:
          case AnimatorParameterType::Trigger:
            parameter.defaultValue = R::Flag(*value, valuePath) ? 1.0f : 0.0f;
            break;
          }
        }
        controller._parameters.push_back(std::move(parameter));
      }
    }
    const json& states = R::List(R::Required(root, "states", "", "a list of states"), "/states", "a list of states");
    // When the file names no default state, _defaultState stays 0, and this check makes sure that
    // index exists.
    if (states.empty()) R::Fail("/states", "at least one state", states);
    for (std::size_t i = 0; i < states.size(); ++i) {
      const json& node = states[i];
      const std::string path = "/states/" + std::to_string(i);
      if (!node.is_object()) R::Fail(path, "a state {\"name\": ..., \"clip\": ...}", node);
      R::OnlyKeys(node, path, {"name", "clip", "speed"});
      AnimatorState state;
      state.name = R::Text(R::Required(node, "name", path, "a state name"), path + "/name", "a state name");
      // The word is reserved because a transition's "from" is compared with it before any state is
      // looked up, so a state of that name could not be chosen as a source.
      if (state.name == "Any")
        R::Fail(path + "/name", "a state name other than \"Any\" (it names any-state transitions)", node["name"]);
      if (controller.FindState(state.name) >= 0)
        R::Fail(path + "/name", "a name not used by another state", node["name"]);
      const std::string clipPath = R::Text(R::Required(node, "clip", path, "a clip path"), path + "/clip",
                                           "a clip path (\"animations/Idle.json\")");
      auto clip = store.Load<AnimationClip>(clipPath);
      // Rethrown as a DataError so that the loader's message gains the position of the state that
      // asked for the clip.
      if (!clip.Ok()) throw DataError(path + "/clip", "could not load the clip: " + clip.Error());
      state.clip = clip.Value();
      if (auto speed = node.find("speed"); speed != node.end()) state.speed = R::Number(*speed, path + "/speed");
      controller._states.push_back(std::move(state));
    }
    if (auto it = root.find("defaultState"); it != root.end()) {
      const std::string name = R::Text(*it, "/defaultState", "a state name");
      // Works only after the states are in place. With states Closed and Open in that order,
      // "Open" gives 1.
      controller._defaultState = controller.FindState(name);
      if (controller._defaultState < 0) R::Fail("/defaultState", "the name of one of the states", *it);
    }
    if (auto it = root.find("transitions"); it != root.end()) {
      R::List(*it, "/transitions", "a list of transitions");
      for (std::size_t i = 0; i < it->size(); ++i) {
        const json& node = (*it)[i];
        const std::string path = "/transitions/" + std::to_string(i);
        if (!node.is_object()) R::Fail(path, "a transition {\"from\": ..., \"to\": ...}", node);
        R::OnlyKeys(node, path,
                    {"from", "to", "conditions", "duration", "fixedDuration", "exitTime", "canTransitionToSelf"});
        AnimatorTransition transition;
        const json& from = R::Required(node, "from", path, "a state name or \"Any\"");
        const std::string fromName = R::Text(from, path + "/from", "a state name or \"Any\"");
        // For "Any" the lookup is skipped and from keeps kAnyState, which is -1. FindState also
        // returns -1 for an unknown name, so the check must stay inside this branch to tell the
        // two apart.
        if (fromName != "Any") {
          transition.from = controller.FindState(fromName);
          if (transition.from < 0) R::Fail(path + "/from", "the name of one of the states or \"Any\"", from);
        }
        const json& to = R::Required(node, "to", path, "a state name");
        transition.to = controller.FindState(R::Text(to, path + "/to", "a state name"));
        // "Any" fails here too, since no state can carry that name: a target must be one definite
        // state.
        if (transition.to < 0) R::Fail(path + "/to", "the name of one of the states", to);
        if (auto value = node.find("duration"); value != node.end()) {
          transition.duration = R::Number(*value, path + "/duration");
          if (transition.duration < 0) R::Fail(path + "/duration", "a duration of 0 or more", *value);
        }
        if (auto value = node.find("fixedDuration"); value != node.end())
          transition.fixedDuration = R::Flag(*value, path + "/fixedDuration");
        if (auto value = node.find("exitTime"); value != node.end()) {
          transition.exitTime = R::Number(*value, path + "/exitTime");
          // Values below 0 mark a transition without an exit time, so a file expresses that by
          // leaving the key out. A value of 0 does count as an exit time.
          if (transition.exitTime < 0) R::Fail(path + "/exitTime", "a normalised time of 0 or more", *value);
        }
        if (auto value = node.find("canTransitionToSelf"); value != node.end())
          transition.canTransitionToSelf = R::Flag(*value, path + "/canTransitionToSelf");
        if (auto conditions = node.find("conditions"); conditions != node.end()) {
          R::List(*conditions, path + "/conditions", "a list of conditions");
          for (std::size_t c = 0; c < conditions->size(); ++c) {
            const json& cnode = (*conditions)[c];
            const std::string cpath = path + "/conditions/" + std::to_string(c);
            if (!cnode.is_object()) R::Fail(cpath, "a condition {\"parameter\": ..., \"mode\": ...}", cnode);
            R::OnlyKeys(cnode, cpath, {"parameter", "mode", "threshold"});
            AnimatorCondition condition;
            const json& parameter = R::Required(cnode, "parameter", cpath, "a parameter name");
            condition.parameter =
                controller.FindParameter(R::Text(parameter, cpath + "/parameter", "a parameter name"));
            if (condition.parameter < 0) R::Fail(cpath + "/parameter", "the name of one of the parameters", parameter);
            const AnimatorParameterType type = controller._parameters[condition.parameter].type;
            const json& mode = R::Required(cnode, "mode", cpath, ModesFor(type));
            // Tracked apart from the mode because condition.mode starts out as If; without the
            // flag an unknown word would pass as If on a bool.
            bool known = false;
            for (const NamedMode& named : kModes) {
              if (mode.is_string() && mode.get<std::string>() == named.name) {
                condition.mode = named.mode;
                known = true;
              }
            }
            // A real mode on the wrong type, such as Greater on a Bool, fails with the same
            // message as an unknown word.
            if (!known || !ModeFits(condition.mode, type)) R::Fail(cpath + "/mode", ModesFor(type), mode);
            if (auto threshold = cnode.find("threshold"); threshold != cnode.end())
              condition.threshold = R::Number(*threshold, cpath + "/threshold");
            transition.conditions.push_back(condition);
          }
        }
        // Has to follow both the exit time and the conditions. An empty "conditions" list counts
        // as none, so it needs an exit time beside it.
        if (transition.conditions.empty() && !transition.HasExitTime())
          R::Fail(path, "a transition with conditions or an \"exitTime\"", node);
        controller._transitions.push_back(std::move(transition));
      }
    }
  } catch (const DataError& error) {
    return Failure{error.Describe(label)};
  }
  return controller;
}

Result<std::shared_ptr<const AnimatorController>> AnimatorController::Load(ResourceStore& store,
                                                                           const std::string& relative) {
  auto json = store.ReadJson(relative);
  if (!json.Ok()) return Failure{json.Error()};
  auto controller = FromJson(json.Value(), store.Describe(relative), store);
  if (!controller.Ok()) return Failure{controller.Error()};
  // Done before the move below, because the shared controller is const and can no longer be named.
  // A file called Door.json with no "name" becomes "Door".
  if (controller.Value()._name.empty()) controller.Value()._name = std::filesystem::path(relative).stem().string();
  return std::make_shared<const AnimatorController>(std::move(controller.Value()));
}

} // namespace Engine
