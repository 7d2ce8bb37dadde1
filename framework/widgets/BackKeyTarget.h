#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace Engine {
class Button;
}

namespace BrelFramework::Fw {

// Marks the button that closes its window (its Close, "No thanks" or Cancel button). The phone's back key
// (Escape on the desktop) presses the marked button of the topmost window as a tap would, with its sound; a
// window without one, or a screen without any window, ignores the key. Topmost means that a tap in the button's
// middle would reach it (no dim or window above it), among those the highest canvas, then the last shown.
class BackKeyTarget : public Engine::Component {
public:
    BackKeyTarget() = default;
    BackKeyTarget(const BackKeyTarget& other) = default;

    // The engine button on the same object.
    Engine::Button* GetButton() const;
    // Whether a back press now would press this button.
    bool IsReachable() const;
    // Presses the topmost target's button; false when no target is reachable.
    static bool PressTopmost();

    void OnEnable() override;
    void OnDisable() override;
};

// The targets shown, in the order they were shown, and the host's back key they answer.
class BackKeyService : public Engine::RuntimeService {
public:
    BackKeyService();
    ~BackKeyService() override;
    BackKeyService(const BackKeyService&) = delete;
    BackKeyService& operator=(const BackKeyService&) = delete;

    void Add(BackKeyTarget* target);
    void Remove(BackKeyTarget* target);
    bool PressTopmost();

private:
    std::vector<Engine::Ref<BackKeyTarget>> _targets;
    int _listener = 0;
};

}  // namespace BrelFramework::Fw
