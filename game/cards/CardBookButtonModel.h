#pragma once

#include "engine/reactive/Disposable.h"
#include "engine/reactive/ReactiveProperty.h"

// The HUD card book button's badge: an enhancement can be bought.
class CardBookButtonModel : public Engine::IDisposable {
public:
    CardBookButtonModel() = default;
    CardBookButtonModel(const CardBookButtonModel&) = delete;
    CardBookButtonModel& operator=(const CardBookButtonModel&) = delete;

    Engine::ReactiveProperty<bool> Notice{false};
    void SetNotice(bool notice) { Notice.SetValue(notice); }
    void Dispose() override { Notice.Dispose(); }
};
