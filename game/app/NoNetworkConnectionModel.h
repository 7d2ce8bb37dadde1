#pragma once

#include "engine/reactive/Disposable.h"
#include "engine/reactive/ReactiveProperty.h"

enum class NoNetworkConnectionVisibility : int {
    Hide = 0,
    Show = 1,
};

// Whether the no-network overlay is up: one for the application, shared by the overlay and the battle flows
// that must know it.
class NoNetworkConnectionModel : public Engine::IDisposable {
public:
    Engine::ReactiveProperty<NoNetworkConnectionVisibility> Visibility{NoNetworkConnectionVisibility::Hide};

    bool IsShown() const { return Visibility.Value() == NoNetworkConnectionVisibility::Show; }
    void Dispose() override { Visibility.Dispose(); }
};
