#pragma once

#include "game/cards/CardListWindowView.h"

enum class MergeCardListTextKind : int {
    HeaderTitle = 0,
    Button = 1,
};

// The merge list's window: the close button and the layout root of the cards, inside a scroll view. Its labels
// are indexed by MergeCardListTextKind.
class MergeCardListView : public CardListWindowView {
public:
    MergeCardListView();
    MergeCardListView(const MergeCardListView& other) = default;

    // The cards stay under the card root.
    void Hide();
};
