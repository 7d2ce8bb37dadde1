/*
 * Checks how files are read, replaced and kept when something is in the way, each test in a
 * temporary folder of its own. A read reports an outcome, with an error text when something is
 * there but cannot be read; the other calls return success or a new path and fill an error string
 * passed in by the caller. For the two keeping calls an empty result has two meanings: a failure
 * leaves a message, while a source that does not exist leaves the string empty. Contents are
 * checked through plain streams, independent of the code under test.
 */
#include "engine/core/DurableFile.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/FifoGuard.h"
#include "support/TempFolder.h"

using Engine::DurableFile;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string,
// just as an empty file does, so the callers compare with text that is not empty.
std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(DurableFileTest, ReadTellsMissingFromUnreadableAndTooLarge) {
    Testing::TempFolder folder;
    EXPECT_EQ(DurableFile::Read(folder.Path() / "none").outcome, DurableFile::ReadOutcome::Missing);
    // Something does exist at this path, so Missing would be the wrong answer even though no text
    // can come of it.
    fs::create_directories(folder.Path() / "a folder");
    const auto asFolder = DurableFile::Read(folder.Path() / "a folder");
    EXPECT_EQ(asFolder.outcome, DurableFile::ReadOutcome::Unreadable);
    EXPECT_FALSE(asFolder.error.empty());
    // The unnamed stream closes at the end of the statement, so all 100 bytes are written before
    // the reads below.
    std::ofstream(folder.Path() / "big") << std::string(100, 'x');
    // The limit is inclusive: 100 bytes exceed a limit of 99 and pass one of 100.
    EXPECT_EQ(DurableFile::Read(folder.Path() / "big", 99).outcome, DurableFile::ReadOutcome::TooLarge);
    const auto read = DurableFile::Read(folder.Path() / "big", 100);
    EXPECT_EQ(read.outcome, DurableFile::ReadOutcome::Read);
    EXPECT_EQ(read.text, std::string(100, 'x'));
}

TEST(DurableFileTest, AFifoInPlaceOfAFileIsUnreadableAndNamedWithoutBlocking) {
    Testing::TempFolder folder;
    const fs::path path = folder.Path() / "savedata.dat";
    Testing::FifoGuard fifo(path);
    ASSERT_TRUE(fifo.Made());
    DurableFile::ReadResult read;
    // A plain open of a FIFO for reading waits until a writer comes, and none does here, so the
    // read runs under the guard's time check and hands its result out by reference.
    ASSERT_TRUE(fifo.ReturnsPromptly([&] { read = DurableFile::Read(path); })) << "open(2) waited for a writer";
    EXPECT_EQ(read.outcome, DurableFile::ReadOutcome::Unreadable);
    EXPECT_NE(read.error.find("FIFO"), std::string::npos) << read.error;

    // What cannot be read cannot be copied either; it can still be moved aside.
    std::string error;
    EXPECT_FALSE(DurableFile::KeepCopy(path, "unreadable", error));
    EXPECT_NE(error.find("FIFO"), std::string::npos) << error;
    // The error string still holds the message of the failed copy, so only the returned value is
    // tested here.
    EXPECT_TRUE(DurableFile::KeepAside(path, "unreadable", error)) << error;
}

TEST(DurableFileTest, KeepCopyLeavesTheFileAndNeverReplacesAnEarlierCopy) {
    Testing::TempFolder folder;
    const fs::path file = folder.Path() / "store";
    std::vector<fs::path> copies;
    // Both rounds copy the same path under the same label, so the second copy would land on the
    // first if the name were not made different.
    for (const char* text : {"one", "two"}) {
        std::ofstream(file, std::ios::trunc) << text;
        std::string error;
        auto copy = DurableFile::KeepCopy(file, "unreadable", error);
        ASSERT_TRUE(copy) << error;
        // A search limited to position 0 is a prefix test: the name must begin with the file name
        // and the label, while the rest is left open.
        EXPECT_EQ(copy->filename().string().rfind("store.unreadable.", 0), 0u) << *copy;
        copies.push_back(*copy);
    }
    EXPECT_NE(copies[0], copies[1]);
    EXPECT_EQ(Slurp(copies[0]), "one");
    EXPECT_EQ(Slurp(copies[1]), "two");
    EXPECT_EQ(Slurp(file), "two");
    std::string error;
    // With no source the result is empty as for a failure; only the empty error string tells the
    // two apart.
    EXPECT_FALSE(DurableFile::KeepCopy(folder.Path() / "none", "unreadable", error));
    EXPECT_TRUE(error.empty()) << "nothing to copy is no fault";
}

TEST(DurableFileTest, WriteReplaceSwapsTheWholeFileAndLeavesNothingBehind) {
    Testing::TempFolder folder;
    const fs::path file = folder.Path() / "schedule.json";
    std::string error;
    // The first call creates the file, the second replaces one that exists, so both paths are
    // covered.
    ASSERT_TRUE(DurableFile::WriteReplace(file, std::string_view("old"), error)) << error;
    ASSERT_TRUE(DurableFile::WriteReplace(file, std::string_view("new text"), error)) << error;
    EXPECT_EQ(Slurp(file), "new text");
    EXPECT_FALSE(fs::exists(folder.Path() / "schedule.json.tmp"));

    // A write that cannot happen keeps the old file.
    fs::create_directories(folder.Path() / "schedule.json.tmp" / "x");
    // A folder with something in it now stands at schedule.json.tmp, so it can be neither opened
    // for writing nor removed like an empty one. The write has to fail before it touches the
    // target.
    EXPECT_FALSE(DurableFile::WriteReplace(file, std::string_view("lost"), error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(Slurp(file), "new text");
}

TEST(DurableFileTest, KeepAsideNeverReplacesAnEarlierKeptFile) {
    Testing::TempFolder folder;
    const fs::path file = folder.Path() / "store";
    std::vector<fs::path> kept;
    for (const char* text : {"one", "two", "three"}) {
        // The previous round moved the file away, so this creates it anew; without the move the
        // next KeepAside would still work, but the check for a missing file after the loop would
        // fail.
        std::ofstream(file) << text;
        std::string error;
        auto aside = DurableFile::KeepAside(file, "broken", error);
        ASSERT_TRUE(aside) << error;
        EXPECT_EQ(aside->filename().string().rfind("store.broken.", 0), 0u) << *aside;
        kept.push_back(*aside);
    }
    EXPECT_EQ(Slurp(kept[0]), "one");
    EXPECT_EQ(Slurp(kept[1]), "two");
    EXPECT_EQ(Slurp(kept[2]), "three");
    EXPECT_FALSE(fs::exists(file));
    std::string error;
    // As with copying, a missing source gives an empty result and no message.
    EXPECT_FALSE(DurableFile::KeepAside(file, "broken", error)) << "nothing left to keep";
    EXPECT_TRUE(error.empty());
}

TEST(DurableFileTest, AFolderThatCannotHoldFilesIsNotWritable) {
    Testing::TempFolder folder;
    std::string error;
    // The two missing levels are created by the check itself; the emptiness test below would throw
    // if the folder were not there.
    EXPECT_TRUE(DurableFile::CheckWritableFolder(folder.Path() / "new" / "nested", error)) << error;
    // Whatever the check does to try the folder, no file of it may remain.
    EXPECT_TRUE(fs::is_empty(folder.Path() / "new" / "nested"));
    std::ofstream(folder.Path() / "file") << "x";
    // The parent is a regular file, so no folder can be made beneath it.
    EXPECT_FALSE(DurableFile::CheckWritableFolder(folder.Path() / "file" / "data", error));
    // This path exists but is a device and not a folder.
    EXPECT_FALSE(DurableFile::CheckWritableFolder("/dev/null", error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
