/*
 * Reads layer names, the layer collision matrix, the trigger switch and gravity from JSON, and
 * answers questions about them. Load passes a file's text to Parse, which fills a local object and
 * returns it only when every check has passed, so a caller never receives half-read settings. The
 * matrix is one 32-bit mask per layer, kept symmetric by SetLayersCollide. Problems in the data
 * come back as a Failure naming the source and the place in the JSON.
 */
#include "engine/physics/PhysicsSettings.h"

#include <cassert>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/JsonFields.h"

namespace Engine {

namespace {

// Strings are shown with their value in quotes, everything else by its JSON type, so 5 reads as
// number.
std::string TypeName(const nlohmann::json& value) {
  if (value.is_string()) return "\"" + value.get<std::string>() + "\"";
  return value.type_name();
}

// For example, a _gravity of true gives "<source>: /_gravity: expected three numbers, found
// boolean".
Failure Bad(std::string_view source, const std::string& path, const std::string& expected,
            const nlohmann::json& found) {
  return Failure{std::string(source) + ": " + path + ": expected " + expected + ", found " + TypeName(found)};
}

// Used only inside asserts, which vanish when NDEBUG is defined; in such builds keeping layers
// within 0..31 is up to the caller.
[[maybe_unused]] bool ValidLayer(int layer) { return layer >= 0 && layer < kLayerCount; }

} // namespace

PhysicsSettings::PhysicsSettings() {
  _masks.fill(0xFFFFFFFFu);
  _names[0] = "Default";
}

const std::string& PhysicsSettings::LayerName(int layer) const {
  assert(ValidLayer(layer) && "PhysicsSettings::LayerName: layer must be 0..31");
  return _names[static_cast<std::size_t>(layer)];
}

int PhysicsSettings::LayerIndex(std::string_view name) const {
  // Unnamed layers hold an empty string, so without this an empty name would match the first
  // unnamed layer.
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i) {
    if (_names[static_cast<std::size_t>(i)] == name) return i;
  }
  return -1;
}

void PhysicsSettings::SetLayerName(int layer, std::string name) {
  assert(ValidLayer(layer) && "PhysicsSettings::SetLayerName: layer must be 0..31");
  _names[static_cast<std::size_t>(layer)] = std::move(name);
}

LayerMask PhysicsSettings::MaskOf(std::initializer_list<std::string_view> names) const {
  LayerMask mask;
  for (std::string_view name : names) {
    int layer = LayerIndex(name);
    if (layer < 0) {
      Log::Error("Physics: no layer named \"" + std::string(name) + "\"");
      continue;
    }
    // The unsigned 1u keeps the shift well defined for layer 31. Names on layers 0 and 3 set bits
    // 0 and 3.
    mask.value |= 1u << layer;
  }
  return mask;
}

bool PhysicsSettings::LayersCollide(int a, int b) const {
  assert(ValidLayer(a) && ValidLayer(b) && "PhysicsSettings::LayersCollide: layers must be 0..31");
  // Reading row `a` alone is enough because both halves of the matrix are written together.
  return (_masks[static_cast<std::size_t>(a)] >> b) & 1u;
}

// Writes both rows so that (a, b) and (b, a) agree. Turning off 1 and 3 from the defaults leaves
// row 1 at 0xFFFFFFF7 and row 3 at 0xFFFFFFFD. With a equal to b both references name the same row
// and the second write changes nothing.
void PhysicsSettings::SetLayersCollide(int a, int b, bool collide) {
  assert(ValidLayer(a) && ValidLayer(b) && "PhysicsSettings::SetLayersCollide: layers must be 0..31");
  auto& ma = _masks[static_cast<std::size_t>(a)];
  auto& mb = _masks[static_cast<std::size_t>(b)];
  if (collide) {
    ma |= 1u << b;
    mb |= 1u << a;
  } else {
    ma &= ~(1u << b);
    mb &= ~(1u << a);
  }
}

std::uint32_t PhysicsSettings::CollisionMask(int layer) const {
  assert(ValidLayer(layer) && "PhysicsSettings::CollisionMask: layer must be 0..31");
  return _masks[static_cast<std::size_t>(layer)];
}

Result<PhysicsSettings> PhysicsSettings::Parse(std::string_view text, std::string_view source) {
  auto parsed = ParseJson(std::string(text), std::string(source));
  if (!parsed.Ok()) return Failure{parsed.Error()};
  const nlohmann::json& root = parsed.Value();
  if (!root.is_object()) return Bad(source, "/", "an object", root);
  for (const auto& [key, value] : root.items()) {
    // Unknown keys are refused so that a misspelt field is reported instead of silently keeping
    // its default.
    if (key != "_layers" && key != "_ignoredCollisions" && key != "_queriesHitTriggers" && key != "_gravity")
      return Failure{std::string(source) + ": /" + key + ": unknown field"};
  }

  PhysicsSettings settings;
  if (auto it = root.find("_layers"); it != root.end()) {
    if (!it->is_array()) return Bad(source, "/_layers", "an array of layer names", *it);
    // Checked before the names are copied, since the list's size bounds the writes into the fixed
    // array.
    if (it->size() > kLayerCount) {
      return Failure{std::string(source) + ": /_layers: expected at most 32 names, found " +
                     std::to_string(it->size())};
    }
    // Clears the built-in "Default" too; otherwise a list that starts with "Default" would be
    // rejected as a repeat of it.
    for (std::size_t i = 0; i < kLayerCount; ++i) settings._names[i].clear();
    for (std::size_t i = 0; i < it->size(); ++i) {
      const auto& name = (*it)[i];
      std::string path = "/_layers/" + std::to_string(i);
      if (!name.is_string()) return Bad(source, path, "a layer name", name);
      std::string value = name.get<std::string>();
      // Only earlier entries are filled in at this point, so the error points at the second use of
      // a name. Empty names may repeat.
      if (!value.empty() && settings.LayerIndex(value) >= 0) return Bad(source, path, "a name not used before", name);
      settings._names[i] = std::move(value);
    }
  }
  // Must follow _layers, because pairs are looked up by name. Without a _layers field the only
  // known name is "Default".
  if (auto it = root.find("_ignoredCollisions"); it != root.end()) {
    if (!it->is_array()) return Bad(source, "/_ignoredCollisions", "an array of layer-name pairs", *it);
    for (std::size_t i = 0; i < it->size(); ++i) {
      const auto& pair = (*it)[i];
      std::string path = "/_ignoredCollisions/" + std::to_string(i);
      if (!pair.is_array() || pair.size() != 2) return Bad(source, path, "a pair of layer names", pair);
      int layers[2];
      for (std::size_t k = 0; k < 2; ++k) {
        const auto& name = pair[k];
        std::string namePath = path + "/" + std::to_string(k);
        // A non-string, an unknown name and an empty name all become -1 and share the error below.
        layers[k] = name.is_string() ? settings.LayerIndex(name.get<std::string>()) : -1;
        if (layers[k] < 0) return Bad(source, namePath, "a layer name from /_layers", name);
      }
      // A pair naming the same layer twice stops that layer from colliding with itself; order
      // within a pair and repeated pairs make no difference.
      settings.SetLayersCollide(layers[0], layers[1], false);
    }
  }
  if (auto it = root.find("_queriesHitTriggers"); it != root.end()) {
    if (!it->is_boolean()) return Bad(source, "/_queriesHitTriggers", "true or false", *it);
    settings.queriesHitTriggers = it->get<bool>();
  }
  if (auto it = root.find("_gravity"); it != root.end()) {
    // The array and size tests come first, so the element tests never index past the end.
    if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() || !(*it)[2].is_number()) {
      return Bad(source, "/_gravity", "three numbers", *it);
    }
    // A DataError thrown while reading a component is turned into a Failure, so callers handle it
    // like the other errors here.
    try {
      for (int i = 0; i < 3; ++i)
        settings.gravity[i] = ReadFloat((*it)[std::size_t(i)], "/_gravity/" + std::to_string(i));
    } catch (const DataError& error) {
      return Failure{error.Describe(std::string(source))};
    }
  }
  return settings;
}

// The path doubles as the source name, so messages from Parse start with the file they concern.
Result<PhysicsSettings> PhysicsSettings::Load(const std::string& path) {
  std::ifstream file(path);
  if (!file) return Failure{path + ": cannot open the file"};
  std::stringstream text;
  text << file.rdbuf();
  return Parse(text.str(), path);
}

} // namespace Engine
