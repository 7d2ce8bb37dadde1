/*
 * Holds back presses until the runtime's input phase and announces quitting a single time.
 */
#include "engine/host/HostEvents.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace Engine {

HostEvents::HostEvents() {
    _hook = Runtime::Current().AddHook(FramePhase::Input, [this] { DispatchBack(); });
}

HostEvents::~HostEvents() {
    // The hook captures this object, so it must not outlive it while a runtime is current.
    if (Runtime* rt = Runtime::TryCurrent()) rt->RemoveHook(_hook);
}

void HostEvents::DispatchBack() {
    // Presses queued by a handler wait for the next frame.
    const int presses = _queuedBack;
    _queuedBack = 0;
    for (int i = 0; i < presses; ++i) _backPressed.Invoke();
}

void HostEvents::NotifyQuitting() {
    if (_quit) return;
    // Set before the handlers run, so a handler that calls this again returns at once.
    _quit = true;
    try {
        _quitting.Invoke();
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception while quitting: ") + e.what());
    }
}

}  // namespace Engine
