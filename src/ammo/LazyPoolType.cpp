/*
 * Puts off loading a pool type until Get() first needs it, then keeps the result.
 */
#include "ammo/LazyPoolType.h"

#include "engine/core/Log.h"
#include "engine/data/ResourceStore.h"

void LazyPoolType::SetPath(std::string path) {
  _path = std::move(path);
  _type.Reset();
  _loaded = false;
}

const Quarn::PoolTypeRef& LazyPoolType::Get() const {
  if (!_loaded && !_path.empty()) {
    // Set before loading, so a failed path is not retried until SetPath() clears the flag.
    _loaded = true;
    auto loaded = Engine::CurrentResources().Load<Quarn::PoolType>(_path);
    if (loaded.Ok()) {
      _type.Set(_path, loaded.Value());
    } else {
      Engine::Log::Error(loaded.Error());
    }
  }
  return _type;
}
