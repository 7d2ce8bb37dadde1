/*
 * Holds one sort direction as an observable value that starts ascending; Toggle flips it, and
 * subscribers follow it through OrderProperty.
 */
#pragma once

#include "engine/reactive/Disposable.h"
#include "engine/reactive/ReactiveProperty.h"
#include "game/cards/SortOrder.h"

// The sort direction of one card list; each list's scope has its own.
class SortOrderModel : public Engine::IDisposable {
public:
    SortOrderModel() = default;
    SortOrderModel(const SortOrderModel&) = delete;
    SortOrderModel& operator=(const SortOrderModel&) = delete;

    SortOrder Order() const { return _order.Value(); }
    // Handed out const, so that other code can subscribe while changes go through Toggle.
    const Engine::ReactiveProperty<SortOrder>& OrderProperty() const { return _order; }

    void Toggle() {
        _order.SetValue(_order.Value() == SortOrder::Ascending ? SortOrder::Descending : SortOrder::Ascending);
    }
    void Dispose() override { _order.Dispose(); }

private:
    Engine::ReactiveProperty<SortOrder> _order{SortOrder::Ascending};
};
