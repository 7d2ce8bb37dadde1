#pragma once

#include "game/cards/CardListWindowView.h"

enum class ReadCardListTextKind : int {
    HeaderTitle = 0,
    Button = 1,
};

// The deck list's window: a close button and the cards' layout root. Its labels are indexed by
// ReadCardListTextKind.
class ReadCardListView : public CardListWindowView {
public:
    ReadCardListView();
    ReadCardListView(const ReadCardListView& other) = default;

    // Hides the list and destroys the cards it showed.
    void HideAndCardDestroy();
};
