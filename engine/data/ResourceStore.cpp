/*
 * Finds, reads and caches files under one data folder. Load is the main way in: it answers from
 * the cache, else runs the loader registered for the type or fills a plain record through
 * ReadRecordFile. File access runs down one chain, from ReadRecordFile through ReadJson and
 * ReadText to FileOf, and errors come back up as Failure values that name the file. Loaders are
 * shared by the whole process, the cache belongs to one store.
 */
#include "engine/data/ResourceStore.h"

#include "engine/data/JsonFields.h"
#include "engine/data/SceneFile.h"
#include "engine/scene/Runtime.h"

#include <cassert>
#include <fstream>
#include <sstream>

namespace Engine {

// Built on the first call, so a registration works whatever the order of static initialisation.
std::map<std::type_index, ResourceStore::Kind>& ResourceStore::Loaders() {
  static std::map<std::type_index, Kind> loaders;
  return loaders;
}

ResourceStore::ResourceStore(std::filesystem::path dataDir) : _dataDir(std::move(dataDir)) {
  SceneFile::RegisterLoaders();
}

ResourceStore::~ResourceStore() { ClearCache(); }

// Two passes: the unload functions run while all cached assets are still alive, then the map lets
// go of them. An asset that is also held elsewhere outlives the clear in its unloaded state.
// Settings records are not touched.
void ResourceStore::ClearCache() {
  for (const auto& [key, asset] : _cache)
    if (auto kind = Loaders().find(key.first); kind != Loaders().end() && kind->second.unload)
      kind->second.unload(asset.get());
  _cache.clear();
}

ResourceStore& ResourceStore::Of(Runtime& runtime) {
  if (auto* store = runtime.FindService<ResourceStore>()) return *store;
  return runtime.AddService(std::make_unique<ResourceStore>(runtime.Settings().dataDir));
}

bool ResourceStore::CanLoad(const AssetKind& kind) const {
  return kind.makeRecord != nullptr || Loaders().count(kind.type) > 0;
}

Result<std::shared_ptr<const void>> ResourceStore::Load(const AssetKind& kind, const std::string& relative) {
  const Key key{kind.type, relative};
  if (auto found = _cache.find(key); found != _cache.end()) return found->second;
  // A key in _loading marks a load in progress, so meeting it again means the asset was asked for
  // during its own load, such as a template whose child names the same template.
  if (!_loading.emplace(key).second) return Failure{Describe(relative) + ": refers back to itself"};
  Result<std::shared_ptr<const void>> loaded = Failure{""};
  if (auto loader = Loaders().find(key.first); loader != Loaders().end()) {
    loaded = loader->second.load(*this, relative);
  } else if (kind.makeRecord) {
    std::shared_ptr<void> record = kind.makeRecord();
    auto read = ReadRecordFile(relative, [&](FieldVisitor& v) { kind.visitRecord(record.get(), v); });
    if (read.Ok()) {
      loaded = std::shared_ptr<const void>(std::move(record));
    } else {
      loaded = Failure{read.Error()};
    }
  } else {
    loaded = Failure{Describe(relative) + ": no loader for this kind of asset"};
  }
  // Taken out after a failed load too, and failures are not cached, so a later request reads the
  // file again.
  _loading.erase(key);
  if (!loaded.Ok()) return Failure{loaded.Error()};
  _cache[key] = loaded.Value();
  return loaded.Value();
}

std::string ResourceStore::Describe(const std::string& relative) const { return (_dataDir / relative).string(); }

bool ResourceStore::Exists(const std::string& relative) const {
  std::error_code error;
  return std::filesystem::is_regular_file(_dataDir / relative, error);
}

Result<std::filesystem::path> ResourceStore::FileOf(const std::string& relative) const {
  // Asset paths come from data files: keep them inside the data folder.
  const std::filesystem::path path(relative);
  // This tests the text, not the resolved path, so a name such as "a..b.json" is refused as well.
  if (path.is_absolute() || relative.find("..") != std::string::npos)
    return Failure{Describe(relative) + ": expected a path inside the data folder"};
  std::error_code error;
  const std::filesystem::path file = _dataDir / path;
  const auto status = std::filesystem::status(file, error);
  if (std::filesystem::is_directory(status)) return Failure{Describe(relative) + ": expected a file, found a folder"};
  if (!std::filesystem::is_regular_file(status)) return Failure{Describe(relative) + ": file not found"};
  return file;
}

Result<std::string> ResourceStore::ReadText(const std::string& relative) const {
  auto file = FileOf(relative);
  if (!file.Ok()) return Failure{file.Error()};
  std::ifstream in(file.Value(), std::ios::binary);
  if (!in) return Failure{Describe(relative) + ": cannot be read"};
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

Result<nlohmann::json> ResourceStore::ReadJson(const std::string& relative) const {
  auto text = ReadText(relative);
  if (!text.Ok()) return Failure{text.Error()};
  return ParseJson(text.Value(), Describe(relative));
}

Result<void> ResourceStore::ReadRecordFile(const std::string& relative,
                                           const std::function<void(FieldVisitor&)>& body) {
  auto json = ReadJson(relative);
  if (!json.Ok()) return Failure{json.Error()};
  try {
    // With no RefTable, an object reference in a record is an error. A failed read can leave the
    // record partly filled, so callers drop it.
    JsonReader reader(json.Value(), "", this, nullptr);
    reader.ReadRecord(body);
  } catch (const DataError& error) {
    return Failure{error.Describe(Describe(relative))};
  }
  return {};
}

ResourceStore& CurrentResources() {
  Runtime* runtime = Runtime::Current();
  assert(runtime && "SingletonData: no Runtime is running");
  return ResourceStore::Of(*runtime);
}

} // namespace Engine
