#pragma once

#include "engine/reactive/Disposable.h"
#include "engine/reactive/Subject.h"

// One level-up row: its id (the growth kind it shows) and its taps.
class LevelUpMenuItemModel : public Engine::IDisposable {
public:
    explicit LevelUpMenuItemModel(int id) : _id(id) {}
    LevelUpMenuItemModel(const LevelUpMenuItemModel&) = delete;
    LevelUpMenuItemModel& operator=(const LevelUpMenuItemModel&) = delete;

    int Id() const { return _id; }
    void Click() { _clicked.OnNext(_id); }
    const Engine::Subject<int>& Clicked() const { return _clicked; }
    void Dispose() override { _clicked.Dispose(); }

private:
    int _id;
    Engine::Subject<int> _clicked;
};
