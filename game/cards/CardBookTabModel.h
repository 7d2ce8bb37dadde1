#pragma once

#include "engine/reactive/Disposable.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/reactive/Subject.h"

// One tab of the card book: whether it is the selected one, and its taps (each carrying the tab's index).
class CardBookTabModel : public Engine::IDisposable {
public:
    explicit CardBookTabModel(int index) : Index(index) {}
    CardBookTabModel(const CardBookTabModel&) = delete;
    CardBookTabModel& operator=(const CardBookTabModel&) = delete;

    const int Index;
    Engine::ReactiveProperty<bool> Selected{false};
    Engine::Subject<int> Clicked;

    void SetSelected(bool selected) { Selected.SetValue(selected); }
    void NotifyClicked() { Clicked.OnNext(Index); }
    void Dispose() override {
        Selected.Dispose();
        Clicked.Dispose();
    }
};
