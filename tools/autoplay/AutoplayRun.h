#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Engine {
class DrawList;
}

namespace Autoplay {

// The cost of each fighting frame (the battle's Battling phase), for the benchmarks.
struct FrameCosts {
    // Stop the run once so many frames are measured.
    int wanted = 0;
    // The allocations made so far, when the caller counts them.
    long (*allocations)() = nullptr;
    std::vector<double> seconds;
    // The frame thread's own CPU time in each, and how often it was preempted (involuntary context switches):
    // wall time well above the CPU time with no preemption is time the frame waited (a file written, a lock).
    std::vector<double> cpuSeconds;
    std::vector<long> preemptions;
    std::vector<long> allocated;
    // The frame number (from the run's start) of each measured frame.
    std::vector<long long> frameNumbers;
    // Every frame builds its draw list, as a window's frame does; the measured frames' building (the layout
    // pass before it included) is timed on its own too.
    bool drawLists = false;
    std::vector<double> drawListSeconds;
    // After each measured frame, outside its timing, with the frame's draw list (null without drawLists).
    std::function<void(const Engine::DrawList*)> afterFrame;
    // Given one fighting frame's draw list, halfway through the measured frames (that frame is not measured).
    std::function<void(const Engine::DrawList&)> onDrawList;
};

// What one autoplay run is asked to do.
struct RunOptions {
    std::string assetsDir;
    std::string dataDir;
    std::string fontDir;
    uint32_t seed = 1;
    // Stop after so many stage ends (cleared or lost), or so many waves fought; 0 for no limit.
    int stages = 0;
    int waves = 0;
    // A run that has not stopped by then fails.
    long long maxFrames = 20'000'000;
    // Frames without a step of the battle after which the run counts as stuck.
    int stuckFrames = 20'000;
    // The leak checks over the run: live objects, subscriptions and tasks within 5%, memory within 10%.
    bool soak = false;
    // The final save document, as the store holds it, written to this file.
    std::string saveOut;
    // Every frame drawn headless; the last one (or the one a stuck run stopped on) written to this PNG.
    std::string screenshot;
    // Only the summary and failures.
    bool quiet = false;
    // Saves written off the frame's thread, as the game's window has them; the stored document is the same, and
    // its files are on disk when the run returns.
    bool backgroundSaves = false;
    // The wall clock moves with the frames from a fixed moment, so a run repeats byte for byte.
    bool fixedClock = true;
    // Filled frame by frame while the battle fights.
    FrameCosts* frameCosts = nullptr;
};

// Boots the game headless as `vessin --headless` does, with the bot at the screen, and plays until a limit. It
// prints a line when it resumes, one per stage end and a summary; a run fails (exit code 1) on an error line in
// the log, a save document that does not read back unchanged after a stage, a stuck battle or, with `soak`, a
// count that grows.
int RunAutoplay(const RunOptions& options);

}  // namespace Autoplay
