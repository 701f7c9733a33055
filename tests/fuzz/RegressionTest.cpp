// Every input the fuzz targets ever crashed on, kept in tests/fuzz/regressions/<target>/, must
// now load or fail with one-line messages that name the file.
#include "fuzz/FuzzTargets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kRegressions = std::filesystem::path(CROPFIRE_SOURCE_DIR) / "tests/fuzz/regressions";

std::vector<std::filesystem::path> KeptInputs(std::string_view target) {
  std::vector<std::filesystem::path> inputs;
  for (const auto& entry : std::filesystem::directory_iterator(kRegressions / target))
    if (entry.is_regular_file() && entry.path().filename() != ".gitkeep") inputs.push_back(entry.path());
  std::sort(inputs.begin(), inputs.end());
  return inputs;
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class KeptFuzzInputs : public testing::TestWithParam<Fuzz::Target> {};

TEST_P(KeptFuzzInputs, LoadOrFailWithOneLineNamingTheFile) {
  const Fuzz::Target& target = GetParam();
  for (const auto& file : KeptInputs(target.name)) {
    SCOPED_TRACE(file.string());
    const std::vector<std::uint8_t> bytes = ReadBytes(file);
    Fuzz::Failures failures;
    ASSERT_NO_THROW(failures = target.run(bytes.data(), bytes.size()));
    for (const std::string& message : failures) {
      EXPECT_EQ(message.find('\n'), std::string::npos) << message;
      EXPECT_NE(message.find("fuzz"), std::string::npos) << "the message does not name the file: " << message;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, KeptFuzzInputs, testing::ValuesIn(Fuzz::kTargets),
                         [](const testing::TestParamInfo<Fuzz::Target>& info) { return std::string(info.param.name); });

} // namespace
