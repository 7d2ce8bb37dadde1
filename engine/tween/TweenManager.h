#pragma once

#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/tween/TweenCore.h"

namespace Engine {

// The running top-level tweens of a runtime. Auto tweens advance in FramePhase::Tween in the order they were
// made; tweens made during the update first move in the next frame. A tween whose callback throws is logged.
class TweenManager : public RuntimeService {
public:
    TweenManager();
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    void Add(std::shared_ptr<TweenCore> tween);
    void Update(float deltaTime, float unscaledDeltaTime);
    // Kills the running top-level tweens whose target is `target`; returns how many.
    int KillTarget(const void* target, bool complete);
    int KillAll(bool complete);
    bool IsTweening(const void* target) const;
    int ActiveCount() const;

    static std::shared_ptr<TweenCore> NewSequenceCore();

private:
    void Compact();

    std::vector<std::shared_ptr<TweenCore>> _tweens;
    int _updating = 0;
    bool _holes = false;  // a dead or sequenced tween waits to be dropped
    Runtime::HookId _hook = 0;
};

}  // namespace Engine
