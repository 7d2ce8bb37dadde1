#pragma once

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/host/WindowHost.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/ui/UiSystem.h"

namespace Tools {

// Where a developer tool's screen goes: a window, or the headless backend at phone size, keeping the last frame
// for a screenshot. The caller owns both (the window must outlive the runtime); false when no window opens.
inline bool OpenPreviewDisplay(Engine::Runtime& runtime, bool headless, bool keepLastFrame, const char* tool,
                               std::unique_ptr<Engine::WindowHost>& window, Engine::HeadlessBackend& headlessBackend) {
    if (!headless) {
        std::string error;
        window = Engine::WindowHost::Create(runtime, Engine::WindowSettings{}, error);
        if (!window) {
            Engine::Log::Error("Cannot open the window: " + error + " (" + tool + " --headless runs without one)");
            return false;
        }
        if (keepLastFrame) window->Backend().SetKeepLastFrame(true);
        return true;
    }
    Engine::Screen::SetResolution(540, 960);
    headlessBackend.SetKeepLastFrame(true);
    runtime.GetService<Engine::UiSystem>().SetDrawListConsumer([&headlessBackend](const Engine::DrawList& list) {
        headlessBackend.Render(list, Engine::Screen::Width(), Engine::Screen::Height());
    });
    return true;
}

}  // namespace Tools
