#pragma once

#include "engine/core/Ref.h"
#include "game/cards/MergeCardListView.h"
#include "game/cards/SortButtonView.h"
#include "game/cards/ToggleView.h"
#include "game/services/ChildLifetimeScopeBase.h"

// The merge list's scope: its card factory, view and presenter, its own sort order, and the scene's detail
// switch. The list and tutorial models, the card faces, the save and the card book come from the scene.
class MergeCardListLifetimeScope : public ChildLifetimeScopeBase {
public:
    MergeCardListLifetimeScope() = default;
    MergeCardListLifetimeScope(const MergeCardListLifetimeScope& other) = default;

    void SetMergeCardListView(MergeCardListView* view) { _mergeCardListView = view; }
    void SetSortButtonView(SortButtonView* view) { _sortButtonView = view; }
    void SetToggleView(ToggleView* view) { _toggleView = view; }

protected:
    void Configure(Engine::ContainerBuilder& builder) override;

private:
    Engine::Ref<MergeCardListView> _mergeCardListView;
    Engine::Ref<SortButtonView> _sortButtonView;
    Engine::Ref<ToggleView> _toggleView;
};
