/*
 * Runs the encrypted preference store against real files in a temporary folder. A typical test
 * sets values and saves through one store, may damage or move the files on disk, then opens
 * another store on the same path and checks its status, faults and values. Stores share nothing
 * but those files and the process-wide key cache, so what a second store reads had to reach the
 * disk. A save writes a .tmp file, turns the current file into .bak and renames .tmp into place,
 * and the crash, damage and background tests each break or overlap that sequence.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

#include "engine/core/Application.h"
#include "engine/prefs/EncryptedPrefs.h"
#include "engine/prefs/PrefsFile.h"
#include "engine/prefs/PrefsKeyCache.h"
#include "support/EngineFixture.h"
#include "support/FifoGuard.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

constexpr const char* kFile = "savedata.dat";
constexpr const char* kPassphrase = "test passphrase, not the shipped one";

// A file that cannot be opened gives an empty result rather than an error, so tests that depend on
// a file being there check its existence or content separately.
Bytes ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the whole content but does not create the parent folder. A test that writes before any
// save has to call create_directories first, or nothing reaches the disk.
void WriteAll(const fs::path& path, ByteView bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A runtime whose data folder is a fresh temporary folder, removed afterwards.
class EncryptedPrefsTest : public Testing::EngineFixture {
protected:
    // The process id keeps parallel test runs apart and the counter keeps fixtures within one run
    // apart: process 4321 gets names ending in 4321-0, then 4321-1. The folder is cleared but not
    // created, which the tests about missing folders rely on.
    EncryptedPrefsTest() {
        static std::atomic<int> counter{0};
        folder = fs::temp_directory_path() /
                 ("vessin-prefs-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(folder);
        Application::SetPersistentDataPath(folder.string());
    }
    // Stores local to a test body are destroyed before the fixture, so their background writes
    // have ended by the time the folder is removed.
    ~EncryptedPrefsTest() override { fs::remove_all(folder); }

    // The suffix is appended to the full name, not swapped for the extension: ".bak" gives
    // savedata.dat.bak.
    fs::path File(std::string_view suffix = "") const { return folder / (std::string(kFile) + std::string(suffix)); }

    // Two saves: the backup then holds coins 1, the file coins 2.
    void SaveTwice() {
        // The first save has no earlier file to turn into a backup, so it takes the second to
        // produce one. A failed ASSERT here leaves only this helper, and the calling test carries
        // on.
        EncryptedPrefs prefs;
        ASSERT_EQ(prefs.Open(kFile, kPassphrase), PrefsStatus::Created);
        prefs.SetInt("coins", 1);
        ASSERT_TRUE(prefs.Save());
        prefs.SetInt("coins", 2);
        ASSERT_TRUE(prefs.Save());
        ASSERT_TRUE(fs::exists(File(".bak")));
    }

    fs::path folder;
};

TEST_F(EncryptedPrefsTest, EveryTypeSurvivesAReopen) {
    // The length is passed because the constructor would otherwise stop at the NUL: 3 letters, the
    // NUL, 7 for "inside,", a space, 3 letters and 2 bytes for the accented one make 17.
    const std::string binaryText("nul\0inside, caf\xC3\xA9", 17);
    // Thirty digits, far beyond a 64-bit integer, so a store that narrowed the value would fail
    // the comparison after the reopen.
    const BigInteger big = *BigInteger::Parse("-123456789012345678901234567890");
    {
        EncryptedPrefs prefs;
        ASSERT_EQ(prefs.Open(kFile, kPassphrase), PrefsStatus::Created);
        prefs.SetBool("haptics", true);
        prefs.SetInt("min", std::numeric_limits<int32_t>::min());
        prefs.SetInt("max", std::numeric_limits<int32_t>::max());
        prefs.SetFloat("volume", 0.1f);
        prefs.SetFloat("negzero", -0.0f);
        prefs.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        prefs.SetString("text", binaryText);
        prefs.SetString("empty", "");
        prefs.SetBigInteger("big", big);
        // Set and deleted before the save, so the key must be absent from the file and not merely
        // hold a zero.
        prefs.SetInt("gone", 5);
        prefs.DeleteKey("gone");
        ASSERT_TRUE(prefs.Save());
    }
    EncryptedPrefs prefs;
    ASSERT_EQ(prefs.Open(kFile, kPassphrase), PrefsStatus::Loaded);
    EXPECT_TRUE(prefs.GetBool("haptics"));
    EXPECT_EQ(prefs.GetInt("min"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(prefs.GetInt("max"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(prefs.GetFloat("volume"), 0.1f);
    // Negative zero compares equal to zero, so only the bit pattern shows whether the sign
    // survived.
    EXPECT_EQ(std::bit_cast<uint32_t>(prefs.GetFloat("negzero")), std::bit_cast<uint32_t>(-0.0f));
    // NaN is unequal even to itself, so EXPECT_EQ could not be used here.
    EXPECT_TRUE(std::isnan(prefs.GetFloat("nan")));
    EXPECT_EQ(prefs.GetString("text"), binaryText);
    EXPECT_EQ(prefs.GetString("empty"), "");
    EXPECT_EQ(prefs.GetBigInteger("big"), big);
    EXPECT_FALSE(prefs.HasKey("gone"));
    EXPECT_EQ(prefs.FileFault(), PrefsFault::None);
}

TEST_F(EncryptedPrefsTest, KeysNeverSetGiveDefaultsAndOtherTypesWarn) {
    EncryptedPrefs prefs;
    prefs.Open(kFile, kPassphrase);
    // HasKey is what separates a missing key from a stored false, 0 or 0.0, since those getters
    // return the same value for both. GetString needs no such help: it gives nullopt, distinct
    // from a stored empty text.
    EXPECT_FALSE(prefs.HasKey("x"));
    EXPECT_FALSE(prefs.GetBool("x"));
    EXPECT_EQ(prefs.GetInt("x"), 0);
    EXPECT_EQ(prefs.GetFloat("x"), 0.0f);
    EXPECT_EQ(prefs.GetString("x"), std::nullopt);
    EXPECT_EQ(prefs.GetBigInteger("x"), BigInteger(0));

    prefs.SetString("name", "knight");
    EXPECT_TRUE(prefs.HasKey("name"));
    // A getter of another type does not convert. It returns the same default as for a missing key,
    // and the warning is the only sign that the key exists.
    EXPECT_EQ(prefs.GetInt("name"), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'name' holds a string, not an int"));
    prefs.SetInt("name", 3);
    EXPECT_EQ(prefs.GetString("name"), std::nullopt) << "a set replaces the value and its type";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'name' holds an int, not a string"));
    EXPECT_EQ(prefs.GetInt("name"), 3);
}

TEST_F(EncryptedPrefsTest, SetsWithoutSaveAreReadableButLostAtReopen) {
    {
        EncryptedPrefs prefs;
        prefs.Open(kFile, kPassphrase);
        prefs.SetInt("coins", 10);
        prefs.SetString("keep", "yes");
        ASSERT_TRUE(prefs.Save());
        // These changes touch memory only. The getters below see them at once, but the block ends
        // without a Save and closing the store does not write them, so the reopen finds the state
        // of the last save.
        prefs.SetInt("coins", 99);
        prefs.SetBool("new", true);
        prefs.DeleteKey("keep");
        EXPECT_EQ(prefs.GetInt("coins"), 99);
        EXPECT_TRUE(prefs.GetBool("new"));
    }
    EncryptedPrefs prefs;
    ASSERT_EQ(prefs.Open(kFile, kPassphrase), PrefsStatus::Loaded);
    EXPECT_EQ(prefs.GetInt("coins"), 10);
    EXPECT_FALSE(prefs.HasKey("new"));
    EXPECT_EQ(prefs.GetString("keep"), "yes");
}

TEST_F(EncryptedPrefsTest, FileIsEncryptedWithAFreshNonceAndAKeptSalt) {
    EncryptedPrefs prefs;
    prefs.Open(kFile, kPassphrase);
    prefs.SetString("secret", "plain-words-here");
    ASSERT_TRUE(prefs.Save());
    Bytes first = ReadBytes(File());
    // Nothing was set since the first save, so the entries are identical and any difference
    // between the two files comes from the encryption itself.
    ASSERT_TRUE(prefs.Save());
    Bytes second = ReadBytes(File());
    const std::string_view plain = "plain-words-here";
    // std::search returns the end iterator when the text occurs nowhere.
    EXPECT_EQ(std::search(first.begin(), first.end(), plain.begin(), plain.end()), first.end());
    EXPECT_NE(first, second);
    // Bytes 9-24 hold the salt: made once per installation.
    EXPECT_TRUE(std::equal(first.begin() + 9, first.begin() + 25, second.begin() + 9));
    EXPECT_EQ(fs::status(File()).permissions() & fs::perms::others_read, fs::perms::none);
}

// One way of spoiling a valid store file, with the fault that Open must report for it. The
// function edits the bytes in memory and may also shorten or replace them.
struct DamageCase {
    // Becomes the suffix of the generated test's name, so it has to be unique and made of letters,
    // digits and underscores.
    const char* name;
    std::function<void(Bytes&)> damage;
    PrefsFault fault;
    // GoogleTest finds this friend by argument lookup and prints the case's name in failures
    // instead of a dump of the object's bytes.
    friend void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }
};

// WithParamInterface adds the parameter to a fixture that is already a test class. Deriving from
// TestWithParam would bring in a second testing::Test base.
class PrefsDamage : public EncryptedPrefsTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(PrefsDamage, IsDetectedAndTheBackupUsed) {
    const DamageCase& c = GetParam();
    SaveTwice();
    Bytes bytes = ReadBytes(File());
    c.damage(bytes);
    WriteAll(File(), bytes);
    // Drops what the two saves logged, so the warnings matched below can only come from the Open
    // that meets the damage.
    log.Clear();

    EncryptedPrefs prefs;
    EXPECT_EQ(prefs.Open(kFile, kPassphrase), PrefsStatus::RestoredFromBackup);
    EXPECT_EQ(prefs.FileFault(), c.fault);
    EXPECT_EQ(prefs.GetInt("coins"), 1);
    // The unusable file is moved aside at once, and the warning names where it went.
    ASSERT_EQ(prefs.KeptAside().size(), 1u);
    EXPECT_EQ(ReadBytes(prefs.KeptAside()[0]), bytes);
    EXPECT_FALSE(fs::exists(File()));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, PrefsFaultText(c.fault)));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, prefs.KeptAside()[0].string()));

    // Saving mends the file and keeps the good backup.
    prefs.SetInt("coins", 3);
    ASSERT_TRUE(prefs.Save());
    EncryptedPrefs reopened;
    EXPECT_EQ(reopened.Open(kFile, kPassphrase), PrefsStatus::Loaded);
    EXPECT_EQ(reopened.GetInt("coins"), 3);
    // Puts the backup under the main name, replacing the file with coins 3, so that a plain Open
    // reads the backup's own content.
    fs::rename(File(".bak"), File());
    EncryptedPrefs fromBackup;
    EXPECT_EQ(fromBackup.Open(kFile, kPassphrase), PrefsStatus::Loaded);
    EXPECT_EQ(fromBackup.GetInt("coins"), 1);
}

// The offsets follow the file layout and must move with it. Byte 4 is the version, and bytes 9 to
// 24 are the salt, so a cut to 20 bytes ends inside the salt. A flipped salt bit reports WrongKey
// rather than Tampered because the key is derived from the salt, so another salt gives another
// key. A size field lowered by one and an extra byte at the end both count as tampering, while
// lost bytes count as truncation.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrefsDamage,
    ::testing::Values(DamageCase{"ciphertext_bit", [](Bytes& b) { b[52] ^= 0x01; }, PrefsFault::Tampered},
                      DamageCase{"tag_bit", [](Bytes& b) { b.back() ^= 0x80; }, PrefsFault::Tampered},
                      DamageCase{"nonce_bit", [](Bytes& b) { b[40] ^= 0x01; }, PrefsFault::Tampered},
                      DamageCase{"salt_bit", [](Bytes& b) { b[10] ^= 0x01; }, PrefsFault::WrongKey},
                      DamageCase{"size_field", [](Bytes& b) { b[45] -= 1; }, PrefsFault::Tampered},
                      DamageCase{"appended", [](Bytes& b) { b.push_back(0); }, PrefsFault::Tampered},
                      DamageCase{"cut_in_half", [](Bytes& b) { b.resize(b.size() / 2); }, PrefsFault::Truncated},
                      DamageCase{"cut_in_header", [](Bytes& b) { b.resize(20); }, PrefsFault::Truncated},
                      DamageCase{"emptied", [](Bytes& b) { b.clear(); }, PrefsFault::Truncated},
                      DamageCase{"foreign", [](Bytes& b) { b = ToByteVector("{\"coins\": 1000000}"); },
                                 PrefsFault::Foreign},
                      DamageCase{"unknown_older_version", [](Bytes& b) { b[4] = 0; }, PrefsFault::UnsupportedVersion}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EncryptedPrefsTest, CrashAfterWritingTheNewFileKeepsTheOldState) {
    EncryptedPrefs prefs;
    prefs.Open(kFile, kPassphrase);
    prefs.SetInt("coins", 1);
    ASSERT_TRUE(prefs.Save());
    prefs.SetInt("coins", 2);
    // Makes Save return false once .tmp is written, before the current file is touched. The disk
    // then looks as it would after a crash at that point: coins 1 in the file, coins 2 only in
    // .tmp.
    prefs.StopSavesForTest(EncryptedPrefs::SaveStop::AfterWrite);
    EXPECT_FALSE(prefs.Save());
    EXPECT_TRUE(fs::exists(File(".tmp")));

    EncryptedPrefs afterCrash;
    // Loaded, not RestoredFromBackup: a leftover .tmp is neither read nor treated as damage.
    EXPECT_EQ(afterCrash.Open(kFile, kPassphrase), PrefsStatus::Loaded);
    EXPECT_EQ(afterCrash.GetInt("coins"), 1);
    afterCrash.SetInt("coins", 5);
    ASSERT_TRUE(afterCrash.Save()) << "a stale temporary file is simply rewritten";
    EXPECT_FALSE(fs::exists(File(".tmp")));
}

TEST_F(EncryptedPrefsTest, CrashBetweenBackupAndRenameFallsBackToTheBackup) {
    EncryptedPrefs prefs;
    prefs.Open(kFile, kPassphrase);
    prefs.SetInt("coins", 1);
    ASSERT_TRUE(prefs.Save());
    prefs.SetInt("coins", 2);
    // Stops one step later, when the old file has become .bak and .tmp has not yet been renamed.
    // No main file exists at this moment, and the backup holds coins 1.
    prefs.StopSavesForTest(EncryptedPrefs::SaveStop::AfterBackup);
    EXPECT_FALSE(prefs.Save());
    EXPECT_FALSE(fs::exists(File()));

    EncryptedPrefs afterCrash;
    EXPECT_EQ(afterCrash.Open(kFile, kPassphrase), PrefsStatus::RestoredFromBackup);
    // A missing file beside a backup counts as a restore. With neither present, Open reports
    // Created, so the two must not be confused or the player's values would be dropped.
    EXPECT_EQ(afterCrash.FileFault(), PrefsFault::Missing);
    EXPECT_EQ(afterCrash.GetInt("coins"), 1);
    // Saves without changing anything, which is enough to put the restored values back under the
    // main name.
    ASSERT_TRUE(afterCrash.Save());
    EncryptedPrefs reopened;
    EXPECT_EQ(reopened.Open(kFile, kPassphrase), PrefsStatus::Loaded);
    EXPECT_EQ(reopened.GetInt("coins"), 1);
}

TEST_F(EncryptedPrefsTest, WrongPassphraseIsRefusedAndItsFilesAreKeptAside) {
    SaveTwice();
    log.Clear();
    EncryptedPrefs other;
    EXPECT_EQ(other.Open(kFile, "another passphrase"), PrefsStatus::Unreadable);
    EXPECT_EQ(other.FileFault(), PrefsFault::WrongKey);
    EXPECT_EQ(other.BackupFault(), PrefsFault::WrongKey);
    EXPECT_FALSE(other.HasKey("coins"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "wrong key"));
    EXPECT_EQ(log.Entries().back().message.find(kPassphrase), std::string::npos);

    // Opening under the other passphrase must not destroy the files it could not read: they stay where they are
    // until the first save moves them aside.
    EXPECT_TRUE(other.KeptAside().empty());
    EXPECT_TRUE(fs::exists(File()));
    other.SetInt("coins", 7);
    ASSERT_TRUE(other.Save());
    // Both the file and its backup were unreadable, so the first save moves both aside before
    // writing its own.
    ASSERT_EQ(other.KeptAside().size(), 2u);
    EncryptedPrefs again;
    EXPECT_EQ(again.Open(kFile, "another passphrase"), PrefsStatus::Loaded);
    EXPECT_EQ(again.GetInt("coins"), 7);

    // The list also holds the former backup, so the main file is picked by its name and not by its
    // position.
    const auto keptFile = std::find_if(other.KeptAside().begin(), other.KeptAside().end(), [](const fs::path& p) {
        return p.filename().string().starts_with(std::string(kFile) + ".unreadable.");
    });
    ASSERT_NE(keptFile, other.KeptAside().end());
    // Replaces the file saved under the other passphrase. Reading coins 2 afterwards shows that
    // the file was moved unaltered and still opens with its own passphrase.
    fs::rename(*keptFile, File());
    EncryptedPrefs original;
    EXPECT_EQ(original.Open(kFile, kPassphrase), PrefsStatus::Loaded);
    EXPECT_EQ(original.GetInt("coins"), 2);
}

TEST_F(EncryptedPrefsTest, BothFilesDamagedStartsEmptyAndKeepsThemAside) {
    SaveTwice();
    WriteAll(File(), ToByteVector("garbage"));
    // An empty file is reported as Truncated, while the seven bytes of "garbage" are Foreign, so
    // the two faults can be told apart below.
    WriteAll(File(".bak"), Bytes{});
    {
        // A run that ends before it chose or saved anything leaves both where they were.
        EncryptedPrefs looked;
        EXPECT_EQ(looked.Open(kFile, kPassphrase), PrefsStatus::Unreadable);
        EXPECT_TRUE(looked.KeptAside().empty());
    }
    EncryptedPrefs prefs;
    EXPECT_EQ(prefs.Open(kFile, kPassphrase), PrefsStatus::Unreadable);
    EXPECT_EQ(prefs.FileFault(), PrefsFault::Foreign);
    EXPECT_EQ(prefs.BackupFault(), PrefsFault::Truncated);
    EXPECT_EQ(ReadBytes(File()), ToByteVector("garbage"));
    // Does on request what the first save would otherwise do, so the damaged files can be set
    // aside before anything new is written. The main file comes first in the list.
    ASSERT_TRUE(prefs.KeepUnreadableAside());
    ASSERT_EQ(prefs.KeptAside().size(), 2u);
    EXPECT_EQ(ReadBytes(prefs.KeptAside()[0]), ToByteVector("garbage"));
    EXPECT_FALSE(fs::exists(File()));
    EXPECT_FALSE(fs::exists(File(".bak")));
    prefs.SetInt("coins", 4);
    ASSERT_TRUE(prefs.Save());
    EncryptedPrefs reopened;
    EXPECT_EQ(reopened.Open(kFile, kPassphrase), PrefsStatus::Loaded);
    EXPECT_EQ(reopened.GetInt("coins"), 4);
}

TEST_F(EncryptedPrefsTest, AFifoInPlaceOfTheFileIsNamedWithoutBlockingAndTheBackupServes) {
    SaveTwice();
    // The path must be free before a FIFO can be made there, and the backup from the second save
    // stays in place to be read instead.
    fs::remove(File());
    Testing::FifoGuard fifo(File());
    ASSERT_TRUE(fifo.Made());
    EncryptedPrefs prefs;
    PrefsStatus status = PrefsStatus::Closed;
    // Opening a FIFO for reading normally blocks until a writer appears, so a store that simply
    // opened the path would hang. The guard checks that the call returns promptly.
    ASSERT_TRUE(fifo.ReturnsPromptly([&] { status = prefs.Open(kFile, kPassphrase); }));
    EXPECT_EQ(status, PrefsStatus::RestoredFromBackup);
    EXPECT_EQ(prefs.FileFault(), PrefsFault::ReadError);
    EXPECT_TRUE(log.Contains(LogLevel::Error, File().string() + ": it is a FIFO")) << "the error names it";
    EXPECT_EQ(prefs.GetInt("coins"), 1);
    ASSERT_EQ(prefs.KeptAside().size(), 1u);
    // The FIFO itself was moved, not copied or read, so the kept entry is still a FIFO.
    EXPECT_TRUE(fs::is_fifo(prefs.KeptAside()[0]));
}

TEST_F(EncryptedPrefsTest, AFailedSaveSaysWhyUntilASaveSucceeds) {
    EncryptedPrefs prefs;
    prefs.Open(kFile, kPassphrase);
    prefs.SetInt("coins", 1);
    ASSERT_TRUE(prefs.Save());
    EXPECT_TRUE(prefs.LastSaveError().empty());
    // A directory at the .tmp path stops the save at its first step. Having an entry inside, it
    // cannot be cleared away by a plain remove either.
    fs::create_directories(File(".tmp") / "in the way");
    EXPECT_FALSE(prefs.Save());
    // The error has to carry both the path and the system's reason, since either alone would not
    // tell what is in the way.
    EXPECT_NE(prefs.LastSaveError().find(File(".tmp").string()), std::string::npos) << prefs.LastSaveError();
    EXPECT_NE(prefs.LastSaveError().find("Is a directory"), std::string::npos) << prefs.LastSaveError();
    fs::remove_all(File(".tmp"));
    ASSERT_TRUE(prefs.Save());
    EXPECT_TRUE(prefs.LastSaveError().empty());
}

TEST_F(EncryptedPrefsTest, DamagedFilesKeptAsideNeverReplaceOneKeptEarlier) {
    std::vector<fs::path> kept;
    for (const char* garbage : {"first", "second", "third"}) {
        // No save ever runs in this test, so the folder has to be made by hand. On the second and
        // third pass the call changes nothing.
        fs::create_directories(folder);
        WriteAll(File(), ToByteVector(garbage));
        EncryptedPrefs prefs;
        EXPECT_EQ(prefs.Open(kFile, kPassphrase), PrefsStatus::Unreadable);
        ASSERT_TRUE(prefs.KeepUnreadableAside());
        ASSERT_EQ(prefs.KeptAside().size(), 1u);
        kept.push_back(prefs.KeptAside()[0]);
    }
    // Checked after the loop on purpose: had a later file reused an earlier name, kept[0] would
    // now read "second" or "third".
    EXPECT_EQ(ReadBytes(kept[0]), ToByteVector("first"));
    EXPECT_EQ(ReadBytes(kept[1]), ToByteVector("second"));
    EXPECT_EQ(ReadBytes(kept[2]), ToByteVector("third"));
}

TEST_F(EncryptedPrefsTest, AFileOfANewerVersionIsNeverReplaced) {
    SaveTwice();
    Bytes newer = ReadBytes(File());
    // Byte 4 is the version. A 2 counts as newer, whereas the 0 in the damage cases is an
    // unsupported older one, and only the newer one makes the store read-only.
    newer[4] = 2;
    WriteAll(File(), newer);
    EncryptedPrefs prefs;
    EXPECT_EQ(prefs.Open(kFile, kPassphrase), PrefsStatus::RestoredFromBackup);
    EXPECT_EQ(prefs.FileFault(), PrefsFault::NewerVersion);
    // The status alone is not enough for a caller here: RestoredFromBackup normally allows saving,
    // but with a newer file in place it does not.
    EXPECT_TRUE(prefs.IsReadOnly());
    EXPECT_NE(prefs.ReadOnlyReason().find("newer version"), std::string::npos);
    EXPECT_EQ(prefs.GetInt("coins"), 1) << "the older backup still reads";
    prefs.SetInt("coins", 9);
    EXPECT_FALSE(prefs.Save());
    std::string why;
    EXPECT_FALSE(prefs.CheckWritable(why));
    // Unlike a damaged file, a newer one is neither moved aside nor overwritten, so the program
    // version that wrote it can still use it.
    EXPECT_EQ(ReadBytes(File()), newer);
    EXPECT_TRUE(prefs.KeptAside().empty());
}

TEST_F(EncryptedPrefsTest, ABackupOfANewerVersionIsKeptAsideRatherThanReplaced) {
    SaveTwice();
    Bytes newer = ReadBytes(File(".bak"));
    newer[4] = 7;
    WriteAll(File(".bak"), newer);
    EncryptedPrefs prefs;
    ASSERT_EQ(prefs.Open(kFile, kPassphrase), PrefsStatus::Loaded);
    // The main file is readable, so the store stays writable, and this save needs the .bak name
    // for the current file. The newer backup is moved aside first, or that step would destroy it.
    ASSERT_TRUE(prefs.Save());
    ASSERT_EQ(prefs.KeptAside().size(), 1u);
    EXPECT_EQ(ReadBytes(prefs.KeptAside()[0]), newer);
}

TEST_F(EncryptedPrefsTest, RefusesBadOpensAndUseBeforeOpen) {
    EncryptedPrefs prefs;
    // Logged as an error and otherwise ignored: no entry is kept for a later Open.
    prefs.SetInt("early", 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "before Open"));
    EXPECT_FALSE(prefs.Save());
    EXPECT_FALSE(prefs.HasKey("early"));
    // Only a plain file name is accepted, because one with a separator or a parent reference could
    // lead outside the data folder.
    for (const char* name : {"", "..", "../savedata.dat", "sub/savedata.dat"})
        EXPECT_EQ(prefs.Open(name, kPassphrase), PrefsStatus::Closed) << name;
    EXPECT_EQ(prefs.Open(kFile, ""), PrefsStatus::Closed);
    Application::SetPersistentDataPath("");
    EXPECT_EQ(prefs.Open(kFile, kPassphrase), PrefsStatus::Closed);
    // A refused Open leaves nothing behind on disk, not even the folder.
    EXPECT_FALSE(fs::exists(folder));
}

TEST_F(EncryptedPrefsTest, SaveCreatesTheDataFolder) {
    EncryptedPrefs prefs;
    // This form of Open takes its folder from the caller instead of the application's data path.
    // Neither the fixture's folder nor "nested" exists beforehand, so two levels have to be
    // created.
    ASSERT_EQ(prefs.Open(folder / "nested", kFile, kPassphrase), PrefsStatus::Created);
    prefs.SetBool("b", true);
    ASSERT_TRUE(prefs.Save());
    EXPECT_TRUE(fs::exists(folder / "nested" / kFile));
}

}  // namespace

namespace {

// The key's derivation (tens of milliseconds) runs once per run for a store's salt, the first time on a worker
// thread when the start asks for it ahead.
TEST_F(EncryptedPrefsTest, TheKeyIsDerivedOncePerRun) {
    PrefsKeyCache& keys = PrefsKeyCache::Get();
    // The cache outlives each test, so keys from earlier tests could hide a derivation. Clear
    // drops them and sets the count back to zero.
    keys.Clear();
    {
        EncryptedPrefs prefs;
        ASSERT_EQ(prefs.Open(kFile, kPassphrase), PrefsStatus::Created);
        prefs.SetInt("coins", 3);
        ASSERT_TRUE(prefs.Save());
    }
    EXPECT_EQ(keys.Derivations(), 1) << "a new store's key, for its first save";
    // Each pass reads what the one before saved: 3, 4, 5 are read and 4, 5, 6 written, which is
    // why the last Open below finds 6. The salt stays the same across saves, so the cached key
    // fits each time.
    for (int i = 0; i < 3; ++i) {
        EncryptedPrefs again;
        ASSERT_EQ(again.Open(kFile, kPassphrase), PrefsStatus::Loaded);
        EXPECT_EQ(again.GetInt("coins"), 3 + i);
        again.SetInt("coins", 4 + i);
        ASSERT_TRUE(again.Save());
    }
    EXPECT_EQ(keys.Derivations(), 1);

    // A new run: the key is started ahead from the file's header, and Open takes it.
    keys.Clear();
    keys.Prefetch(File(), kPassphrase);
    // Already counted when Prefetch returns. If Open derived the key again instead of taking this
    // one, the count below would be 2.
    EXPECT_EQ(keys.Derivations(), 1);
    EncryptedPrefs next;
    ASSERT_EQ(next.Open(kFile, kPassphrase), PrefsStatus::Loaded);
    EXPECT_EQ(next.GetInt("coins"), 6);
    EXPECT_EQ(keys.Derivations(), 1);
}

TEST_F(EncryptedPrefsTest, NothingIsDerivedAheadWithoutAStoreFile) {
    PrefsKeyCache& keys = PrefsKeyCache::Get();
    keys.Clear();
    // The salt comes from the file's header, so there is nothing to derive from when the file is
    // missing, nor when it holds other text as in the second call.
    keys.Prefetch(File(), kPassphrase);
    fs::create_directories(folder);
    WriteAll(File(), AsBytes("not a store"));
    keys.Prefetch(File(), kPassphrase);
    EXPECT_EQ(keys.Derivations(), 0);
}

// The files read and written are those of a key derived directly from the passphrase and the file's salt.
TEST_F(EncryptedPrefsTest, TheStoreReadsAndWritesTheSameFilesAsADirectDerivation) {
    const Bytes salt(PrefsFile::SaltSize, 0x5A);
    // A count off the minimum, so it has to be taken from the file's header. The check after the
    // save shows that the store also writes it back unchanged.
    const uint32_t iterations = PrefsFile::MinIterations + 7;
    const Bytes key = PrefsFile::DeriveKey(kPassphrase, salt, iterations);
    PrefsEntries entries;
    entries.emplace("coins", int32_t{41});
    fs::create_directories(folder);
    WriteAll(File(), PrefsFile::Encode(entries, key, salt, iterations));
    // Makes Open derive the key itself rather than find one left in the cache.
    PrefsKeyCache::Get().Clear();
    {
        EncryptedPrefs prefs;
        ASSERT_EQ(prefs.Open(kFile, kPassphrase), PrefsStatus::Loaded);
        EXPECT_EQ(prefs.GetInt("coins"), 41);
        prefs.SetInt("coins", 42);
        ASSERT_TRUE(prefs.Save());
    }
    const Bytes saved = ReadBytes(File());
    PrefsHeader header;
    ASSERT_EQ(PrefsFile::ReadHeader(saved, header), PrefsFault::None);
    EXPECT_TRUE(std::equal(salt.begin(), salt.end(), header.salt.begin()));
    EXPECT_EQ(header.iterations, iterations);
    PrefsEntries read;
    // Decoding with the key derived directly above shows that the store encrypted under the same
    // one. ReadHeader must run first, since Decode takes the header it filled.
    ASSERT_EQ(PrefsFile::Decode(saved, header, key, read), PrefsFault::None);
    EXPECT_EQ(std::get<int32_t>(read.at("coins")), 42);
}

}  // namespace

namespace {

// Saves written by the store's thread keep the order they were asked in and tell every outcome when taken.
TEST_F(EncryptedPrefsTest, BackgroundSavesLeaveTheNewestOnDiskInOrder) {
    EncryptedPrefs prefs;
    prefs.Open(kFile, kPassphrase);
    prefs.SetInt("coins", 1);
    ASSERT_TRUE(prefs.Save());
    prefs.SetInt("coins", 2);
    // The values are captured at the call, so setting coins to 3 right afterwards does not change
    // what this save writes. The returned number rises with each save, and 0 means that none was
    // queued.
    const uint64_t second = prefs.SaveInBackground();
    prefs.SetInt("coins", 3);
    const uint64_t third = prefs.SaveInBackground();
    ASSERT_NE(second, 0u);
    EXPECT_GT(third, second);
    prefs.WaitForSaves();
    const std::vector<PrefsWriteOutcome> finished = prefs.TakeFinishedSaves();
    // One or two outcomes are possible, as the third save may replace the second while it still
    // waits. An empty list must end the test here, before back() is called on it.
    ASSERT_FALSE(finished.empty());
    EXPECT_EQ(finished.back().sequence, third) << "the newest save is written last";
    for (const PrefsWriteOutcome& outcome : finished) EXPECT_TRUE(outcome.saved) << outcome.error;
    EXPECT_FALSE(fs::exists(File(".tmp")));

    EncryptedPrefs reopened;
    EXPECT_EQ(reopened.Open(kFile, kPassphrase), PrefsStatus::Loaded);
    EXPECT_EQ(reopened.GetInt("coins"), 3);
    // The backup holds the save before: the second, or the first when the third replaced it before it began.
    EncryptedPrefs backup;
    EXPECT_EQ(backup.Open(folder, std::string(kFile) + ".bak", kPassphrase), PrefsStatus::Loaded);
    // If both were written, the file with 2 became the backup. If the second was replaced, the
    // backup is the file with 1 from the first save.
    const int backupCoins = backup.GetInt("coins");
    EXPECT_TRUE(backupCoins == 1 || backupCoins == 2) << backupCoins;
}

TEST_F(EncryptedPrefsTest, ABackgroundSaveThatFailsIsToldWhenTakenAndASyncSaveWaitsForIt) {
    EncryptedPrefs prefs;
    prefs.Open(kFile, kPassphrase);
    prefs.SetInt("coins", 1);
    ASSERT_TRUE(prefs.Save());
    // Blocks the .tmp path, so the failure arises on the writer's thread and not in the call that
    // asks for the save.
    fs::create_directories(File(".tmp") / "in the way");
    prefs.SetInt("coins", 2);
    const uint64_t failing = prefs.SaveInBackground();
    ASSERT_NE(failing, 0u) << "sealed and on its way; the disk says no later";
    prefs.WaitForSaves();
    ASSERT_TRUE(prefs.HasFinishedSaves());
    const std::vector<PrefsWriteOutcome> failed = prefs.TakeFinishedSaves();
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].sequence, failing);
    EXPECT_FALSE(failed[0].saved);
    EXPECT_NE(failed[0].error.find(File(".tmp").string()), std::string::npos) << failed[0].error;
    EXPECT_EQ(prefs.LastSaveError(), failed[0].error);

    fs::remove_all(File(".tmp"));
    prefs.SetInt("coins", 3);
    ASSERT_NE(prefs.SaveInBackground(), 0u);
    prefs.SetInt("coins", 4);
    // Both kinds of save go through the same .tmp path, so running them side by side could mix
    // their content. Waiting first also ensures that 4, not 3, is what stays on disk.
    ASSERT_TRUE(prefs.Save()) << "after the background write, never beside it";
    const std::vector<PrefsWriteOutcome> later = prefs.TakeFinishedSaves();
    ASSERT_EQ(later.size(), 1u) << "a sync save leaves the background outcome to be taken";
    EXPECT_TRUE(later[0].saved) << later[0].error;
    EncryptedPrefs reopened;
    EXPECT_EQ(reopened.Open(kFile, kPassphrase), PrefsStatus::Loaded);
    EXPECT_EQ(reopened.GetInt("coins"), 4);
}

TEST_F(EncryptedPrefsTest, ABackgroundSaveOfAClosedOrReadOnlyStoreFailsAtOnce) {
    EncryptedPrefs prefs;
    // With 0 nothing was queued, so no outcome will ever arrive to be taken. The reason is
    // available from LastSaveError straight away.
    EXPECT_EQ(prefs.SaveInBackground(), 0u);
    EXPECT_FALSE(prefs.LastSaveError().empty());
    EXPECT_FALSE(prefs.HasFinishedSaves());
}

TEST_F(EncryptedPrefsTest, ClosingAStoreWaitsForItsBackgroundWrite) {
    {
        EncryptedPrefs prefs;
        prefs.Open(kFile, kPassphrase);
        prefs.SetInt("coins", 7);
        // There is no WaitForSaves here: the end of the block alone must finish the write. Without
        // that wait, the reopen could find no file and report Created.
        ASSERT_NE(prefs.SaveInBackground(), 0u);
    }
    EncryptedPrefs reopened;
    EXPECT_EQ(reopened.Open(kFile, kPassphrase), PrefsStatus::Loaded);
    EXPECT_EQ(reopened.GetInt("coins"), 7);
}

}  // namespace
