#pragma once

#include "engine/core/Event.h"
#include "engine/core/Runtime.h"

namespace Engine {

// What the host tells the game beyond pointers: the phone's back button (Escape on the desktop) and the end of
// the application.
class HostEvents : public RuntimeService {
public:
    HostEvents();
    ~HostEvents() override;
    HostEvents(const HostEvents&) = delete;
    HostEvents& operator=(const HostEvents&) = delete;

    static HostEvents& Get() { return Runtime::Current().GetService<HostEvents>(); }

    // Raised in FramePhase::Input, after the frame's pointer events, once per press.
    Event<>& BackPressed() { return _backPressed; }
    // Raised once, after the last frame and before anything is torn down (the window closed, Application::Quit,
    // the frame limit): the place to save.
    Event<>& Quitting() { return _quitting; }

    // The host saw the back button; the game hears of it in the next frame's input phase.
    void QueueBackPress() { ++_queuedBack; }
    // Raises Quitting unless it was raised already.
    void NotifyQuitting();
    bool HasQuit() const { return _quit; }

private:
    void DispatchBack();

    Event<> _backPressed;
    Event<> _quitting;
    int _queuedBack = 0;
    bool _quit = false;
    Runtime::HookId _hook = 0;
};

}  // namespace Engine
