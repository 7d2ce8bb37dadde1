#pragma once

#include <vector>

#include "engine/core/Vector3.h"
#include "engine/reactive/Disposable.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/reactive/Subject.h"

enum class CardPickupVisibility : int {
    Show = 0,
    ShowForRare = 1,
    ShowForBonus = 2,
    Hide = 3,
};

// The card the player confirmed, with where its card stood on screen, so the deck takes it from there.
struct PickedCardInfo {
    int CardId = 0;
    Engine::Vector3 Position;
    Engine::Vector3 Scale;
};

// The card pickup after a cleared wave: the flow offers candidates, the window reports the one picked.
class CardPickupModel : public Engine::IDisposable {
public:
    CardPickupModel() = default;
    CardPickupModel(const CardPickupModel&) = delete;
    CardPickupModel& operator=(const CardPickupModel&) = delete;

    // In display order; the rewarded level-up replaces them.
    std::vector<int> CandidateCardIds;
    Engine::ReactiveProperty<CardPickupVisibility> Visibility{CardPickupVisibility::Hide};
    Engine::Subject<PickedCardInfo> PickedCard;

    // A bonus showing wins over a rare one.
    void ShowCandidates(std::vector<int> cardIds, bool rare, bool bonus);
    // Publishes the candidate at `index`; an index outside the candidates is a caller's fault, logged, and
    // publishes nothing.
    void NotifyPicked(int index, Engine::Vector3 position, Engine::Vector3 scale);
    void Hide() { Visibility.SetValue(CardPickupVisibility::Hide); }
    void Dispose() override;
};
