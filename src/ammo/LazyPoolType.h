#pragma once
// LazyPoolType: a pool type named by its path and loaded on first use through the running game's
// resource store. Records whose pool's template names them back (a projectile's stats, a crate)
// keep the pool type this way: loading it with them would go round in a circle.
// A path that does not load leaves the reference empty and logs the store's error once.
// Frame-loop thread only.

#include "core/PoolType.h"

#include <string>

class LazyPoolType {
public:
  const std::string& Path() const { return _path; }
  std::string& MutablePath() { return _path; }
  void SetPath(std::string path);

  // The loaded pool type (empty while the path is empty or fails to load).
  const Quarn::PoolTypeRef& Get() const;

private:
  std::string _path;
  mutable Quarn::PoolTypeRef _type;
  mutable bool _loaded = false;
};
