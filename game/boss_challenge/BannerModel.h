#pragma once

#include "engine/reactive/Disposable.h"
#include "engine/reactive/ReactiveProperty.h"

// A banner that a flow shows and that hides itself when its animation ends. Showing it while it is shown
// changes nothing, so the banner is not restarted.
template <class TVisibility>
class BannerModel : public Engine::IDisposable {
public:
    BannerModel() = default;
    BannerModel(const BannerModel&) = delete;
    BannerModel& operator=(const BannerModel&) = delete;

    Engine::ReactiveProperty<TVisibility> Visibility{TVisibility::Hide};

    void Show() { Visibility.SetValue(TVisibility::Show); }
    // Only the banner's end of animation hides it.
    void Hide() { Visibility.SetValue(TVisibility::Hide); }
    void Dispose() override { Visibility.Dispose(); }
};
