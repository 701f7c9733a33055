// Every input the fuzz targets ever crashed on, kept in tests/fuzz/regressions/<target>/, must
// now load or fail with one-line messages that name the file. One test per kept input.
#include "fuzz/FuzzTargets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Turns each kept file into a test case of its own. KeptInputs pairs the files with the entry of
// kTargets whose name is their folder, the instantiation at the end registers the list, and the
// test body passes the bytes to that entry's run function. A new target therefore needs only its
// kTargets entry and a folder.
struct KeptInput {
  const Fuzz::Target* target;
  std::filesystem::path file;
};

void PrintTo(const KeptInput& input, std::ostream* out) { *out << input.file.string(); }

std::vector<KeptInput> KeptInputs() {
  const std::filesystem::path root = std::filesystem::path(CROPFIRE_SOURCE_DIR) / "tests/fuzz/regressions";
  std::vector<KeptInput> inputs;
  for (const Fuzz::Target& target : Fuzz::kTargets) {
    std::vector<std::filesystem::path> files;
    // Throws if the folder does not exist, so a target without kept inputs still needs one.
    for (const auto& entry : std::filesystem::directory_iterator(root / target.name))
      if (entry.is_regular_file() && entry.path().filename() != ".gitkeep") files.push_back(entry.path());
    // Directory order is unspecified; sorting keeps the test order stable.
    std::sort(files.begin(), files.end());
    for (auto& file : files) inputs.push_back({&target, std::move(file)});
  }
  return inputs;
}

// GoogleTest wants unique names of letters, digits and underscores: "a-b.json" under "scene"
// becomes "scene_a_b", and "a_b.json" beside it would clash.
std::string TestName(const testing::TestParamInfo<KeptInput>& info) {
  std::string name = std::string(info.param.target->name) + "_" + info.param.file.stem().string();
  std::replace_if(
      name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
  return name;
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class KeptFuzzInput : public testing::TestWithParam<KeptInput> {};
// Without this, GoogleTest reports a failure when no inputs are kept.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(KeptFuzzInput);

TEST_P(KeptFuzzInput, LoadsOrFailsWithOneLineNamingTheFile) {
  const std::vector<std::uint8_t> bytes = ReadBytes(GetParam().file);
  Fuzz::Failures failures;
  ASSERT_NO_THROW(failures = GetParam().target->run(bytes.data(), bytes.size()));
  // An input that loads gives an empty list and passes.
  for (const std::string& message : failures) {
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    EXPECT_NE(message.find("fuzz"), std::string::npos) << "the message does not name the file: " << message;
  }
}

INSTANTIATE_TEST_SUITE_P(Regressions, KeptFuzzInput, testing::ValuesIn(KeptInputs()), TestName);

} // namespace
