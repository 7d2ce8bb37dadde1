// A run whose saves are written off the frame's thread, as the game's window has them: the same document as a run
// that writes them on it, and its files complete on disk when the run returns.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/FileText.h"
#include "support/TempFolder.h"
#include "tools/autoplay/AutoplayRun.h"

namespace {

namespace fs = std::filesystem;

using Testing::ReadFile;

TEST(AutoplayRunTest, BackgroundSavesStoreTheSameDocumentAndLeaveItsFilesWhole) {
    Testing::TempFolder temp;
    std::string documents[2];
    uintmax_t stored[2] = {};
    for (int background = 0; background < 2; ++background) {
        const fs::path dir = temp.Path() / (background ? "background" : "inline");
        Autoplay::RunOptions options;
        options.assetsDir = AUTOPLAY_ASSETS;
        options.dataDir = (dir / "data").string();
        options.seed = 3;
        options.waves = 2;
        options.quiet = true;
        options.backgroundSaves = background == 1;
        options.saveOut = (dir / "save.json").string();
        ASSERT_EQ(Autoplay::RunAutoplay(options), 0);
        documents[background] = ReadFile(options.saveOut);
        const fs::path file = dir / "data" / "savedata.dat";
        ASSERT_TRUE(fs::exists(file));
        EXPECT_FALSE(fs::exists(dir / "data" / "savedata.dat.tmp")) << "a write was left half done";
        stored[background] = fs::file_size(file);
    }
    ASSERT_FALSE(documents[0].empty());
    EXPECT_EQ(documents[1], documents[0]);
    EXPECT_EQ(stored[1], stored[0]) << "the last save was not the one on disk";
}

}  // namespace
