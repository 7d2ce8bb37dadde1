#pragma once

#include <vector>

#include "engine/reactive/Disposable.h"
#include "engine/reactive/ReactiveProperty.h"

enum class MergeCardListVisibility : int {
    Show = 0,
    Hide = 1,
};

// The merge list between two stages, shared with the battle flow: the flow shows it with the deck, the list
// hands back the cards that are left when the player closes it.
class MergeCardListModel : public Engine::IDisposable {
public:
    MergeCardListModel() = default;
    MergeCardListModel(const MergeCardListModel&) = delete;
    MergeCardListModel& operator=(const MergeCardListModel&) = delete;

    // On Show the cards to list; once hidden, the cards left after merging.
    std::vector<int> CardIds;
    Engine::ReactiveProperty<MergeCardListVisibility> Visibility{MergeCardListVisibility::Hide};

    // The ids are stored before the visibility changes, so its subscribers read them.
    void Show(std::vector<int> cardIds);
    void Hide(std::vector<int> cardIds);
    void Dispose() override { Visibility.Dispose(); }
};
