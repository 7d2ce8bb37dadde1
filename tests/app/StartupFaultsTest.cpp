// The built game, started headless against damaged copies of the files it reads: it never crashes, names the file
// in an error line, exits with the code the fault calls for, and keeps the player's progress.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/prefs/EncryptedPrefs.h"
#include "framework/core/PrefsKeys.h"
#include "support/FileText.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

constexpr int kMarkedMoney = 4242;

using Testing::ReadFile;

void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

std::string Quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

struct Outcome {
    int exitCode = -1;
    std::string output;
};

// A run that hangs (a FIFO read the blocking way) is ended, and fails its test, rather than holding the suite.
constexpr const char* kHangGuard = "timeout -k 10 240 ";

Outcome RunGame(const std::vector<std::string>& args, const fs::path& log) {
    std::string command = kHangGuard + Quote(VESSIN_PROGRAM);
    for (const std::string& arg : args) command += " " + Quote(arg);
    command += " >" + Quote(log.string()) + " 2>&1";
    const int status = std::system(command.c_str());
    Outcome outcome;
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    outcome.output = ReadFile(log);
    return outcome;
}

std::string Passphrase() {
    const Engine::Json settings =
        Engine::Json::parse(ReadFile(fs::path(VESSIN_SHIPPED_ASSETS) / "settings/Prefs.json"));
    return settings.at("passphrase").get<std::string>();
}

// The money of the saved progress in the data folder; -1 when the store or the document does not read.
int SavedMoney(const fs::path& dataDir) {
    Engine::EncryptedPrefs prefs;
    prefs.Open(dataDir, "savedata.dat", Passphrase());
    const std::optional<std::string> text = prefs.GetString("SaveData");
    Engine::Json save;
    if (!text || !Engine::ParseJson(*text, save)) return -1;
    return save.value("_commonSaveData", Engine::Json::object()).value("_ownMoney", -1);
}

// A data folder with progress in it: one clean run, then money the game would never give by itself.
const fs::path& SeededDataFolder() {
    static Testing::TempFolder folder;
    static const bool seeded = [] {
        RunGame({"--headless", "--frames", "60", "--assets", VESSIN_SHIPPED_ASSETS, "--data-dir", folder.String()},
                folder.Path() / "seed.log");
        fs::remove(folder.Path() / "seed.log");
        Engine::EncryptedPrefs prefs;
        prefs.Open(folder.Path(), "savedata.dat", Passphrase());
        Engine::Json save;
        if (!Engine::ParseJson(prefs.GetString("SaveData").value_or(""), save)) return false;
        save["_commonSaveData"]["_ownMoney"] = kMarkedMoney;
        prefs.SetString("SaveData", Engine::DumpJson(save));
        // A player who has agreed: the services that wait for the agreement read their files from the start.
        prefs.SetBool(BrelFramework::Fw::PrefsKeys::PrivacyPolicyAgreed, true);
        return prefs.Save();
    }();
    EXPECT_TRUE(seeded);
    return folder.Path();
}

// The folders of one run: a copy of the shipped data and of the seeded data folder.
struct Folders {
    fs::path assets;
    fs::path data;
};

std::string Nested(const std::string& open, const std::string& close, int depth) {
    std::string text;
    text.reserve((open.size() + close.size()) * static_cast<size_t>(depth));
    for (int i = 0; i < depth; ++i) text += open;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

struct FaultCase {
    const char* name;
    std::function<void(Folders&)> damage;
    int exitCode;
    // Text an error line must hold: the file at fault.
    const char* named;
    std::vector<std::string> extraArgs = {};
    // The case starts from no saved progress.
    bool freshPlayer = false;
    friend void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }
};

std::vector<FaultCase> FaultCases() {
    return {
        {"deep_remote_config",
         [](Folders& f) { WriteFile(f.data / "remote_config.json", "{\"a\":" + Nested("[", "]", 60000) + "}"); }, 0,
         "remote_config.json"},
        {"deep_master_table",
         [](Folders& f) {
             WriteFile(f.assets / "master/CardMaster.json", "{\"Rows\":" + Nested("[", "]", 1000000) + "}");
         },
         1, "CardMaster"},
        {"broken_catalog", [](Folders& f) { WriteFile(f.assets / "catalog.json", "{\"entries\": [ {\"key\""); }, 1,
         "catalog.json"},
        {"missing_catalog", [](Folders& f) { fs::remove(f.assets / "catalog.json"); }, 1, "catalog.json"},
        {"garbage_svg", [](Folders& f) { WriteFile(f.assets / "sprites/Logo/Tamsk.svg", "<svg <<<\x01\x02"); }, 1,
         "Tamsk.svg"},
        {"notification_fire_time_overflows",
         [](Folders& f) {
             WriteFile(f.data / "notifications.json",
                       R"({"nextId": 2, "permission": "Allowed", "scheduled": [{"id": 1, "channel": "Main",
                           "fireTimeUnix": 9200000000000000000}]})");
         },
         0, "notifications.json"},
        {"notification_next_id_beyond_int",
         [](Folders& f) { WriteFile(f.data / "notifications.json", R"({"nextId": 1e300, "scheduled": []})"); }, 0,
         "notifications.json"},
        {"huge_initial_card_count",
         [](Folders& f) {
             // A fresh player is dealt the starting deck.
             fs::remove(f.data / "savedata.dat");
             fs::remove(f.data / "savedata.dat.bak");
             WriteFile(f.assets / "master/BattleSettingsMaster.json",
                       R"({"Rows": [{"ID": 1, "InitialCardCount": 2000000000, "BattleSpeedUpRate": 1.5,
                           "BattleSpeedUpSecond": 180}]})");
         },
         0,
         "InitialCardCount",
         {},
         true},
        {"missing_column",
         [](Folders& f) {
             std::string cards = ReadFile(f.assets / "master/CardMaster.json");
             for (size_t at; (at = cards.find("\"SellingPrice\"")) != std::string::npos;)
                 cards.erase(at, cards.find(',', at) + 2 - at);
             WriteFile(f.assets / "master/CardMaster.json", cards);
         },
         0, "SellingPrice"},
        // Something that is no file where a file is read: named, never waited on.
        {"fifo_save_file",
         [](Folders& f) {
             // As after two saves of the same progress: the backup holds it too.
             fs::copy_file(f.data / "savedata.dat", f.data / "savedata.dat.bak", fs::copy_options::overwrite_existing);
             fs::remove(f.data / "savedata.dat");
             ASSERT_EQ(::mkfifo((f.data / "savedata.dat").c_str(), 0600), 0);
         },
         0, "savedata.dat: it is a FIFO"},
        {"fifo_notifications",
         [](Folders& f) { ASSERT_EQ(::mkfifo((f.data / "notifications.json").c_str(), 0600), 0); }, 0,
         "notifications.json"},
        {"fifo_remote_config",
         [](Folders& f) { ASSERT_EQ(::mkfifo((f.data / "remote_config.json").c_str(), 0600), 0); }, 0,
         "remote_config.json"},
        // Boots that cannot go on: the error screen, and a failed run without a window.
        {"empty_project_settings", [](Folders& f) { WriteFile(f.assets / "settings/ProjectSettings.json", "{}"); }, 1,
         "MediationManager"},
        {"boss_challenge_without_a_chosen_level", [](Folders&) {}, 1, "no level 0", {"--scene", "BossChallenge"}},
        {"data_folder_cannot_be_written",
         [](Folders& f) { WriteFile(f.data.parent_path() / "not-a-folder", "a file"); },
         1,
         "not-a-folder",
         {"--data-dir", "@/not-a-folder/data"}},
    };
}

class StartupFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(StartupFaults, NeverCrashNameTheFileAndKeepTheProgress) {
    const FaultCase& c = GetParam();
    Testing::TempFolder temp;
    Folders folders{temp.Path() / "assets", temp.Path() / "data"};
    fs::copy(VESSIN_SHIPPED_ASSETS, folders.assets, fs::copy_options::recursive);
    fs::copy(SeededDataFolder(), folders.data, fs::copy_options::recursive);
    c.damage(folders);

    std::vector<std::string> args = {"--headless", "--frames", "90", "--assets", folders.assets.string()};
    bool dataDirGiven = false;
    for (std::string arg : c.extraArgs) {
        if (arg.starts_with("@")) arg = temp.String() + arg.substr(1);
        dataDirGiven = dataDirGiven || arg == "--data-dir";
        args.push_back(arg);
    }
    if (!dataDirGiven) args.insert(args.end(), {"--data-dir", folders.data.string()});
    const Outcome run = RunGame(args, temp.Path() / "run.log");

    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    EXPECT_THAT(run.output, ::testing::Not(::testing::HasSubstr("runtime error")));
    EXPECT_THAT(run.output, ::testing::Not(::testing::HasSubstr("Sanitizer")));
    EXPECT_THAT(run.output, ::testing::ContainsRegex(std::string("\\[error\\][^\n]*") + c.named)) << run.output;

    // The progress survives the damaged run; one more run on the shipped data still finds it.
    if (!c.freshPlayer) {
        EXPECT_EQ(SavedMoney(folders.data), kMarkedMoney);
        const Outcome again = RunGame(
            {"--headless", "--frames", "30", "--assets", VESSIN_SHIPPED_ASSETS, "--data-dir", folders.data.string()},
            temp.Path() / "again.log");
        EXPECT_EQ(again.exitCode, 0) << again.output;
        EXPECT_EQ(SavedMoney(folders.data), kMarkedMoney);
    }
}

INSTANTIATE_TEST_SUITE_P(DamagedFiles, StartupFaults, ::testing::ValuesIn(FaultCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Every file of a folder by name, with its bytes (the lock file every run makes aside).
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename() != "vessin.lock") files[entry.path().filename().string()] = ReadFile(entry.path());
    return files;
}

struct UnreadableCase {
    const char* name;
    std::function<void(Folders&)> damage;
    friend void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }
};

class UnreadableProgress : public ::testing::TestWithParam<UnreadableCase> {};

// Without a window nobody can choose to start anew: the run fails, says where the progress is, and changes nothing.
TEST_P(UnreadableProgress, FailsAHeadlessRunAndKeepsEveryFile) {
    Testing::TempFolder temp;
    Folders folders{temp.Path() / "assets", temp.Path() / "data"};
    fs::copy(VESSIN_SHIPPED_ASSETS, folders.assets, fs::copy_options::recursive);
    fs::copy(SeededDataFolder(), folders.data, fs::copy_options::recursive);
    GetParam().damage(folders);
    const auto before = Snapshot(folders.data);

    const Outcome run = RunGame(
        {"--headless", "--frames", "90", "--assets", folders.assets.string(), "--data-dir", folders.data.string()},
        temp.Path() / "run.log");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_THAT(run.output, ::testing::HasSubstr("saved progress could not be read")) << run.output;
    EXPECT_THAT(run.output, ::testing::HasSubstr("kept in " + folders.data.string())) << run.output;
    EXPECT_EQ(Snapshot(folders.data), before) << "nothing was written, moved or removed";
}

INSTANTIATE_TEST_SUITE_P(
    Stores, UnreadableProgress,
    ::testing::Values(UnreadableCase{"one_bit_flipped_in_both_files",
                                     [](Folders& f) {
                                         for (const char* name : {"savedata.dat", "savedata.dat.bak"}) {
                                             std::string bytes = ReadFile(f.data / name);
                                             ASSERT_GT(bytes.size(), 100u) << name;
                                             bytes[bytes.size() / 2] ^= 0x10;
                                             WriteFile(f.data / name, bytes);
                                         }
                                     }},
                      UnreadableCase{"another_passphrase",
                                     [](Folders& f) {
                                         WriteFile(f.assets / "settings/Prefs.json",
                                                   R"({"passphrase": "not the one it was saved with"})");
                                     }},
                      UnreadableCase{"document_that_is_not_json",
                                     [](Folders& f) {
                                         Engine::EncryptedPrefs prefs;
                                         prefs.Open(f.data, "savedata.dat", Passphrase());
                                         prefs.SetString("SaveData", "{\"_commonSaveData\": {\"_ownMoney\": 42");
                                         ASSERT_TRUE(prefs.Save());
                                     }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FailedSaves, FailAHeadlessRunThatPlayedOnWithTheReason) {
    Testing::TempFolder temp;
    // The folder can be written (the start's check passes), but the store's next file cannot: the first save fails.
    fs::create_directories(temp.Path() / "data" / "savedata.dat.tmp" / "in the way");
    const Outcome run = RunGame({"--headless", "--frames", "60", "--data-dir", (temp.Path() / "data").string()},
                                temp.Path() / "run.log");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_THAT(run.output, ::testing::ContainsRegex("progress was not kept: [^\n]*savedata.dat.tmp")) << run.output;
}

// A game started in the background, its output in `log`.
pid_t StartGame(const std::vector<std::string>& args, const fs::path& log) {
    std::string command = "exec " + std::string(kHangGuard) + Quote(VESSIN_PROGRAM);
    for (const std::string& arg : args) command += " " + Quote(arg);
    command += " >" + Quote(log.string()) + " 2>&1";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

int WaitFor(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Whether a process holds a flock on `lock` now. Read from the kernel's list, so that looking never takes the lock
// itself (which could turn the game away as it starts).
bool Held(const fs::path& lock) {
    struct stat st {};
    if (::stat(lock.c_str(), &st) != 0) return false;
    std::ifstream locks("/proc/locks");
    const std::string inode = ":" + std::to_string(st.st_ino);
    for (std::string line; std::getline(locks, line);) {
        std::istringstream fields(line);
        std::string number, kind, mode, access, owner, device;
        fields >> number >> kind >> mode >> access >> owner >> device;
        if (kind == "FLOCK" && device.ends_with(inode)) return true;
    }
    return false;
}

TEST(HeldDataFolder, TurnsASecondGameAwayAndTheFirstPlaysAndSavesOn) {
    Testing::TempFolder temp;
    const fs::path data = temp.Path() / "data";
    // A first start, long enough to be running while the others try: it writes the store as it comes up.
    const pid_t first =
        StartGame({"--headless", "--frames", "200000", "--data-dir", data.string()}, temp.Path() / "first.log");
    ASSERT_GT(first, 0);
    bool held = false;
    for (int i = 0; i < 20000 && !held; ++i) {
        held = Held(data / "vessin.lock");
        if (!held) ::usleep(1000);
    }
    ASSERT_TRUE(held) << ReadFile(temp.Path() / "first.log");

    // Whenever a second game comes, while the first starts up and saves or later, it is turned away.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const Outcome second =
            RunGame({"--headless", "--frames", "60", "--data-dir", data.string()}, temp.Path() / "second.log");
        EXPECT_EQ(second.exitCode, 1) << second.output;
        EXPECT_THAT(second.output, ::testing::HasSubstr("in use by another game")) << second.output;
        EXPECT_THAT(second.output, ::testing::HasSubstr(data.string()));
        EXPECT_THAT(second.output, ::testing::Not(::testing::HasSubstr("Prefs"))) << "it never opened the store";
    }

    EXPECT_EQ(WaitFor(first), 0) << "every save of the first game was kept\n" << ReadFile(temp.Path() / "first.log");
    EXPECT_EQ(SavedMoney(data), 0) << "the first game's store reads";
    EXPECT_FALSE(fs::exists(data / "savedata.dat.tmp"));
    EXPECT_EQ(
        RunGame({"--headless", "--frames", "30", "--data-dir", data.string()}, temp.Path() / "after.log").exitCode, 0)
        << "the folder is free again once the first game has ended";
}

struct ArgumentCase {
    const char* name;
    std::vector<std::string> args;
    const char* named;
    friend void PrintTo(const ArgumentCase& c, std::ostream* os) { *os << c.name; }
};

class CommandLineFaults : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(CommandLineFaults, NameTheArgumentAndExitWithTwo) {
    const ArgumentCase& c = GetParam();
    Testing::TempFolder temp;
    const Outcome run = RunGame(c.args, temp.Path() / "run.log");
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_THAT(run.output, ::testing::HasSubstr(c.named));
    EXPECT_THAT(run.output, ::testing::HasSubstr("expected")) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Arguments, CommandLineFaults,
                         ::testing::Values(ArgumentCase{"negative_frames", {"--headless", "--frames", "-1"}, "'-1'"},
                                           ArgumentCase{"word_for_a_number", {"--seed", "abc"}, "'abc'"},
                                           ArgumentCase{"number_too_big", {"--frames", "99999999999"}, "'99999999999'"},
                                           ArgumentCase{"missing_value", {"--headless", "--frames"}, "--frames"},
                                           ArgumentCase{"empty_data_dir", {"--data-dir", ""}, "--data-dir"},
                                           ArgumentCase{"unknown_argument", {"abc"}, "'abc'"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLine, HelpAnywhereGivesTheUsageAndExitsWithZero) {
    Testing::TempFolder temp;
    const Outcome run = RunGame({"--headless", "--frames", "nonsense", "--help"}, temp.Path() / "run.log");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, ::testing::HasSubstr("usage: vessin"));
    EXPECT_THAT(run.output, ::testing::HasSubstr("--data-dir DIR"));
}

}  // namespace
