// Replays tests/corpus/<target>/* through the fuzz target of that name.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"

namespace {

namespace fs = std::filesystem;

// One test is generated for each registered name, so a new target is replayed without a change
// here.
std::vector<std::string> TargetNames() {
    std::vector<std::string> names;
    for (const auto& [name, target] : Fuzz::Targets()) names.push_back(name);
    return names;
}

class CorpusReplay : public ::testing::TestWithParam<std::string> {};

TEST_P(CorpusReplay, EveryKeptInputRunsThroughItsTarget) {
    const Fuzz::Target& target = Fuzz::Targets().at(GetParam());
    // Runs once per target, before its first input.
    target.initialize();
    const fs::path folder = fs::path(VESSIN_CORPUS_DIR) / GetParam();
    ASSERT_TRUE(fs::is_directory(folder)) << folder;
    // Directory order is unspecified; the set sorts the paths, so inputs replay in the same order
    // each time.
    std::set<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file()) files.insert(entry.path());
    // Without this an empty folder would pass, as the loop below would check nothing.
    ASSERT_FALSE(files.empty()) << folder;
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        const std::string bytes = Fuzz::ReadFile(file);
        EXPECT_EQ(target.run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
    }
}

// The target name becomes the test's suffix, so it must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Targets, CorpusReplay, ::testing::ValuesIn(TargetNames()),
                         [](const auto& info) { return info.param; });

}  // namespace
