#pragma once

namespace Engine {

class Runtime;

// Steps a runtime with a fixed frame time and no display: tests and `vessin --headless` run on it, so every run
// with the same inputs is the same.
class HeadlessHost {
public:
    explicit HeadlessHost(Runtime& runtime, double frameSeconds = 1.0 / 60.0);

    void RunFrame();
    void RunFrames(int count);
    // Runs until Application::Quit is asked or `maxFrames` have run; returns the number of frames run.
    int RunUntilQuit(int maxFrames);
    // Runs frames until `condition` holds (checked after each frame) or `maxFrames` have run; true when it held.
    template <class F>
    bool RunUntil(F&& condition, int maxFrames = 10000) {
        for (int i = 0; i < maxFrames; ++i) {
            RunFrame();
            if (condition()) return true;
        }
        return false;
    }
    // The game sent away and brought back, as a phone does it: hidden, it loses the focus and then pauses (and runs
    // no frames); shown, it resumes and then takes the focus back. Nothing happens when nothing changes.
    void SetVisible(bool visible);
    bool Visible() const { return _visible; }
    double FrameSeconds() const { return _frameSeconds; }
    void SetFrameSeconds(double seconds) { _frameSeconds = seconds; }

private:
    Runtime& _runtime;
    double _frameSeconds;
    bool _visible = true;
};

}  // namespace Engine
