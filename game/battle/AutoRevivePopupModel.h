#pragma once

#include "engine/reactive/Disposable.h"
#include "engine/reactive/ReactiveProperty.h"

enum class AutoRevivePopupVisibility : int {
    Show = 0,
    Hide = 1,
};

enum class AutoReviveResult : int {
    None = 0,
    Revived = 1,
    NoThanks = 2,
};

// The one revive a run may be offered at a game over; the flow waits for the answer to leave None.
class AutoRevivePopupModel : public Engine::IDisposable {
public:
    AutoRevivePopupModel() = default;
    AutoRevivePopupModel(const AutoRevivePopupModel&) = delete;
    AutoRevivePopupModel& operator=(const AutoRevivePopupModel&) = delete;

    Engine::ReactiveProperty<AutoRevivePopupVisibility> Visibility{AutoRevivePopupVisibility::Hide};
    AutoReviveResult Result = AutoReviveResult::None;

    void Show() {
        Result = AutoReviveResult::None;
        Visibility.SetValue(AutoRevivePopupVisibility::Show);
    }
    void Answer(AutoReviveResult result) {
        Visibility.SetValue(AutoRevivePopupVisibility::Hide);
        Result = result;
    }
    void Dispose() override { Visibility.Dispose(); }
};
