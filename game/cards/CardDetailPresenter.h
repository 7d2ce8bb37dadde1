#pragma once

#include <memory>

#include "engine/async/CancellationTokenSource.h"
#include "engine/core/Ref.h"
#include "engine/di/Deps.h"
#include "engine/reactive/Disposable.h"

class CardDetailModel;
class CardDetailView;
class SaveDataService;

// Fills the card detail popup whenever its card is announced (at the card's card book rank) and shows or hides it
// as the model says; the close button hides it.
class CardDetailPresenter : public Engine::IDisposable {
public:
    using Dependencies = Engine::Deps<Engine::Ref<CardDetailView>, CardDetailModel, SaveDataService>;
    CardDetailPresenter(Engine::Ref<CardDetailView> view, std::shared_ptr<CardDetailModel> model,
                        std::shared_ptr<SaveDataService> saveData);
    ~CardDetailPresenter() override { Dispose(); }
    CardDetailPresenter(const CardDetailPresenter&) = delete;
    CardDetailPresenter& operator=(const CardDetailPresenter&) = delete;

    void Dispose() override;

private:
    void OnCardIdChanged(int cardId);

    Engine::Ref<CardDetailView> _view;
    std::shared_ptr<CardDetailModel> _model;
    std::shared_ptr<SaveDataService> _saveData;
    Engine::CancellationTokenSource _cts;
    bool _disposed = false;
};
