#pragma once

#include "engine/reactive/Disposable.h"
#include "engine/reactive/Observable.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/reactive/Subject.h"
#include "game/battle/BattleBgScrollState.h"

// The battle background's state: whether it scrolls (a walk between waves), and the background ids to show.
class BattleBgModel : public Engine::IDisposable {
public:
    BattleBgModel() = default;
    BattleBgModel(const BattleBgModel&) = delete;
    BattleBgModel& operator=(const BattleBgModel&) = delete;
    ~BattleBgModel() override { Dispose(); }

    void StartScroll() { _scrollState.SetValue(BattleBgScrollState::Scrolling); }
    void ChangeBackground(int bgId) { _backgroundIds.OnNext(bgId); }
    // The presenter's report that the view's scroll has ended.
    void SetScrollState(BattleBgScrollState state) { _scrollState.SetValue(state); }
    BattleBgScrollState ScrollState() const { return _scrollState.Value(); }

    // Delivers the current state on subscription.
    Engine::Observable<BattleBgScrollState> ScrollStateChanged() const { return _scrollState.AsObservable(); }
    Engine::Observable<int> BackgroundChanged() const { return _backgroundIds.AsObservable(); }

    void Dispose() override {
        _scrollState.Dispose();
        _backgroundIds.Dispose();
    }

private:
    Engine::ReactiveProperty<BattleBgScrollState> _scrollState{BattleBgScrollState::Stopped};
    Engine::Subject<int> _backgroundIds;
};
