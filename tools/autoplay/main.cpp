// autoplay: the game played headless by a bot through its screens, stage after stage, with a progress line per
// stage and a summary; --fault-runs kills such runs at random moments and checks what each restart resumes.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "tools/autoplay/AutoplayRun.h"
#include "tools/autoplay/FaultRuns.h"

namespace {

// Goes to stdout with status 0 for --help and to stderr with status 2 after a wrong command line.
// The text is a plain literal, so a default or limit changed in the code has to be changed here by
// hand.
constexpr const char* kUsage =
    "usage: autoplay --data-dir DIR [option...]\n"
    "  --data-dir DIR       the player's data folder (a fresh one starts a new player; required)\n"
    "  --assets DIR         the game's data folder (default: the one it was built with)\n"
    "  --font-dir DIR       where DejaVuSans.ttf and DejaVuSans-Bold.ttf are\n"
    "  --seed N             seeds the game and the bot (default 1)\n"
    "  --stages N           stop after N stage ends, cleared or lost\n"
    "  --waves N            stop after N waves fought\n"
    "  --max-frames N       fail when the run has not stopped by then\n"
    "  --soak               fail when live objects, subscriptions or tasks grow by 5%, or memory by 10%\n"
    "  --save-out FILE      write the final save document to FILE\n"
    "  --screenshot FILE    draw every frame; write the last one to FILE\n"
    "  --device-clock       read the device's clock (default: a fixed one that moves with the frames)\n"
    "  --quiet              print only the resume line and the summary\n"
    "  --fault-runs N       kill N runs at random moments (SIGKILL), restart each and check the save\n"
    "  --kill-within MS     the latest moment of a kill after a start (default 4000)\n"
    "exit status: 0 passed, 1 a check failed, 2 a wrong command line\n";

// True only when the whole text is one number from 0 up. std::from_chars accepts no leading space
// or plus sign and stops at the first foreign character, so the test on end is what turns "12x"
// down. By then out already holds 12, and "-3" likewise leaves -3 in it, so callers must look at
// the result before they use the value.
bool Number(std::string_view text, long long& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size() && out >= 0;
}

}  // namespace

int main(int argc, char** argv) {
    Autoplay::RunOptions run;
    run.assetsDir = VESSIN_ASSETS_DIR;
    Autoplay::FaultOptions faults;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        long long n = 0;
        // Moves i past the value only when it was accepted. After a failure i still points at the
        // option, which is why the error message below can print argv[i] as the culprit.
        const auto number = [&](long long& into) {
            if (!hasValue || !Number(argv[i + 1], into)) return false;
            ++i;
            return true;
        };
        // Takes the next argument whatever it looks like, so "--save-out --quiet" names a file
        // "--quiet". An empty value is refused, which lets an empty string in the options stand
        // for "not given".
        const auto text = [&](std::string& into) {
            if (!hasValue || std::string_view(argv[i + 1]).empty()) return false;
            into = argv[++i];
            return true;
        };
        bool ok = true;
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg == "--data-dir") {
            ok = text(run.dataDir);
        } else if (arg == "--assets") {
            ok = text(run.assetsDir);
        } else if (arg == "--font-dir") {
            ok = text(run.fontDir);
        } else if (arg == "--seed") {
            // The limit is tested on the long long, before the cast narrows it. The cast also runs
            // for a refused value, without effect, because the program then ends with 2 before the
            // options are used.
            ok = number(n) && n <= 0xFFFFFFFFLL;
            run.seed = static_cast<uint32_t>(n);
        } else if (arg == "--stages") {
            ok = number(n) && n <= 1000000;
            run.stages = static_cast<int>(n);
        } else if (arg == "--waves") {
            ok = number(n) && n <= 100000000;
            run.waves = static_cast<int>(n);
        } else if (arg == "--max-frames") {
            // Read straight into the option, with no upper limit but that of long long.
            ok = number(run.maxFrames);
        } else if (arg == "--soak") {
            run.soak = true;
        } else if (arg == "--save-out") {
            ok = text(run.saveOut);
        } else if (arg == "--screenshot") {
            ok = text(run.screenshot);
        } else if (arg == "--device-clock") {
            run.fixedClock = false;
        } else if (arg == "--quiet") {
            run.quiet = true;
        } else if (arg == "--fault-runs") {
            // 0 is accepted and means an ordinary run, since the fault runs start only for a count
            // above 0.
            ok = number(n) && n <= 100000;
            faults.runs = static_cast<int>(n);
        } else if (arg == "--kill-within") {
            ok = number(n) && n >= 1 && n <= 3600000;
            faults.killWithinMs = static_cast<int>(n);
        } else {
            ok = false;
        }
        if (!ok) {
            std::fprintf(stderr, "autoplay: %s: unknown, or its value is missing or wrong\n%s", argv[i], kUsage);
            return 2;
        }
    }
    if (run.dataDir.empty()) {
        std::fprintf(stderr, "autoplay: --data-dir is required\n%s", kUsage);
        return 2;
    }
    // Both folders are fixed against the current directory here, so a later change of directory
    // cannot move them. The other paths stay as they were typed.
    run.dataDir = std::filesystem::absolute(run.dataDir).string();
    run.assetsDir = std::filesystem::absolute(run.assetsDir).string();
    Engine::Log::SetConsoleLevel(Engine::LogLevel::Warning);
    // The fault runs take the same run options and also argv[0], the name this program was started
    // by. Either way the callee's result becomes the exit status.
    if (faults.runs > 0) return Autoplay::RunFaults(run, faults, argv[0]);
    return Autoplay::RunAutoplay(run);
}
