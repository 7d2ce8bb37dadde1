/*
 * Carries a counter model's announcements to its widget. Updates go straight through, while a drop
 * queues its number and starts a coin, and the coin's arrival shows the next number and lowers the
 * model's pending count. Without a view the numbers are not shown, but the pending count is still
 * settled.
 */
#pragma once

#include <deque>
#include <memory>

#include "engine/async/CancellationTokenSource.h"
#include "engine/core/Ref.h"
#include "engine/di/EntryPoints.h"
#include "engine/reactive/AddTo.h"
#include "engine/reactive/Disposable.h"
#include "game/combat/CounterBoxModel.h"
#include "game/combat/MoneyBoxView.h"

// Binds a counter box model to its box widget. Each coin's number waits in a queue, oldest first, so the box
// shows the numbers in the order the drops were made, whichever coin lands first.
template <class TModel>
class CounterBoxPresenter : public Engine::IDisposable, public Engine::IInitializable {
public:
    CounterBoxPresenter(Engine::Ref<MoneyBoxView> view, std::shared_ptr<TModel> model)
        : view(std::move(view)), model(std::move(model)) {
        MoneyBoxView* v = this->view.Get();
        // Both subscriptions are tied to the view, so they end when it does.
        Engine::AddTo(this->model->Updated().Subscribe([this](const CounterUpdate& u) { OnUpdated(u); }), v);
        Engine::AddTo(this->model->Dropped().Subscribe([this](const CounterDrop& d) { OnDropped(d); }), v);
    }

    void Initialize() override {}

    void Dispose() override {
        // A repeated call stops here, so the model and the token source are disposed once.
        if (disposed) return;
        disposed = true;
        cancellation.Cancel();
        cancellation.Dispose();
        model->Dispose();
    }

    size_t QueuedCount() const { return displayQueue.size(); }

private:
    void OnUpdated(const CounterUpdate& update) {
        if (view) view->SetMoney(update.Value, update.Mode == CounterUpdateMode::CountUp);
    }
    void OnDropped(const CounterDrop& drop) {
        // Queued before the coin starts, because without a view the arrival runs at once and takes
        // the number out again.
        displayQueue.push_back(drop.Value);
        if (view)
            view->StartShooting(drop.Position, [this] { OnCoinArrived(); });
        else
            OnCoinArrived();
    }
    // With 10 and then 20 queued, the first landing shows 10 and the next 20, even if the second
    // coin was the faster one.
    void OnCoinArrived() {
        int number = 0;
        if (!displayQueue.empty()) {
            number = displayQueue.front();
            displayQueue.pop_front();
        }
        if (view) view->SetMoney(number, true);
        model->CompleteDrop();
    }

    Engine::Ref<MoneyBoxView> view;
    std::shared_ptr<TModel> model;
    Engine::CancellationTokenSource cancellation;
    std::deque<int> displayQueue;
    bool disposed = false;
};
