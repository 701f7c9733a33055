#pragma once
// A save database in a fresh temporary folder, installed as the game's stores for the object's
// life and removed with its folder afterwards: for benchmarks whose game code saves. Error() is
// empty when it opened.

#include "persistence/SaveStores.h"

#include "engine/storage/SaveDatabase.h"

#include <filesystem>
#include <optional>
#include <random>
#include <string>

class BenchSave {
public:
  explicit BenchSave(const std::string& prefix)
      : _folder(std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(std::random_device{}()))) {
    std::filesystem::create_directories(_folder);
    auto opened = Engine::SaveDatabase::Open(_folder);
    if (!opened.Ok()) {
      _error = opened.Error();
      return;
    }
    _save.emplace(std::move(*opened));
    Quarn::Databases::SaveStores::Install(&*_save);
  }
  ~BenchSave() {
    if (_save) Quarn::Databases::SaveStores::Install(nullptr);
    _save.reset();
    std::filesystem::remove_all(_folder);
  }
  BenchSave(const BenchSave&) = delete;
  BenchSave& operator=(const BenchSave&) = delete;

  const std::string& Error() const { return _error; }

private:
  std::filesystem::path _folder;
  std::optional<Engine::SaveDatabase> _save;
  std::string _error;
};
