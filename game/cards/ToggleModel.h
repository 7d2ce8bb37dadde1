#pragma once

#include "engine/reactive/Disposable.h"
#include "engine/reactive/ReactiveProperty.h"

// The scene-wide card detail switch: every card list of the scene shows its cards' detail buttons while it is
// on. Setting the value it already has tells nobody.
class ToggleModel : public Engine::IDisposable {
public:
    ToggleModel() = default;
    ToggleModel(const ToggleModel&) = delete;
    ToggleModel& operator=(const ToggleModel&) = delete;

    bool IsOn() const { return _isOn.Value(); }
    const Engine::ReactiveProperty<bool>& IsOnProperty() const { return _isOn; }

    void SetOn(bool on) { _isOn.SetValue(on); }
    void Toggle() { _isOn.SetValue(!_isOn.Value()); }
    void Dispose() override { _isOn.Dispose(); }

private:
    Engine::ReactiveProperty<bool> _isOn{false};
};
