#pragma once

#include <memory>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/di/EntryPoints.h"
#include "engine/reactive/AddTo.h"
#include "engine/reactive/CompositeDisposable.h"
#include "engine/reactive/Disposable.h"
#include "game/battle_shared/RewardedOfferAd.h"

// What the battle's rewarded offers (the revive, the speed-up) do alike: the view follows the model's visibility,
// the ad button claims the reward through the ad, the close button declines. Dispose drops a reward still to come.
template <class TView, class TModel, class TVisibility, class TResult>
class RewardedOfferPresenter : public Engine::IInitializable, public Engine::IDisposable {
public:
    RewardedOfferPresenter(const RewardedOfferPresenter&) = delete;
    RewardedOfferPresenter& operator=(const RewardedOfferPresenter&) = delete;
    ~RewardedOfferPresenter() override { Dispose(); }

    void Initialize() override {}
    void Dispose() override {
        if (_disposed) return;
        _disposed = true;
        if (_ad) _ad->Cancel();
        _disposables.Dispose();
        if (_model) _model->Visibility.Dispose();
    }

protected:
    struct Offer {
        RewardedAdPlacement placement;
        TResult rewarded;
        TResult declined;
    };

    RewardedOfferPresenter(Engine::Ref<TView> view, std::shared_ptr<TModel> model, std::shared_ptr<RewardedOfferAd> ad,
                           Offer offer)
        : _view(std::move(view)), _model(std::move(model)), _ad(std::move(ad)), _offer(offer) {}

    // Called by the derived constructor, so that the first visibility (sent at once) reaches its OnShown. False
    // without a view or a model.
    bool Bind() {
        TView* v = _view.Get();
        if (!v || !_model) return false;
        _disposables.Add(Engine::AddTo(
            _model->Visibility.Subscribe([this](const TVisibility& visibility) { OnVisibilityChanged(visibility); }),
            v));
        _disposables.Add(Engine::AddTo(v->OnAdButtonClicked().Subscribe([this](const auto&) { OnClaim(); }), v));
        _disposables.Add(
            Engine::AddTo(v->OnCloseButtonClicked().Subscribe([this](const auto&) { Finish(_offer.declined); }), v));
        return true;
    }

    // Before the view shows or hides.
    virtual void OnShown(bool) {}
    // Hands the answer to the model.
    virtual void Answer(TModel& model, TResult result) = 0;

    bool IsDisposed() const { return _disposed; }
    TModel* Model() const { return _model.get(); }

private:
    void OnVisibilityChanged(TVisibility visibility) {
        const bool shown = visibility == TVisibility::Show;
        OnShown(shown);
        TView* view = _view.Get();
        if (!view) return;
        if (shown)
            view->Show();
        else
            view->Hide();
    }
    void OnClaim() {
        if (_disposed || !_ad) return;
        _ad->Show(_offer.placement, [this] { Finish(_offer.rewarded); });
    }
    void Finish(TResult result) {
        if (!_disposed && _model) Answer(*_model, result);
    }

    Engine::Ref<TView> _view;
    std::shared_ptr<TModel> _model;
    std::shared_ptr<RewardedOfferAd> _ad;
    Offer _offer;
    Engine::CompositeDisposable _disposables;
    bool _disposed = false;
};
