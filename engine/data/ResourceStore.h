#pragma once
// The resource store: files under the data folder, loaded once per path and shared read-only.
//
// - Data records (types with VisitFields) load from JSON without registering anything.
// - Other asset kinds (templates, audio clips, ...) load through a loader registered for their
//   type by the module that owns it (RegisterLoader<T>); until then AssetRef<T> keeps its path.
// - Settings assets: SingletonData<T>::Instance() is the record in data/settings/<Name>.json, where
//   Name is T::kDataName; no file means no instance (nullptr, no message); a bad file is logged once.
// A running game's store is a service of its Runtime (ResourceStore::Of), reading the runtime's
// data folder. Paths are relative to the data folder and use '/'. Main thread only.

#include "engine/core/Log.h"
#include "engine/core/Result.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Runtime.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <utility>

namespace Engine {

class ResourceStore final : public RuntimeService {
public:
  explicit ResourceStore(std::filesystem::path dataDir);
  ~ResourceStore() override;

  // The runtime's store, made on first use for its data folder.
  static ResourceStore& Of(Runtime& runtime);

  const std::filesystem::path& DataDir() const { return _dataDir; }
  // How a data file is named in messages: "data/scenes/sandbox.json".
  std::string Describe(const std::string& relative) const;
  bool Exists(const std::string& relative) const;
  // The file an asset path names, after the checks every asset path goes through: inside the data
  // folder and a file, not a folder. Fails with "<path>: expected ..." or "<path>: file not found".
  Result<std::filesystem::path> FileOf(const std::string& relative) const;

  Result<std::string> ReadText(const std::string& relative) const;
  Result<nlohmann::json> ReadJson(const std::string& relative) const;

  template <typename T>
  using Loader = std::function<Result<std::shared_ptr<const T>>(ResourceStore&, const std::string& relative)>;

  // Process-wide: a module registers the loaders of its asset kinds once. `unload`, when given, runs
  // on each asset of the kind still cached when the cache is cleared or the store goes, before any
  // asset is freed: for assets that hold others which may hold them back (a template's objects).
  template <typename T> static void RegisterLoader(Loader<T> loader, std::function<void(T&)> unload = {}) {
    Kind& kind = Loaders()[std::type_index(typeid(T))];
    kind.load = [loader = std::move(loader)](ResourceStore& store,
                                             const std::string& path) -> Result<std::shared_ptr<const void>> {
      auto loaded = loader(store, path);
      if (!loaded.Ok()) return Failure{loaded.Error()};
      return std::shared_ptr<const void>(loaded.Value());
    };
    kind.unload = nullptr;
    if (unload)
      kind.unload = [unload = std::move(unload)](const void* asset) {
        // The store is done with it: the one place a shared asset changes.
        unload(*static_cast<T*>(const_cast<void*>(asset)));
      };
  }

  bool CanLoad(const AssetKind& kind) const;
  template <typename T> bool CanLoad() const { return CanLoad(AssetKind::Of<T>()); }

  // The asset at `relative`, loaded on first request and shared afterwards.
  Result<std::shared_ptr<const void>> Load(const AssetKind& kind, const std::string& relative);
  template <typename T> Result<std::shared_ptr<const T>> Load(const std::string& relative) {
    auto loaded = Load(AssetKind::Of<T>(), relative);
    if (!loaded.Ok()) return Failure{loaded.Error()};
    return std::static_pointer_cast<const T>(loaded.Value());
  }

  // The settings record T (mutable: a few settings hold run-time counters).
  template <typename T> T* Singleton() {
    const std::type_index type(typeid(T));
    if (auto found = _singletons.find(type); found != _singletons.end()) return static_cast<T*>(found->second.get());
    auto loaded = LoadSingleton<T>();
    if (!loaded.Ok()) {
      Log::Error(loaded.Error());
      _singletons[type] = nullptr;
      return nullptr;
    }
    return loaded.Value();
  }

  // Loads (or reloads) the settings record; a missing file gives a null instance, not an error.
  template <typename T> Result<T*> LoadSingleton() {
    const std::type_index type(typeid(T));
    const std::string relative = std::string("settings/") + T::kDataName + ".json";
    if (!Exists(relative)) {
      _singletons[type] = nullptr;
      return static_cast<T*>(nullptr);
    }
    auto record = std::make_shared<T>();
    auto read = ReadRecordFile(relative, [&](FieldVisitor& v) { record->VisitFields(v); });
    if (!read.Ok()) return Failure{read.Error()};
    _singletons[type] = record;
    return record.get();
  }
  // Replaces a settings record in memory (tests, the debug console).
  template <typename T> void SetSingleton(std::shared_ptr<T> record) {
    _singletons[std::type_index(typeid(T))] = std::move(record);
  }

  // Reads the fields of a record from a JSON file under the data folder.
  Result<void> ReadRecordFile(const std::string& relative, const std::function<void(FieldVisitor&)>& body);
  void ClearCache();

private:
  using Key = std::pair<std::type_index, std::string>;
  struct Kind {
    std::function<Result<std::shared_ptr<const void>>(ResourceStore&, const std::string&)> load;
    std::function<void(const void*)> unload;
  };
  static std::map<std::type_index, Kind>& Loaders();

  std::filesystem::path _dataDir;
  std::map<Key, std::shared_ptr<const void>> _cache;
  std::set<Key> _loading;
  std::map<std::type_index, std::shared_ptr<void>> _singletons;
};

ResourceStore& CurrentResources();

// The settings asset of class T (data/settings/<T::kDataName>.json) of the running game.
template <typename T> struct SingletonData {
  static T* Instance() { return CurrentResources().Singleton<T>(); }
};

} // namespace Engine
