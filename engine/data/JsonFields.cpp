/*
 * Reads and writes records as JSON. The same kind of body, a function taking a FieldVisitor, is
 * run by JsonReader to fill fields and by JsonWriter to store them. Both keep a stack whose top is
 * the JSON value that named fields belong to, and Record and List push and pop it. A missing field
 * leaves its target unchanged, while a wrong or unknown one throws a DataError with its JSON path.
 * Object references and event calls are only noted in a RefTable during reading; RefTable::Resolve
 * binds them and must run after the objects were added.
 */
#include "engine/data/JsonFields.h"

#include "engine/data/ResourceStore.h"
#include "engine/scene/EventList.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>

namespace Engine {

using json = nlohmann::json;

// Gives the "found ..." half of error messages, so an object or a list is summed up instead of
// printed whole.
std::string DescribeJson(const json& value) {
  switch (value.type()) {
  case json::value_t::null:
    return "null";
  case json::value_t::object:
    return "an object";
  case json::value_t::array:
    return "a list of " + std::to_string(value.size());
  case json::value_t::string: {
    std::string text = value.dump();
    // dump() adds two quotes, so a text of 40 plain characters stays whole. One of 41 dumps to 43:
    // the opening quote and 39 characters are kept, followed by dots and a new closing quote.
    if (text.size() > 42) text = text.substr(0, 40) + "...\"";
    return text;
  }
  default:
    return value.dump();
  }
}

namespace {

// The JSON pointer of the place where parsing `text` stops. Only called after a failed parse, so
// good files pay nothing for it.
std::string PlaceOfFailure(const std::string& text) {
  // An object or list still open: the index of the element being read, or the key read last.
  struct Level {
    bool list;
    std::size_t index;
    std::string key;
  };
  std::vector<Level> levels;
  // Follows the parser's events through a second parse. For {"a": [1, 2e309]} the object's key is
  // "a" and the list's index is 1 after the first number, so failing on the next one leaves
  // "/a/1".
  json::parser_callback_t track = [&](int, json::parse_event_t event, json& parsed) {
    switch (event) {
    case json::parse_event_t::object_start:
      levels.push_back({false, 0, {}});
      break;
    case json::parse_event_t::array_start:
      levels.push_back({true, 0, {}});
      break;
    case json::parse_event_t::key:
      levels.back().key = parsed.get<std::string>();
      break;
    case json::parse_event_t::object_end:
    case json::parse_event_t::array_end:
      levels.pop_back();
      // A closed container is itself an element of the list around it and counts there like a
      // plain value.
      if (!levels.empty() && levels.back().list) ++levels.back().index;
      break;
    case json::parse_event_t::value:
      if (!levels.empty() && levels.back().list) ++levels.back().index;
      break;
    }
    return true;
  };
  try {
    // The exception is expected here: it ends the events and leaves in levels just the containers
    // that were still open.
    const json ignored = json::parse(text, track);
  } catch (const json::exception&) {
  }
  std::string path;
  for (const Level& level : levels) path += "/" + (level.list ? std::to_string(level.index) : level.key);
  return path;
}

} // namespace

Result<json> ParseJson(const std::string& text, const std::string& file) {
  try {
    return json::parse(text);
  } catch (const json::parse_error& error) {
    // The library's message says where: "parse error at line 3, column 7: ...".
    std::string message = error.what();
    // Drops the library's bracketed prefix. The tag in it spells parse_error with an underscore,
    // so this search finds the message proper.
    if (auto at = message.find("parse error"); at != std::string::npos) message = message.substr(at);
    return Failure{file + ": not valid JSON: " + message};
  } catch (const json::exception& error) {
    // A number past the range of a double: "... number overflow parsing '2e309'".
    std::string message = error.what();
    const auto open = message.find('\'');
    const auto close = message.rfind('\'');
    // The number stands between the first and the last quote; without two quotes the library's
    // message is passed on instead.
    if (open != std::string::npos && close > open) {
      const std::string found = message.substr(open + 1, close - open - 1);
      return Failure{DataError(PlaceOfFailure(text), "expected a number of at most 1.8e308 in size, found " + found)
                         .Describe(file)};
    }
    return Failure{file + ": not valid JSON: " + message};
  }
}

float ReadFloat(const json& value, const std::string& path) {
  if (!value.is_number()) throw DataError(path, "expected a number, found " + DescribeJson(value));
  // The range is checked as a double, because converting a double beyond float's range is
  // undefined. 1e39 is refused, while 0.1 is merely rounded.
  const double wide = value.get<double>();
  if (!std::isfinite(wide) || std::abs(wide) > std::numeric_limits<float>::max())
    throw DataError(path, "expected a number of at most 3.4e38 in size, found " + DescribeJson(value));
  return static_cast<float>(wide);
}

// Takes integers and floats without a fraction: 3 and 3.0 give 3, while 2.5, 2147483648 and values
// that are not numbers give nullopt. The caller words the error, since it knows the path.
std::optional<int> WholeNumber(const json& value) {
  if (value.is_number_unsigned()) {
    // Read as signed, a number past INT64_MAX would wrap round into range.
    if (value.get<std::uint64_t>() > INT32_MAX) return std::nullopt;
    return static_cast<int>(value.get<std::uint64_t>());
  }
  // is_number_integer() is true for unsigned values too, so this test has to come second.
  if (value.is_number_integer()) {
    const auto wide = value.get<long long>();
    if (wide < INT32_MIN || wide > INT32_MAX) return std::nullopt;
    return static_cast<int>(wide);
  }
  if (value.is_number_float()) {
    const double d = value.get<double>();
    // Infinity passes the floor test and is stopped by the range test, which also keeps the cast
    // defined.
    if (std::floor(d) == d && d >= INT32_MIN && d <= INT32_MAX) return static_cast<int>(d);
  }
  return std::nullopt;
}

// ---- RefTable ----

void RefTable::AddObject(const std::string& id, GameObject& object, const std::string& path) {
  // emplace keeps the first object under the id, and the error points at the second.
  if (!_ids.emplace(id, Ref<GameObject>(&object)).second)
    throw DataError(path + "/id", "expected an id not used by another object, found \"" + id + "\" twice");
}

// Null for an id that was not added, and also when the stored Ref gives null; Lookup reports both
// the same way.
GameObject* RefTable::FindObject(const std::string& id) const {
  auto found = _ids.find(id);
  return found == _ids.end() ? nullptr : found->second.Get();
}

GameObject* RefTable::Lookup(const std::string& id, const std::string& path) const {
  GameObject* object = FindObject(id);
  if (!object) throw DataError(path, "expected the id of an object in this file, found \"" + id + "\"");
  return object;
}

// Only notes the reference, because the object it names may come later in the file.
void RefTable::Defer(std::string path, std::string id, RefSlot slot) {
  _refs.push_back({std::move(path), std::move(id), std::move(slot)});
}

// Keeps a pointer, so the event list must stay at the same address until Resolve has run.
void RefTable::DeferEvents(std::string path, EventList& events) { _events.push_back({std::move(path), &events}); }

// Each of the two lists is cleared only after it is fully bound. If an entry throws, the slots
// before it are already assigned.
void RefTable::Resolve() {
  for (PendingRef& pending : _refs) {
    GameObject* object = Lookup(pending.id, pending.path);
    if (!pending.slot.assign(*object))
      throw DataError(pending.path, "expected an object with a " + pending.slot.expected + ", found \"" + pending.id +
                                        "\" without one");
  }
  _refs.clear();
  for (PendingEvents& pending : _events) {
    auto& calls = pending.events->PersistentCalls();
    for (std::size_t i = 0; i < calls.size(); ++i) {
      auto& call = calls[i];
      // Events() empties the list and then adds one call per item, so the index here is also the
      // item's position in the file.
      const std::string path = pending.path + "/" + std::to_string(i);
      GameObject* object = Lookup(call.target, path + "/target");
      auto bound = Actions::Bind(*object, call.action, call.args);
      if (!bound.Ok()) throw DataError(path + "/action", bound.Error());
      call.targetObject = Ref<GameObject>(object);
      call.bound = std::move(bound.Value());
    }
  }
  _events.clear();
}

// ---- JsonReader ----

JsonReader::JsonReader(const json& root, std::string rootPath, ResourceStore* store, RefTable* refs)
    : _store(store), _refs(refs) {
  // The bottom frame stands for the whole document. Only a pointer to root is kept, so root must
  // outlive the reader.
  _stack.push_back(Frame{&root, std::move(rootPath), {}});
}

// Does not return: callers carry on after it as if their check had passed, for instance straight
// to get<bool>().
void JsonReader::Fail(const std::string& path, const std::string& expected, const json& found) {
  throw DataError(path, "expected " + expected + ", found " + DescribeJson(found));
}

void JsonReader::ReadRecord(const std::function<void(FieldVisitor&)>& body,
                            const std::unordered_set<std::string>& reserved) {
  Frame& frame = _stack.back();
  if (!frame.node->is_object()) Fail(frame.path, "an object", *frame.node);
  body(*this);
  // Find marks fields as used while body runs, so leftovers are known only now. The frame is
  // fetched again because frames pushed by body may have moved the earlier ones.
  CheckUnknown(_stack.back(), reserved);
}

void JsonReader::CheckUnknown(const Frame& frame, const std::unordered_set<std::string>& reserved) const {
  if (!frame.node->is_object()) return;
  for (const auto& [key, value] : frame.node->items()) {
    // reserved lists keys that are accepted although body does not read them.
    if (frame.used.count(key) || reserved.count(key)) continue;
    throw DataError(frame.path + "/" + key, "unknown field");
  }
}

// Looks a field up in the top frame. A null name means the frame's own value, which is how a list
// element that is a plain number or text is read. path is set even when nothing is found, as
// Reject needs it.
const json* JsonReader::Find(const char* name, std::string& path) {
  Frame& frame = _stack.back();
  if (!name) {
    path = frame.path;
    return frame.node;
  }
  path = frame.path + "/" + name;
  if (!frame.node->is_object()) return nullptr;
  auto found = frame.node->find(name);
  if (found == frame.node->end()) return nullptr;
  // Without this mark CheckUnknown would refuse the field.
  frame.used.insert(name);
  return &*found;
}

void JsonReader::Value(const char* name, bool& value) {
  std::string path;
  const json* node = Find(name, path);
  if (!node) return;
  if (!node->is_boolean()) Fail(path, "true or false", *node);
  value = node->get<bool>();
}

void JsonReader::Value(const char* name, int& value) {
  std::string path;
  const json* node = Find(name, path);
  if (!node) return;
  if (const auto whole = WholeNumber(*node)) {
    value = *whole;
    return;
  }
  // Chooses the wording: 3000000000 is whole but too large, 2.5 is not whole.
  const bool whole = node->is_number_integer() || (node->is_number_float() && std::isfinite(node->get<double>()) &&
                                                   std::floor(node->get<double>()) == node->get<double>());
  Fail(path, whole ? "a whole number that fits 32 bits" : "a whole number", *node);
}

void JsonReader::Value(const char* name, float& value) {
  std::string path;
  const json* node = Find(name, path);
  if (!node) return;
  value = ReadFloat(*node, path);
}

void JsonReader::Value(const char* name, std::string& value) {
  std::string path;
  const json* node = Find(name, path);
  if (!node) return;
  if (!node->is_string()) Fail(path, "a text", *node);
  value = node->get<std::string>();
}

// Writes N floats in a row starting at out, so x must be directly followed by the other
// components, as it is in glm's vectors.
template <int N> void JsonReader::Vector(const char* name, float* out) {
  std::string path;
  const json* node = Find(name, path);
  if (!node) return;
  const std::string expected = "a list of " + std::to_string(N) + " numbers";
  if (!node->is_array() || node->size() != N) Fail(path, expected, *node);
  for (int i = 0; i < N; ++i) {
    const json& item = (*node)[static_cast<std::size_t>(i)];
    out[i] = ReadFloat(item, path + "/" + std::to_string(i));
  }
}

void JsonReader::Value(const char* name, glm::vec2& value) { Vector<2>(name, &value.x); }
void JsonReader::Value(const char* name, glm::vec3& value) { Vector<3>(name, &value.x); }
void JsonReader::Value(const char* name, glm::vec4& value) { Vector<4>(name, &value.x); }

void JsonReader::Value(const char* name, glm::quat& value) {
  std::string path;
  const json* node = Find(name, path);
  if (!node) return;
  const char* expected = "Euler angles [x, y, z] in degrees or a quaternion [x, y, z, w]";
  if (!node->is_array() || (node->size() != 3 && node->size() != 4)) Fail(path, expected, *node);
  float v[4] = {0, 0, 0, 1};
  for (std::size_t i = 0; i < node->size(); ++i) v[i] = ReadFloat((*node)[i], path + "/" + std::to_string(i));
  // The length decides the form. JsonWriter writes four numbers, so its output comes back through
  // the quaternion branch.
  if (node->size() == 3) {
    value = Transform::EulerToQuat({v[0], v[1], v[2]});
  } else {
    // The file has w last, the constructor takes it first. Normalizing turns [0, 0, 0, 2] into [0,
    // 0, 0, 1].
    value = glm::normalize(glm::quat(v[3], v[0], v[1], v[2]));
  }
}

void JsonReader::Value(const char* name, Color& value) {
  std::string path;
  const json* node = Find(name, path);
  if (!node) return;
  const char* expected = "a colour [r, g, b, a] in 0..1 or \"#RRGGBB\" / \"#RRGGBBAA\"";
  if (node->is_string()) {
    const std::string text = node->get<std::string>();
    // Alpha starts at 255 so that the six-digit form is opaque.
    unsigned r = 0, g = 0, b = 0, a = 255;
    int read = 0;
    // sscanf's %x would also take a sign, spaces or a short run of digits ("#12345G").
    const bool hexDigits = std::all_of(text.begin() + (text.empty() ? 0 : 1), text.end(),
                                       [](unsigned char c) { return std::isxdigit(c) != 0; });
    // The first character was left out of the check, as it is compared with '#' below. An empty
    // text gets through here and fails on its length.
    if (!hexDigits) Fail(path, expected, *node);
    if (text.size() == 7 && text[0] == '#') {
      read = std::sscanf(text.c_str() + 1, "%2x%2x%2x", &r, &g, &b);
      if (read != 3) Fail(path, expected, *node);
    } else if (text.size() == 9 && text[0] == '#') {
      read = std::sscanf(text.c_str() + 1, "%2x%2x%2x%2x", &r, &g, &b, &a);
      if (read != 4) Fail(path, expected, *node);
    } else {
      Fail(path, expected, *node);
    }
    // "#FF8000" was read as 255, 128, 0 and becomes r = 1, g = 0.502, b = 0, with a = 1.
    value = Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
    return;
  }
  if (!node->is_array() || (node->size() != 3 && node->size() != 4)) Fail(path, expected, *node);
  // The last 1 remains as alpha when the list has three numbers.
  float v[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i < node->size(); ++i) v[i] = ReadFloat((*node)[i], path + "/" + std::to_string(i));
  value = Color(v[0], v[1], v[2], v[3]);
}

void JsonReader::Value(const char* name, Curve& value) {
  std::string path;
  const json* node = Find(name, path);
  if (!node) return;
  if (!node->is_array()) Fail(path, "a list of keys [time, value] or [time, value, inTangent, outTangent]", *node);
  std::vector<Keyframe> keys;
  for (std::size_t i = 0; i < node->size(); ++i) {
    const json& key = (*node)[i];
    const std::string keyPath = path + "/" + std::to_string(i);
    if (!key.is_array() || (key.size() != 2 && key.size() != 4))
      Fail(keyPath, "a key [time, value] or [time, value, inTangent, outTangent]", key);
    // A key of two numbers keeps tangents of 0, so the curve runs flat through it.
    float v[4] = {0, 0, 0, 0};
    for (std::size_t j = 0; j < key.size(); ++j) v[j] = ReadFloat(key[j], keyPath + "/" + std::to_string(j));
    keys.push_back({v[0], v[1], v[2], v[3]});
  }
  // The constructor sorts by time, so the file may list keys in any order.
  value = Curve(std::move(keys));
}

void JsonReader::Value(const char* name, LayerMask& value) {
  std::string path;
  const json* node = Find(name, path);
  if (!node) return;
  const char* expected = "a layer mask (a number or a list of layer names)";
  // The parser stores whole numbers from zero up as unsigned, so an integer that is not unsigned
  // is negative. 4294967295 is the largest mask accepted.
  if (node->is_number_integer()) {
    // Every bit pattern of 32 bits is a mask; anything past it or below zero would wrap round.
    if (!node->is_number_unsigned() || node->get<std::uint64_t>() > UINT32_MAX) Fail(path, expected, *node);
    value = LayerMask(static_cast<std::uint32_t>(node->get<std::uint64_t>()));
    return;
  }
  if (!node->is_array()) Fail(path, expected, *node);
  // Built aside, so that an unknown name leaves the caller's mask as it was.
  LayerMask mask;
  for (std::size_t i = 0; i < node->size(); ++i) {
    const json& item = (*node)[i];
    const int index = item.is_string() ? Layers::IndexOf(item.get<std::string>()) : -1;
    if (index < 0) Fail(path + "/" + std::to_string(i), "the name of a layer", item);
    // Index 3 adds the bit 8; a name given twice changes nothing more.
    mask.value |= 1u << index;
  }
  value = mask;
}

void JsonReader::Enum(const char* name, int& value, std::span<const EnumEntry> entries) {
  std::string path;
  const json* node = Find(name, path);
  if (!node) return;
  std::string names;
  for (const EnumEntry& entry : entries) names += (names.empty() ? "" : ", ") + std::string(entry.name);
  if (node->is_string()) {
    const std::string text = node->get<std::string>();
    for (const EnumEntry& entry : entries) {
      // The comparison is exact, upper and lower case included.
      if (text == entry.name) {
        value = entry.value;
        return;
      }
    }
  }
  Fail(path, "one of " + names, *node);
}

void JsonReader::ObjectRef(const char* name, const RefSlot& slot) {
  std::string path;
  const json* node = Find(name, path);
  if (!node) return;
  // Null needs no lookup, so it takes effect at once and is accepted even without a RefTable.
  if (node->is_null()) {
    slot.clear();
    return;
  }
  if (!node->is_string()) Fail(path, "the id of an object (or null)", *node);
  if (!_refs) throw DataError(path, "object references are only allowed in scene and template files");
  _refs->Defer(path, node->get<std::string>(), slot);
}

void JsonReader::Asset(const char* name, const AssetSlot& slot) {
  std::string path;
  const json* node = Find(name, path);
  if (!node) return;
  if (node->is_null()) {
    slot.clear();
    return;
  }
  if (!node->is_string()) Fail(path, "the path of an asset under data/ (or null)", *node);
  *slot.path = node->get<std::string>();
  // An empty text means no asset, just as null does.
  if (slot.path->empty()) {
    slot.clear();
    return;
  }
  // Without a store, or for a kind it cannot load, only the path is kept, which is all
  // JsonWriter::Asset needs to write the field back.
  if (_store && _store->CanLoad(slot.kind)) {
    auto loaded = _store->Load(slot.kind, *slot.path);
    if (!loaded.Ok()) throw DataError(path, "could not load \"" + *slot.path + "\": " + loaded.Error());
    slot.set(std::move(loaded.Value()));
  }
}

void JsonReader::Events(const char* name, EventList& events) {
  std::string path;
  const json* node = Find(name, path);
  if (!node) return;
  if (!node->is_array()) Fail(path, "a list of calls {\"target\", \"action\", \"args\"}", *node);
  auto& calls = events.PersistentCalls();
  // The file's list replaces the calls already present instead of adding to them.
  calls.clear();
  for (std::size_t i = 0; i < node->size(); ++i) {
    const json& item = (*node)[i];
    const std::string itemPath = path + "/" + std::to_string(i);
    if (!item.is_object()) Fail(itemPath, "a call {\"target\", \"action\", \"args\"}", item);
    EventList::Call call;
    // Calls are read without a frame of their own, so CheckUnknown does not see them and unknown
    // keys are caught here.
    for (const auto& [key, v] : item.items())
      if (key != "target" && key != "action" && key != "args") throw DataError(itemPath + "/" + key, "unknown field");
    // contains() has to come first, because operator[] on a const object requires the key to
    // exist. A missing target is reported as "found null".
    if (!item.contains("target") || !item["target"].is_string())
      Fail(itemPath + "/target", "the id of an object", item.value("target", json()));
    if (!item.contains("action") || !item["action"].is_string())
      Fail(itemPath + "/action", "an action name", item.value("action", json()));
    call.target = item["target"].get<std::string>();
    call.action = item["action"].get<std::string>();
    // An unregistered name is refused right away; whether the action can be bound to its target is
    // known only in Resolve.
    if (!Actions::Has(call.action))
      throw DataError(itemPath + "/action", "expected a registered action, found \"" + call.action + "\"");
    if (item.contains("args")) {
      const json& args = item["args"];
      if (!args.is_array()) Fail(itemPath + "/args", "a list of arguments", args);
      for (std::size_t j = 0; j < args.size(); ++j) {
        const json& a = args[j];
        const std::string argPath = itemPath + "/args/" + std::to_string(j);
        // Integers are tested before numbers in general, since is_number() is true for them too: 3
        // becomes an int argument and 3.0 a float.
        if (a.is_boolean()) {
          call.args.emplace_back(a.get<bool>());
        } else if (a.is_number_integer()) {
          const auto whole = WholeNumber(a);
          if (!whole) Fail(argPath, "a whole number that fits 32 bits", a);
          call.args.emplace_back(*whole);
        } else if (a.is_number()) {
          call.args.emplace_back(ReadFloat(a, argPath));
        } else if (a.is_string()) {
          call.args.emplace_back(a.get<std::string>());
        } else {
          Fail(argPath, "a bool, number or text", a);
        }
      }
    }
    calls.push_back(std::move(call));
  }
  if (!_refs) throw DataError(path, "event lists are only allowed in scene and template files");
  _refs->DeferEvents(path, events);
}

void JsonReader::Record(const char* name, const std::function<void(FieldVisitor&)>& body) {
  std::string path;
  const json* node = Find(name, path);
  if (!node) return;
  if (!node->is_object()) Fail(path, "an object", *node);
  // The new frame has its own set of used keys, so reading "name" in the outer record does not
  // excuse an unread "name" in this one.
  _stack.push_back(Frame{node, path, {}});
  body(*this);
  CheckUnknown(_stack.back(), {});
  _stack.pop_back();
}

void JsonReader::List(const char* name, std::size_t size, const std::function<void(std::size_t)>& resize,
                      const std::function<void(std::size_t)>& element) {
  std::string path;
  const json* node = Find(name, path);
  if (!node) return;
  if (!node->is_array()) Fail(path, "a list", *node);
  const std::size_t count = node->size();
  // A fixed-size array (no resize) must be given exactly its size.
  if (!resize && size != count) Fail(path, "a list of " + std::to_string(size), *node);
  // The target needs its count entries before element(i) is asked to fill them.
  if (resize) resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    // As the top frame, the element can be read whole with a null name or by its fields, and
    // errors carry its index, as in "/items/2".
    _stack.push_back(Frame{&(*node)[i], path + "/" + std::to_string(i), {}});
    element(i);
    _stack.pop_back();
  }
}

// Lets code that reads a record refuse a field in its own words. It throws whether or not the
// field is there.
void JsonReader::Reject(const char* name, const std::string& expected) {
  std::string path;
  const json* node = Find(name, path);
  if (!node) throw DataError(path, "expected " + expected + ", found nothing");
  Fail(path, expected, *node);
}

// ---- JsonWriter ----

JsonWriter::JsonWriter(json& root) {
  // Only a null root is replaced; an object keeps its fields, and those written here are added or
  // overwritten. The writer holds a pointer to root, so root must outlive it.
  if (root.is_null()) root = json::object();
  _stack.push_back(&root);
}

json& JsonWriter::Slot(const char* name) {
  json& current = *_stack.back();
  if (!name) return current;
  // On a null value operator[] first makes an object, which is how a placeholder made by List
  // takes named fields.
  return current[name];
}

void JsonWriter::Value(const char* name, bool& value) { Slot(name) = value; }
void JsonWriter::Value(const char* name, int& value) { Slot(name) = value; }
// The number is stored as a double, so 0.1f becomes 0.10000000149011612, which ReadFloat turns
// back into the same float.
void JsonWriter::Value(const char* name, float& value) { Slot(name) = value; }
void JsonWriter::Value(const char* name, std::string& value) { Slot(name) = value; }
void JsonWriter::Value(const char* name, glm::vec2& value) { Slot(name) = json::array({value.x, value.y}); }
void JsonWriter::Value(const char* name, glm::vec3& value) { Slot(name) = json::array({value.x, value.y, value.z}); }
void JsonWriter::Value(const char* name, glm::vec4& value) {
  Slot(name) = json::array({value.x, value.y, value.z, value.w});
}
void JsonWriter::Value(const char* name, glm::quat& value) {
  Slot(name) = json::array({value.x, value.y, value.z, value.w});
}
void JsonWriter::Value(const char* name, Color& value) {
  Slot(name) = json::array({value.r, value.g, value.b, value.a});
}
void JsonWriter::Value(const char* name, Curve& value) {
  json keys = json::array();
  for (const Keyframe& k : value.Keys()) keys.push_back(json::array({k.time, k.value, k.inTangent, k.outTangent}));
  Slot(name) = std::move(keys);
}
void JsonWriter::Value(const char* name, LayerMask& value) { Slot(name) = value.value; }

void JsonWriter::Enum(const char* name, int& value, std::span<const EnumEntry> entries) {
  // The first entry with this value gives the name; if none has it, the number itself is written.
  for (const EnumEntry& entry : entries) {
    if (entry.value == value) {
      Slot(name) = entry.name;
      return;
    }
  }
  Slot(name) = value;
}

void JsonWriter::ObjectRef(const char* name, const RefSlot& slot) {
  GameObject* object = slot.currentObject();
  // Null is what JsonReader::ObjectRef takes as an order to clear the slot.
  if (!object) {
    Slot(name) = nullptr;
  } else {
    Slot(name) = object->Name();
  }
}

void JsonWriter::Asset(const char* name, const AssetSlot& slot) {
  if (slot.path->empty()) {
    Slot(name) = nullptr;
  } else {
    Slot(name) = *slot.path;
  }
}

void JsonWriter::Events(const char* name, EventList& events) {
  json calls = json::array();
  for (auto& call : events.PersistentCalls()) {
    GameObject* target = call.targetObject.Get();
    // A call whose target handle gives null is left out of the file.
    if (!target) continue;
    json args = json::array();
    // Each argument keeps its own type: an int 2 is written as 2 and a float 2 as 2.0, so both are
    // read back as the kind they were.
    for (const ActionArg& arg : call.args) std::visit([&](const auto& v) { args.push_back(v); }, arg);
    calls.push_back({{"target", target->Name()}, {"action", call.action}, {"args", args}});
  }
  Slot(name) = std::move(calls);
}

void JsonWriter::Record(const char* name, const std::function<void(FieldVisitor&)>& body) {
  json& slot = Slot(name);
  // Whatever the field held before is dropped, so no old keys remain beside the new ones.
  slot = json::object();
  _stack.push_back(&slot);
  body(*this);
  _stack.pop_back();
}

void JsonWriter::List(const char* name, std::size_t size, const std::function<void(std::size_t)>&,
                      const std::function<void(std::size_t)>& element) {
  json& slot = Slot(name);
  slot = json::array();
  // All elements exist before the first is visited, so the array does not grow while the stack
  // holds a pointer into it.
  for (std::size_t i = 0; i < size; ++i) slot.push_back(nullptr);
  for (std::size_t i = 0; i < size; ++i) {
    _stack.push_back(&slot[i]);
    element(i);
    _stack.pop_back();
  }
}

} // namespace Engine
