/*
 * Checks which save folder is chosen from an explicit argument, CROPFIRE_SAVE_DIR, XDG_DATA_HOME
 * and HOME, in that order, and what happens when it has to be created. Locate serves the tests
 * about the choice, Resolve those that touch the disk inside a temporary folder. Environment
 * variables belong to the whole process, so a test that changes them first creates a
 * ScopedEnvironment, whose destructor puts the old values back even when an ASSERT leaves early.
 */
#include "engine/storage/SaveFolder.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

using Engine::SaveFolder;
namespace fs = std::filesystem;

// Sets (or unsets) the variables the folder rules read, restoring them at scope end.
class ScopedEnvironment {
public:
  ScopedEnvironment() {
    for (const char* name : Names) {
      const char* value = std::getenv(name);
      // The text is copied at once because a later setenv may invalidate getenv's pointer. An
      // unset variable is kept as nullopt, distinct from one set to an empty string, so each is
      // restored as it was.
      _saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  ~ScopedEnvironment() {
    for (std::size_t i = 0; i < Names.size(); ++i) Set(Names[i], _saved[i]);
  }
  static void Set(const char* name, const std::optional<std::string>& value) {
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }

private:
  static constexpr std::array<const char*, 3> Names{"CROPFIRE_SAVE_DIR", "XDG_DATA_HOME", "HOME"};
  std::vector<std::optional<std::string>> _saved;
};

TEST(SaveFolder, ChoosesTheFirstSourceThatIsGiven) {
  ScopedEnvironment restore;
  using Maybe = std::optional<std::string>;
  struct Case {
    const char* what;
    std::string overrideDir;
    Maybe saveDir, xdg, home;
    std::string expected;
  };
  // Each row sets all three variables, so nothing leaks in from the row before or from the
  // developer's shell. In the relative XDG row "relative/data" is passed over and HOME "/home/p"
  // gives "/home/p/.local/share/cropfire".
  const Case cases[] = {
      {"override beats everything", "/o/saves", "/env", "/xdg", "/home/p", "/o/saves"},
      {"variable beats XDG", "", "/env/saves", "/xdg", "/home/p", "/env/saves"},
      {"empty variable is skipped", "", "", "/xdg", "/home/p", "/xdg/cropfire"},
      {"XDG beats home", "", std::nullopt, "/xdg", "/home/p", "/xdg/cropfire"},
      {"relative XDG is ignored", "", std::nullopt, "relative/data", "/home/p", "/home/p/.local/share/cropfire"},
      {"home last", "", std::nullopt, std::nullopt, "/home/p", "/home/p/.local/share/cropfire"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedEnvironment::Set("CROPFIRE_SAVE_DIR", c.saveDir);
    ScopedEnvironment::Set("XDG_DATA_HOME", c.xdg);
    ScopedEnvironment::Set("HOME", c.home);
    auto folder = SaveFolder::Locate(c.overrideDir);
    ASSERT_TRUE(folder.Ok()) << folder.Error();
    EXPECT_EQ(*folder, fs::path(c.expected));
  }
}

TEST(SaveFolder, RelativeOverrideIsMadeAbsolute) {
  auto folder = SaveFolder::Locate("some/saves");
  ASSERT_TRUE(folder.Ok());
  EXPECT_EQ(*folder, (fs::current_path() / "some/saves").lexically_normal());
}

TEST(SaveFolder, NothingToGoOnIsAClearFailure) {
  ScopedEnvironment restore;
  ScopedEnvironment::Set("CROPFIRE_SAVE_DIR", std::nullopt);
  ScopedEnvironment::Set("XDG_DATA_HOME", std::nullopt);
  ScopedEnvironment::Set("HOME", std::nullopt);
  auto folder = SaveFolder::Locate();
  ASSERT_FALSE(folder.Ok());
  EXPECT_EQ(folder.Error(),
            "Cannot choose a save folder: HOME is not set (pass --save-dir DIR or set CROPFIRE_SAVE_DIR)");
}

TEST(SaveFolder, ResolveCreatesTheFolderWithItsParents) {
  TestSupport::TempDir temp;
  ScopedEnvironment restore;
  // This variable outranks XDG_DATA_HOME, so a value from the developer's shell would send Resolve
  // outside the temporary folder. HOME ranks lower and can stay.
  ScopedEnvironment::Set("CROPFIRE_SAVE_DIR", std::nullopt);
  ScopedEnvironment::Set("XDG_DATA_HOME", (temp.Path() / "xdg").string());
  auto folder = SaveFolder::Resolve();
  ASSERT_TRUE(folder.Ok()) << folder.Error();
  EXPECT_EQ(*folder, temp.Path() / "xdg" / "cropfire");
  EXPECT_TRUE(fs::is_directory(*folder));
  EXPECT_TRUE(SaveFolder::Resolve().Ok()) << "an existing folder is fine";
}

TEST(SaveFolder, AFolderThatCannotBeMadeIsAFailureNamingIt) {
  TestSupport::TempDir temp;
  const auto file = temp.Write("occupied", "a file, not a folder");
  const struct {
    fs::path folder;
    std::string error;
  } cases[] = {
      {file, "Cannot use save folder \"" + file.string() + "\": it exists and is not a folder"},
      {file / "saves", "Cannot create save folder \"" + (file / "saves").string() + "\": "},
  };
  for (const auto& c : cases) {
    auto folder = SaveFolder::Resolve(c.folder.string());
    ASSERT_FALSE(folder.Ok()) << c.folder;
    // rfind with position 0 is a starts-with check. The second message is compared just up to ":
    // ", since the reason after it comes from the system.
    EXPECT_EQ(folder.Error().rfind(c.error, 0), 0u) << folder.Error();
  }
}

} // namespace
