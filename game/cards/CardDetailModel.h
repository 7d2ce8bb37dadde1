#pragma once

#include "engine/reactive/Disposable.h"
#include "engine/reactive/ReactiveProperty.h"

enum class CardDetailVisibility : int {
    Hide = 0,
    Show = 1,
};

// Which card the card detail popup shows, and whether it is open.
class CardDetailModel : public Engine::IDisposable {
public:
    CardDetailModel() = default;
    CardDetailModel(const CardDetailModel&) = delete;
    CardDetailModel& operator=(const CardDetailModel&) = delete;

    // The same id again is announced again, so the popup refills (and shows the card's current rank).
    void SetCardId(int cardId);
    void Show() { Visibility.SetValue(CardDetailVisibility::Show); }
    void Dispose() override;

    Engine::ReactiveProperty<CardDetailVisibility> Visibility{CardDetailVisibility::Hide};
    Engine::ReactiveProperty<int> CardId{0};
};
