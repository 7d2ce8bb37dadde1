#pragma once

#include "engine/reactive/Disposable.h"
#include "engine/reactive/ReactiveProperty.h"
#include "game/battle/IBossChallengeMenu.h"

enum class BossChallengeMenuVisibility : int {
    Show = 0,
    Hide = 1,
};

// The boss challenge menu of the battle scene: whether it is open and the challenge it shows.
class BossChallengeMenuModel : public IBossChallengeMenu, public Engine::IDisposable {
public:
    BossChallengeMenuModel() = default;
    BossChallengeMenuModel(const BossChallengeMenuModel&) = delete;
    BossChallengeMenuModel& operator=(const BossChallengeMenuModel&) = delete;

    Engine::ReactiveProperty<BossChallengeMenuVisibility> Visibility{BossChallengeMenuVisibility::Hide};
    Engine::ReactiveProperty<int> SelectedChallengeId{1};

    void Show() override { Visibility.SetValue(BossChallengeMenuVisibility::Show); }
    // The level after the highest cleared one and every one below it are open (for any saved highest id).
    static bool IsLevelOpen(int id, int highestId) { return static_cast<long long>(highestId) + 1 >= id; }
    bool IsShown() const override { return Visibility.Value() != BossChallengeMenuVisibility::Hide; }
    void Dispose() override;
};
