#pragma once

#include "engine/reactive/Disposable.h"
#include "engine/reactive/ReactiveProperty.h"

enum class BattleSpeedPopupVisibility : int {
    Show = 0,
    Hide = 1,
};

enum class BattleSpeedPopupResult : int {
    None = 0,
    Revived = 1,  // the ad granted its reward
    NoThanks = 2,
};

// The speed-up offer: whether it is open and how its last showing ended.
class BattleSpeedPopupModel : public Engine::IDisposable {
public:
    BattleSpeedPopupModel() = default;
    BattleSpeedPopupModel(const BattleSpeedPopupModel&) = delete;
    BattleSpeedPopupModel& operator=(const BattleSpeedPopupModel&) = delete;

    Engine::ReactiveProperty<BattleSpeedPopupVisibility> Visibility{BattleSpeedPopupVisibility::Hide};
    BattleSpeedPopupResult Result = BattleSpeedPopupResult::None;

    // Opening it again while it is open only clears the result.
    void Show() {
        Visibility.SetValue(BattleSpeedPopupVisibility::Show);
        Result = BattleSpeedPopupResult::None;
    }
    // The result is set after the popup is hidden.
    void Close(BattleSpeedPopupResult result) {
        Visibility.SetValue(BattleSpeedPopupVisibility::Hide);
        Result = result;
    }
    void Dispose() override { Visibility.Dispose(); }
};
