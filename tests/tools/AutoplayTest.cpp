// The game played by the autoplay bot, as its command line runs it: a first run over three stages, the same run
// twice, a bounded soak and runs killed at random moments.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "support/FileText.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

using Testing::ReadFile;

struct Outcome {
    int exitCode = -1;
    std::string output;
};

Outcome Autoplay(const std::vector<std::string>& args, const fs::path& log) {
    std::string command = std::string("'") + AUTOPLAY_PROGRAM + "' --assets '" + AUTOPLAY_ASSETS + "'";
    for (const std::string& arg : args) command += " '" + arg + "'";
    command += " >'" + log.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    Outcome outcome;
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    outcome.output = ReadFile(log);
    return outcome;
}

// "highest A-S-W" of the summary.
std::tuple<int, int, int> Highest(const std::string& output) {
    int a = 0;
    int s = 0;
    int w = 0;
    const size_t at = output.find("(highest ");
    if (at != std::string::npos) std::sscanf(output.c_str() + at, "(highest %d-%d-%d)", &a, &s, &w);
    return {a, s, w};
}

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(AutoplayTest, AFirstRunOnSeedOneReachesTheThirdStageWithAProgressLinePerStage) {
    Testing::TempFolder temp;
    const Outcome run = Autoplay({"--data-dir", (temp.Path() / "data").string(), "--seed", "1", "--stages", "3"},
                                 temp.Path() / "run.log");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, ::testing::HasSubstr("resume: area 1 stage 1 wave 1")) << "a new player starts at 1-1";
    EXPECT_EQ(Count(run.output, "\nstage "), 3) << run.output;
    EXPECT_GE(Highest(run.output), std::make_tuple(1, 3, 1)) << run.output;
    EXPECT_THAT(run.output, ::testing::HasSubstr("autoplay passed"));
    // It went through the screens: the agreement, the pickups and the merge list.
    EXPECT_THAT(run.output, ::testing::Not(::testing::HasSubstr(" 0 cards picked")));
    EXPECT_THAT(run.output, ::testing::Not(::testing::HasSubstr(" 0 merge drags")));
}

TEST(AutoplayTest, TheSameSeedPlaysTheSameRunToTheByteAndAnotherSeedDoesNot) {
    Testing::TempFolder temp;
    std::vector<std::string> saves;
    for (const char* seed : {"1", "1", "2"}) {
        const fs::path dir = temp.Path() / ("run" + std::to_string(saves.size()));
        const Outcome run = Autoplay({"--data-dir", (dir / "data").string(), "--seed", seed, "--stages", "2",
                                      "--save-out", (dir.string() + ".json"), "--quiet"},
                                     dir.string() + ".log");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        saves.push_back(ReadFile(dir.string() + ".json"));
        ASSERT_FALSE(saves.back().empty());
    }
    EXPECT_EQ(saves[0], saves[1]);
    EXPECT_NE(saves[0], saves[2]);
}

// 300 waves in the default build (about 16 s), fewer under the sanitisers (tests/tools/CMakeLists.txt).
TEST(AutoplayTest, ASoakKeepsItsCountsFlatAndEverySaveValid) {
    Testing::TempFolder temp;
    const std::string waves = std::to_string(AUTOPLAY_SOAK_WAVES);
    const Outcome run =
        Autoplay({"--data-dir", (temp.Path() / "data").string(), "--seed", "7", "--waves", waves, "--soak", "--quiet"},
                 temp.Path() / "soak.log");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, ::testing::HasSubstr(waves + " waves")) << run.output;
    EXPECT_THAT(run.output, ::testing::Not(::testing::HasSubstr("error line"))) << run.output;
}

TEST(AutoplayTest, RunsKilledAtRandomMomentsResumeWhereTheSaveStandsAndLoseNothing) {
    Testing::TempFolder temp;
    const Outcome run = Autoplay(
        {"--data-dir", (temp.Path() / "data").string(), "--seed", "3", "--fault-runs", "6", "--kill-within", "4000"},
        temp.Path() / "faults.log");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    int resumes = 0;
    const size_t at = run.output.find("kill(s), ");
    if (at != std::string::npos) std::sscanf(run.output.c_str() + at, "kill(s), %d resume", &resumes);
    // The kill moments are the seed's; every other run is killed only after it reached the battle, so at least
    // four resumes are checked (three killed runs and the last one) however slow the start.
    EXPECT_GE(resumes, 4) << "restarts got as far as the battle\n" << run.output;
}

}  // namespace
