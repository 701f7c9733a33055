#pragma once
// AssetRef<T>: a reference to a shared, read-only asset by its path under data/
// ("assets/projectiles/straight.json", "templates/enemy.json", "sounds/shot.wav").
// Loaded through the ResourceStore when the owning record or component is loaded, once per path.
// A reference to a kind of asset the engine cannot load yet keeps only its path (Get() is null).

#include <memory>
#include <string>

namespace Engine {

template <typename T> class AssetRef {
public:
  AssetRef() = default;
  AssetRef(std::string path, std::shared_ptr<const T> asset) : _path(std::move(path)), _asset(std::move(asset)) {}

  const std::string& Path() const { return _path; }
  bool IsSet() const { return !_path.empty(); }
  const T* Get() const { return _asset.get(); }
  const std::shared_ptr<const T>& Shared() const { return _asset; }
  explicit operator bool() const { return _asset != nullptr; }
  const T* operator->() const { return _asset.get(); }

  void Set(std::string path, std::shared_ptr<const T> asset) {
    _path = std::move(path);
    _asset = std::move(asset);
  }
  void Reset() {
    _path.clear();
    _asset.reset();
  }
  std::string& MutablePath() { return _path; }

private:
  std::string _path;
  std::shared_ptr<const T> _asset;
};

} // namespace Engine
