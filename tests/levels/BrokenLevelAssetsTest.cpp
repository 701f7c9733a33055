// The data assets of levels and their spawns refuse values that cannot be meant: each broken file
// fails its load with one line naming the file and the field.

#include "levels/LevelSO.h"

#include "core/PoolType.h"
#include "core/Wave.h"

#include "engine/data/ResourceStore.h"
#include "support/DataFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// ErrorOf is public because the table's lambdas call it through a BrokenLevelAssets reference: the
// test body is a class derived from the fixture, and C++ would refuse it a protected member
// reached that way.
class BrokenLevelAssets : public ::testing::Test, public TestSupport::DataFolder {
public:
  // A load that succeeds gives a text no case expects, so an accepted bad value fails the
  // comparison instead of asking a good result for its error.
  template <typename T> std::string ErrorOf(const std::string& path) {
    auto loaded = Engine::ResourceStore::Of(runtime).Load<T>(path);
    return loaded.Ok() ? std::string("(loaded)") : loaded.Error();
  }
};

TEST_F(BrokenLevelAssets, EachIsOneLineNamingFileAndField) {
  struct Case {
    const char* path;
    const char* json;
    std::function<std::string(BrokenLevelAssets&, const std::string&)> load;
    const char* error; // after "<file>: "
  };
  // Each lambda fixes the asset type, so that one table can hold waves, levels and pools.
  const auto wave = [](BrokenLevelAssets& t, const std::string& p) { return t.ErrorOf<Wave>(p); };
  const auto level = [](BrokenLevelAssets& t, const std::string& p) { return t.ErrorOf<LevelSO>(p); };
  const auto pool = [](BrokenLevelAssets& t, const std::string& p) { return t.ErrorOf<Quarn::PoolType>(p); };
  const Case cases[] = {
      {"assets/waves/a.json", R"({"duration": -12})", wave, "/duration: expected seconds, 0 or more, found -12"},
      {"assets/waves/b.json", R"({"delaySpawn": -1})", wave, "/delaySpawn: expected seconds, 0 or more, found -1"},
      {"assets/levels/a.json", R"({"totalDuration": -300})", level,
       "/totalDuration: expected seconds, 0 or more, found -300"},
      {"assets/pools/a.json", R"({"size": -8})", pool, "/size: expected a count of 0 or more, found -8"},
      {"assets/pools/b.json", R"({"lifetime": -1})", pool, "/lifetime: expected seconds, 0 or more, found -1"},
  };
  for (const Case& c : cases) {
    // Each case has a path of its own, so none loads a file written by another.
    Write(c.path, c.json);
    EXPECT_EQ(c.load(*this, c.path), Describe(c.path) + ": " + c.error) << c.json;
  }
}

} // namespace
