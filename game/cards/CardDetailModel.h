#pragma once

#include "engine/reactive/Disposable.h"
#include "engine/reactive/ReactiveProperty.h"

enum class CardDetailVisibility : int {
    Hide = 0,
    Show = 1,
};

// The card detail popup of a scene: callers set the card, then show it. The popup fills itself from CardId.
class CardDetailModel : public Engine::IDisposable {
public:
    CardDetailModel() = default;
    CardDetailModel(const CardDetailModel&) = delete;
    CardDetailModel& operator=(const CardDetailModel&) = delete;

    Engine::ReactiveProperty<CardDetailVisibility> Visibility{CardDetailVisibility::Hide};
    // 0: no card.
    Engine::ReactiveProperty<int> CardId{0};

    // The same id is announced again, so reopening a card shows its current rank.
    void SetCardId(int cardId) { CardId.SetValueAndForceNotify(cardId); }
    void Show() { Visibility.SetValue(CardDetailVisibility::Show); }
    void Dispose() override;
};
