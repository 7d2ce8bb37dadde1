/*
 * Connects a banner's model and view in both directions: a change of visibility shows or hides the
 * view, and the end of the view's animation sets the model back to hidden. That way back matters,
 * because a model still set to shown would not report the next Show as a change.
 */
#pragma once

#include <memory>
#include <type_traits>

#include "engine/async/CancellationTokenSource.h"
#include "engine/core/Ref.h"
#include "engine/di/EntryPoints.h"
#include "engine/reactive/AddTo.h"
#include "engine/reactive/Disposable.h"

// Shows a banner view while its model says so; the view's end action hides the model again. The initial value is
// skipped: the view hides itself when it starts.
template <class TModel, class TView>
class BannerPresenter : public Engine::IInitializable, public Engine::IDisposable {
public:
    BannerPresenter(Engine::Ref<TView> view, std::shared_ptr<TModel> model)
        : _view(std::move(view)), _model(std::move(model)) {
        if (!_model) return;
        using Visibility = std::decay_t<decltype(_model->Visibility.Value())>;
        Engine::DisposablePtr subscription =
            _model->Visibility.Skip(1).Subscribe([this](const Visibility& value) { OnVisibilityChanged(value); });
        // The subscription is tied to the view's lifetime; without a view there is nothing to tie
        // it to, so it is dropped at once.
        if (TView* v = _view.Get())
            Engine::AddTo(std::move(subscription), v);
        else
            subscription->Dispose();
    }
    ~BannerPresenter() override { Dispose(); }
    BannerPresenter(const BannerPresenter&) = delete;
    BannerPresenter& operator=(const BannerPresenter&) = delete;

    void Initialize() override {}
    void Dispose() override {
        // The destructor calls Dispose again after an explicit call, so the second run must do
        // nothing.
        if (_disposed) return;
        _disposed = true;
        _cts.Cancel();
        _cts.Dispose();
        if (_model) _model->Dispose();
    }

private:
    template <class V>
    void OnVisibilityChanged(V value) {
        TView* view = _view.Get();
        if (!view) return;
        if (value == V::Show) {
            // The view keeps this callback after the banner has ended; a weak pointer stops it
            // from keeping the model alive.
            std::weak_ptr<TModel> model = _model;
            view->Show([model] {
                if (auto m = model.lock()) m->Hide();
            });
        } else {
            view->Hide();
        }
    }

    Engine::Ref<TView> _view;
    std::shared_ptr<TModel> _model;
    Engine::CancellationTokenSource _cts;
    bool _disposed = false;
};
