/*
 * Holds the popup's open or hidden state as a reactive value, which ConfigPresenter follows to
 * switch the view on and off.
 */
#pragma once

#include "engine/reactive/Disposable.h"
#include "engine/reactive/ReactiveProperty.h"

enum class ConfigVisibility : int {
    Hide = 0,
    Show = 1,
};

// Whether the settings popup is open; its close button hides it again.
class ConfigModel : public Engine::IDisposable {
public:
    ConfigModel() = default;
    ConfigModel(const ConfigModel&) = delete;
    ConfigModel& operator=(const ConfigModel&) = delete;

    // Starts as Hide, in step with ConfigView::Setup, which switches the view's object off.
    Engine::ReactiveProperty<ConfigVisibility> Visibility{ConfigVisibility::Hide};

    void Show() { Visibility.SetValue(ConfigVisibility::Show); }
    bool IsShown() const { return Visibility.Value() == ConfigVisibility::Show; }
    void Dispose() override { Visibility.Dispose(); }
};
