#pragma once

#include "engine/reactive/Disposable.h"

// A hit effect holds no state of its own.
class HitEffectModel : public Engine::IDisposable {
public:
    void Dispose() override {}
};
