#pragma once

#include "engine/core/Ref.h"
#include "game/services/ChildLifetimeScopeBase.h"

class ReadCardListView;
class SortButtonView;
class ToggleView;

// The deck list's scope: its view and presenter, its own sort order, and the scene's detail switch.
class ReadCardListLifetimeScope : public ChildLifetimeScopeBase {
public:
    ReadCardListLifetimeScope() = default;
    ReadCardListLifetimeScope(const ReadCardListLifetimeScope& other) = default;

    void SetReadCardListView(ReadCardListView* view) { _readCardListView = view; }
    void SetSortButtonView(SortButtonView* view) { _sortButtonView = view; }
    void SetToggleView(ToggleView* view) { _toggleView = view; }

protected:
    void Configure(Engine::ContainerBuilder& builder) override;

private:
    Engine::Ref<ReadCardListView> _readCardListView;
    Engine::Ref<SortButtonView> _sortButtonView;
    Engine::Ref<ToggleView> _toggleView;
};
