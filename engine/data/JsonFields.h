#pragma once
// Reading and writing described fields as JSON. Used by the resource store, scene and template
// files and the debug console; game code goes through those, not through this header.

#include "engine/core/Result.h"
#include "engine/scene/FieldVisitor.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Engine {

class ResourceStore;

// A problem at one place of a data file. `path` is the JSON pointer ("/objects/3/_speed").
class DataError : public std::runtime_error {
public:
  DataError(std::string path, const std::string& message) : std::runtime_error(message), _path(std::move(path)) {}
  const std::string& Path() const { return _path; }
  std::string Describe(const std::string& file) const {
    return file + ": " + (_path.empty() ? std::string("/") : _path) + ": " + what();
  }

private:
  std::string _path;
};

// "a number", "\"fast\"", "a list", ...: how a found value is named in messages.
std::string DescribeJson(const nlohmann::json& value);

// The text of a data file as JSON. `file` names it in the one-line error: a syntax error gives the
// line and column, a number too large for any type the JSON path of its field.
Result<nlohmann::json> ParseJson(const std::string& text, const std::string& file);

// A number read into a float. Throws DataError at `path` when it is no number or lies outside the
// range of a float (which would turn into infinity).
float ReadFloat(const nlohmann::json& value, const std::string& path);
// The value as a whole number that fits 32 bits (a float with no fraction counts); nullopt when not.
std::optional<int> WholeNumber(const nlohmann::json& value);

// Object references found while reading a file, resolved once every object of it exists.
class RefTable {
public:
  void AddObject(const std::string& id, GameObject& object, const std::string& path);
  GameObject* FindObject(const std::string& id) const;

  void Defer(std::string path, std::string id, RefSlot slot);
  void DeferEvents(std::string path, EventList& events);
  // Throws DataError for an unknown id or a target without the expected component.
  void Resolve();

private:
  GameObject* Lookup(const std::string& id, const std::string& path) const;
  struct PendingRef {
    std::string path;
    std::string id;
    RefSlot slot;
  };
  struct PendingEvents {
    std::string path;
    EventList* events;
  };
  std::unordered_map<std::string, Ref<GameObject>> _ids;
  std::vector<PendingRef> _refs;
  std::vector<PendingEvents> _events;
};

class JsonReader final : public FieldVisitor {
public:
  // `refs` may be null: then an object reference is an error (settings and data assets).
  JsonReader(const nlohmann::json& root, std::string rootPath, ResourceStore* store, RefTable* refs);

  // Reads a whole record at the root, then reports fields that were not consumed.
  void ReadRecord(const std::function<void(FieldVisitor&)>& body, const std::unordered_set<std::string>& reserved = {});

  void Value(const char* name, bool& value) override;
  void Value(const char* name, int& value) override;
  void Value(const char* name, float& value) override;
  void Value(const char* name, std::string& value) override;
  void Value(const char* name, glm::vec2& value) override;
  void Value(const char* name, glm::vec3& value) override;
  void Value(const char* name, glm::vec4& value) override;
  void Value(const char* name, glm::quat& value) override;
  void Value(const char* name, Color& value) override;
  void Value(const char* name, Curve& value) override;
  void Value(const char* name, LayerMask& value) override;
  void Enum(const char* name, int& value, std::span<const EnumEntry> entries) override;
  void ObjectRef(const char* name, const RefSlot& slot) override;
  void Asset(const char* name, const AssetSlot& slot) override;
  void Events(const char* name, EventList& events) override;
  void Record(const char* name, const std::function<void(FieldVisitor&)>& body) override;
  void List(const char* name, std::size_t size, const std::function<void(std::size_t)>& resize,
            const std::function<void(std::size_t)>& element) override;
  void Reject(const char* name, const std::string& expected) override;
  bool ReadsData() const override { return true; }

private:
  struct Frame {
    const nlohmann::json* node;
    std::string path;
    std::unordered_set<std::string> used;
  };
  // The value named `name` in the current node (or the node itself for nullptr); null if absent.
  const nlohmann::json* Find(const char* name, std::string& path);
  void CheckUnknown(const Frame& frame, const std::unordered_set<std::string>& reserved) const;
  [[noreturn]] static void Fail(const std::string& path, const std::string& expected, const nlohmann::json& found);
  template <int N> void Vector(const char* name, float* out);

  std::vector<Frame> _stack;
  ResourceStore* _store;
  RefTable* _refs;
};

// Writes described fields as JSON; an object reference is written as the object's name.
class JsonWriter final : public FieldVisitor {
public:
  explicit JsonWriter(nlohmann::json& root);

  void Value(const char* name, bool& value) override;
  void Value(const char* name, int& value) override;
  void Value(const char* name, float& value) override;
  void Value(const char* name, std::string& value) override;
  void Value(const char* name, glm::vec2& value) override;
  void Value(const char* name, glm::vec3& value) override;
  void Value(const char* name, glm::vec4& value) override;
  void Value(const char* name, glm::quat& value) override;
  void Value(const char* name, Color& value) override;
  void Value(const char* name, Curve& value) override;
  void Value(const char* name, LayerMask& value) override;
  void Enum(const char* name, int& value, std::span<const EnumEntry> entries) override;
  void ObjectRef(const char* name, const RefSlot& slot) override;
  void Asset(const char* name, const AssetSlot& slot) override;
  void Events(const char* name, EventList& events) override;
  void Record(const char* name, const std::function<void(FieldVisitor&)>& body) override;
  void List(const char* name, std::size_t size, const std::function<void(std::size_t)>& resize,
            const std::function<void(std::size_t)>& element) override;

private:
  nlohmann::json& Slot(const char* name);
  std::vector<nlohmann::json*> _stack;
};

} // namespace Engine
