/*
 * Runs the game as child processes on one data folder and compares what each printed with the save
 * on disk. RunFaults is the only entry point: it spawns a child, ends it or lets it finish, then
 * passes its log to checkStart. There the resume line is held against the last good snapshot, the
 * store is read again, and the new snapshot becomes the baseline for the next run. The store is
 * read only after the child has been reaped, so no run is writing to it meanwhile. Failures
 * collect in a list and decide the exit code.
 */
#include "tools/autoplay/FaultRuns.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "engine/json/Json.h"
#include "engine/prefs/EncryptedPrefs.h"
#include "framework/core/PrefsStore.h"
#include "game/app/SaveData.h"

namespace Autoplay {

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, which lets WaitForResume poll a log its
// child has yet to create.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Yields -1 when the record or member is absent or not an integer. Lost compares with a plain
// less-than, so a count of 3 that vanishes reads as 3 to -1 and is reported as a loss.
int SavedIntAt(const Engine::Json& doc, const char* record, const char* member) {
    const auto r = doc.find(record);
    if (r == doc.end() || !r->is_object()) return -1;
    const auto m = r->find(member);
    return m != r->end() && m->is_number_integer() ? m->get<int>() : -1;
}

std::vector<int> IntsAt(const Engine::Json& doc, const char* record, const char* member) {
    std::vector<int> values;
    const auto r = doc.find(record);
    if (r == doc.end() || !r->is_object()) return values;
    const auto m = r->find(member);
    if (m == r->end() || !m->is_array()) return values;
    // An entry that is not an integer still takes a slot, as -1, so that indices keep matching
    // between two snapshots.
    for (const Engine::Json& v : *m) values.push_back(v.is_number_integer() ? v.get<int>() : -1);
    return values;
}

// What the save on the disk holds, as far as the checks compare it.
struct Snapshot {
    // Compared only with the resume line; Lost leaves it out, so a position that moves back is not
    // a loss by itself.
    std::tuple<int, int, int> position;
    std::tuple<int, int, int> highest;
    int totalMoney = 0;
    int gameOvers = 0;
    int merges = 0;
    std::vector<int> cardRanks;
    std::vector<int> cardExps;
};

// None when there is no store yet, or no document in it; `fault` when the store or the document is damaged.
std::optional<Snapshot> ReadSnapshot(const RunOptions& run, std::string& fault) {
    Engine::Json settings;
    if (!Engine::ParseJson(ReadText(fs::path(run.assetsDir) / "settings/Prefs.json"), settings) ||
        !settings.contains("passphrase")) {
        fault = "the store's settings give no passphrase";
        return std::nullopt;
    }
    Engine::EncryptedPrefs prefs;
    const Engine::PrefsStatus status = prefs.Open(fs::path(run.dataDir), BrelFramework::Fw::PrefsStore::FileName,
                                                  settings["passphrase"].get<std::string>());
    // Returning none with `fault` left empty means there is no save yet; checkStart relies on that
    // to tell a missing save from a damaged one.
    if (status == Engine::PrefsStatus::Created) return std::nullopt;
    // A kill between moving the file to its backup and renaming the new one in leaves the backup: the store's own
    // recovery, which the game's next start takes too.
    if (status != Engine::PrefsStatus::Loaded && status != Engine::PrefsStatus::RestoredFromBackup) {
        fault = fmt::format("the store did not open cleanly ({})", Engine::PrefsStatusText(status));
        return std::nullopt;
    }
    const std::optional<std::string> text = prefs.GetString(SaveData::SaveDataKey);
    if (!text) return std::nullopt;
    Engine::Json doc;
    if (!Engine::ParseJson(*text, doc) || !doc.is_object()) {
        fault = "the save document is not a JSON object";
        return std::nullopt;
    }
    Snapshot s;
    s.position = {SavedIntAt(doc, "_battleSaveData", "_currentAreaId"),
                  SavedIntAt(doc, "_battleSaveData", "_currentStageId"),
                  SavedIntAt(doc, "_battleSaveData", "_currentWaveNo")};
    s.highest = {SavedIntAt(doc, "_recordSaveData", "_highestAreaId"),
                 SavedIntAt(doc, "_recordSaveData", "_highestStageId"),
                 SavedIntAt(doc, "_recordSaveData", "_highestWaveNo")};
    s.totalMoney = SavedIntAt(doc, "_commonSaveData", "_totalMoney");
    s.gameOvers = SavedIntAt(doc, "_recordSaveData", "_gameOverCount");
    s.merges = SavedIntAt(doc, "_recordSaveData", "_totalMergeCount");
    s.cardRanks = IntsAt(doc, "_cardBookSaveData", "_cardRanks");
    s.cardExps = IntsAt(doc, "_cardBookSaveData", "_cardExps");
    return s;
}

std::string Position(const std::tuple<int, int, int>& p) {
    return fmt::format("area {} stage {} wave {}", std::get<0>(p), std::get<1>(p), std::get<2>(p));
}

// What the later save lost of the earlier one.
std::string Lost(const Snapshot& before, const Snapshot& after) {
    // Tuples compare from the left, area first, then stage, then wave: going from (2, 1, 3) to (1,
    // 9, 9) is a loss, while (1, 9, 9) to (2, 1, 1) is progress.
    if (after.highest < before.highest)
        return fmt::format("the best progress went back from {} to {}", Position(before.highest),
                           Position(after.highest));
    if (after.totalMoney < before.totalMoney)
        return fmt::format("the money earned went back from {} to {}", before.totalMoney, after.totalMoney);
    if (after.gameOvers < before.gameOvers)
        return fmt::format("the game overs went back from {} to {}", before.gameOvers, after.gameOvers);
    if (after.merges < before.merges)
        return fmt::format("the merges went back from {} to {}", before.merges, after.merges);
    // A later list may be longer but not shorter: ranks {3, 2} followed by {3} report that entry 1
    // lost its rank. The first loss found is the one returned.
    for (const auto& [earlier, later, what] : {std::tuple{&before.cardRanks, &after.cardRanks, "rank"},
                                               std::tuple{&before.cardExps, &after.cardExps, "experience"}})
        for (size_t i = 0; i < earlier->size(); ++i)
            if (i >= later->size() || (*later)[i] < (*earlier)[i])
                return fmt::format("card book entry {} lost its {}", i, what);
    return {};
}

// This program again, on the same folders, its output into `log`; the child's pid, or -1.
pid_t Spawn(const char* self, const std::vector<std::string>& args, const fs::path& log) {
    // The pointers borrow from `self` and `args`, which must outlive the execv call. The array is
    // built before the fork, so the child has only system calls left to make.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(self));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    // The parent leaves here, with the pid or with -1 when the fork failed; everything below runs
    // in the child.
    if (pid != 0) return pid;
    const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        dup2(fd, STDOUT_FILENO);
        dup2(fd, STDERR_FILENO);
        close(fd);
    }
    execv(self, argv.data());
    // Reached only when execv failed. _exit skips the exit handlers and stdio buffers copied from
    // the parent, which would otherwise print the parent's pending output twice. The 127 then
    // shows up as a run that ended by itself.
    _exit(127);
}

// The resume line's position, if the run got that far.
std::optional<std::tuple<int, int, int>> ResumedAt(const std::string& output) {
    const size_t at = output.find("resume: ");
    if (at == std::string::npos) return std::nullopt;
    int a = 0;
    int s = 0;
    int w = 0;
    // All three numbers must parse; a line cut off by the kill before its third number counts as
    // no resume.
    if (std::sscanf(output.c_str() + at, "resume: area %d stage %d wave %d", &a, &s, &w) != 3) return std::nullopt;
    return std::tuple{a, s, w};
}

// Waits until the run printed where it resumed or a minute went by; false with its status when it ended first.
bool WaitForResume(pid_t pid, const fs::path& log, int& status) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (std::chrono::steady_clock::now() < until) {
        // The log is looked at before the process, so a run that printed its line and then ended
        // still gives true. It stays unreaped, and the caller's waitpid collects its real status.
        if (ReadText(log).find("resume: ") != std::string::npos) return true;
        // This reaps the child, so after false the caller must neither signal nor wait for that
        // pid again.
        if (waitpid(pid, &status, WNOHANG) == pid) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // A timeout also gives true, because the child is still running and the caller has to kill it.
    return true;
}

std::string FirstErrorLine(const std::string& output) {
    const size_t at = output.find("[error]");
    if (at == std::string::npos) return {};
    // With no newline after the marker, find gives npos and the huge count is clamped by substr,
    // so an unfinished last line comes back whole.
    return output.substr(at, output.find('\n', at) - at);
}

}  // namespace

int RunFaults(const RunOptions& run, const FaultOptions& faults, const char* self) {
    std::mt19937 rng(run.seed);
    // Appending to the string puts the logs beside the data folder, not inside it: "/tmp/a" gives
    // "/tmp/a.logs".
    const fs::path logs = fs::path(run.dataDir).string() + ".logs";
    fs::create_directories(logs);
    fs::create_directories(run.dataDir);
    std::vector<std::string> failures;
    int resumesChecked = 0;
    std::string fault;
    // A save already in the folder is the first baseline, so the first run is checked against it
    // too.
    std::optional<Snapshot> saved = ReadSnapshot(run, fault);
    if (!fault.empty()) failures.push_back("before the first run: " + fault);

    const auto childArgs = [&](uint32_t seed, int waves) {
        std::vector<std::string> args = {"--data-dir", run.dataDir,          "--assets", run.assetsDir,
                                         "--seed",     std::to_string(seed), "--quiet"};
        if (waves > 0) args.insert(args.end(), {"--waves", std::to_string(waves)});
        if (!run.fontDir.empty()) args.insert(args.end(), {"--font-dir", run.fontDir});
        return args;
    };
    // One start: what it printed must agree with the save it started from, and no save may lose anything.
    const auto checkStart = [&](int index, const std::string& output) {
        if (const std::string error = FirstErrorLine(output); !error.empty())
            failures.push_back(fmt::format("run {}: {}", index, error));
        // Skipped when the run died before its resume line or when there was no save to compare
        // with. It must come before `saved` is replaced below, since the run resumed from the
        // older save.
        if (const auto resumed = ResumedAt(output); resumed && saved) {
            ++resumesChecked;
            if (*resumed != saved->position)
                failures.push_back(fmt::format("run {} resumed at {}, the save stands at {}", index, Position(*resumed),
                                               Position(saved->position)));
        }
        std::string damaged;
        std::optional<Snapshot> now = ReadSnapshot(run, damaged);
        if (!damaged.empty()) failures.push_back(fmt::format("after run {}: {}", index, damaged));
        if (saved && !now && damaged.empty()) failures.push_back(fmt::format("after run {}: the save is gone", index));
        if (saved && now)
            if (const std::string lost = Lost(*saved, *now); !lost.empty())
                failures.push_back(fmt::format("after run {}: {}", index, lost));
        // The baseline moves on even after a loss, so one loss is reported once: money going 500,
        // 300, 320 fails only at 300. When the read gave nothing, the last good snapshot stays.
        if (now) saved = now;
    };

    // Both ends are included, so `killWithinMs` must be at least 1.
    std::uniform_int_distribution<int> moment(1, faults.killWithinMs);
    // The limit is tested between runs, and one run can add several failures, so the list may end
    // up longer than ten.
    for (int i = 0; i < faults.runs && failures.size() < 10; ++i) {
        const fs::path log = logs / fmt::format("run-{:04}.log", i);
        // Each run gets its own seed: with seed 7 and 3 runs the killed ones use 7, 8 and 9, and
        // the last run 10. Zero waves leaves out the --waves argument.
        const pid_t pid = Spawn(self, childArgs(run.seed + static_cast<uint32_t>(i), 0), log);
        if (pid < 0) {
            failures.push_back("could not start a run");
            break;
        }
        // Every other run is killed once it has reached the battle, so the resume checks run however long a
        // start takes on a busy machine (fsyncs behind a build can hold it for seconds); the others die
        // wherever the moment falls, the start included.
        const int delayMs = moment(rng);
        int status = 0;
        // Even runs count the delay from the spawn, odd ones from the resume line. When
        // WaitForResume gives false, `status` is already filled in and the kill is skipped.
        if (i % 2 == 0 || WaitForResume(pid, log, status)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
            kill(pid, SIGKILL);
            // Waiting makes sure the process is gone before checkStart opens the store. If the run
            // had ended before the signal, this returns its own exit status, which the next test
            // reports.
            waitpid(pid, &status, 0);
        }
        if (!(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL))
            failures.push_back(fmt::format("run {} ended by itself before its kill: {}", i, ReadText(log)));
        checkStart(i, ReadText(log));
    }
    // The last run plays a wave to its end and stops by itself.
    const fs::path log = logs / "run-last.log";
    const pid_t pid = Spawn(self, childArgs(run.seed + static_cast<uint32_t>(faults.runs), 1), log);
    int status = 0;
    // After a failed fork pid is -1, which waitpid would take to mean any child. There is no time
    // limit here: the run has to end by itself.
    if (pid > 0) waitpid(pid, &status, 0);
    const std::string output = ReadText(log);
    // The pid is tested first because `status` is still 0 after a failed fork, and 0 reads as a
    // normal exit with code 0.
    if (pid < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        failures.push_back("the last run did not pass:\n" + output);
    checkStart(faults.runs, output);

    std::printf("fault runs: %d kill(s), %d resume(s) checked against the save; now at %s\n", faults.runs,
                resumesChecked, saved ? Position(saved->position).c_str() : "no save");
    for (const std::string& failure : failures) std::printf("FAILED: %s\n", failure.c_str());
    std::printf("fault runs %s\n", failures.empty() ? "passed" : "failed");
    return failures.empty() ? 0 : 1;
}

}  // namespace Autoplay
