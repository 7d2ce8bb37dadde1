/*
 * Turns three next-level prices and the money held into the model's Notice flag. A level change
 * replaces one price and a money change replaces the stored money; both end in Recompute, which
 * sets the flag that the first subscription passes on to the view. The subscriptions are tied to
 * the view through AddTo.
 */
#include "game/battle_menus/LevelUpMenuButtonPresenter.h"

#include "engine/reactive/AddTo.h"
#include "game/app/ApplicationManager.h"
#include "game/battle_menus/GrowthRowInfo.h"
#include "game/battle_menus/IMoneyBox.h"
#include "game/battle_menus/LevelUpMenuButtonModel.h"
#include "game/battle_menus/LevelUpMenuButtonView.h"
#include "game/battle_menus/PlayerGrowthModel.h"

LevelUpMenuButtonPresenter::LevelUpMenuButtonPresenter(Engine::Ref<LevelUpMenuButtonView> view,
                                                       std::shared_ptr<LevelUpMenuButtonModel> model,
                                                       std::shared_ptr<PlayerGrowthModel> growth,
                                                       std::shared_ptr<IMoneyBox> money)
    : _view(std::move(view)), _model(std::move(model)), _growth(std::move(growth)), _money(std::move(money)) {
    LevelUpMenuButtonView* v = _view.Get();
    // With a dependency missing nothing is subscribed, and the notice mark stays as it was built.
    if (!v || !_model || !_growth || !_money) return;
    Engine::AddTo(_model->Notice.Subscribe([this](const bool& shown) {
        if (LevelUpMenuButtonView* view = _view.Get()) view->SetNoticeVisible(shown);
    }),
                  v);
    const auto follow = [this, v](const Engine::ReactiveProperty<int>& level, GrowthKind kind) {
        Engine::AddTo(level.Subscribe([this, kind](const int& value) {
            const ApplicationManager* app = ApplicationManager::Instance();
            // The kind's number is the index into _prices, so a ladder followed here must have a
            // number below the array's size of 3.
            _prices[static_cast<size_t>(kind)] =
                GrowthRowInfo::NextPrice(kind, value, app ? app->MasterManager() : nullptr);
            Recompute();
        }),
                      v);
    };
    follow(_growth->HpLevelProperty(), GrowthKind::Hp);
    follow(_growth->DeckLevelProperty(), GrowthKind::Deck);
    follow(_growth->CarryOverLevelProperty(), GrowthKind::CarryOver);
    Engine::AddTo(_money->ValueProperty().Subscribe([this](const int& money) {
        _lastMoney = money;
        Recompute();
    }),
                  v);
}

void LevelUpMenuButtonPresenter::Recompute() {
    bool affordable = false;
    // One affordable ladder is enough: with prices -1, 50 and 300 and 60 money held, the 50 sets
    // the flag.
    for (const int price : _prices) affordable = affordable || GrowthRowInfo::IsAffordable(price, _lastMoney);
    _model->Notice.SetValue(affordable);
}

void LevelUpMenuButtonPresenter::Dispose() {
    // Dispose can be called by the owner and again by the destructor; the flag makes the second
    // call do nothing.
    if (_disposed) return;
    _disposed = true;
    _cts.Cancel();
    _cts.Dispose();
    if (_model) _model->Dispose();
}
