#pragma once

#include <functional>

// The HUD's battle speed button.
class IBattleSpeedView {
public:
    virtual ~IBattleSpeedView() = default;
    // Run on every click.
    virtual void Setup(std::function<void()> onClick) = 0;
    virtual void SetSpeed(float speed) = 0;
};
