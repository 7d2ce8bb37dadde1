#pragma once

#include <memory>

#include "engine/async/CancellationTokenSource.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/di/Deps.h"
#include "engine/reactive/Disposable.h"
#include "game/app/SaveDataService.h"
#include "game/battle/BattleCardInitParam.h"
#include "game/battle/BattleCardModel.h"
#include "game/battle/BattleCardView.h"
#include "game/battle_shared/CardLaneModel.h"
#include "game/cards/CardViewModel.h"
#include "game/cards/ICardViewFactory.h"
#include "game/combat/PlayerAttackBuffModel.h"

// Moves one battle card: places it on the deck pile (or where a picked card was shown), wears its card face
// and keeps the card's numbers equal to the face's, and turns each state the deck controller sets into the
// card's movements, sounds and particle, setting the state that ends each movement.
class BattleCardPresenter : public Engine::IDisposable {
public:
    static constexpr float kToActivateTime = 0.25f;
    static constexpr float kShakeTime = 0.12f;
    static constexpr float kAfterShakeWait = 0.1f;

    using Dependencies = Engine::Deps<Engine::Ref<BattleCardView>, BattleCardModel, CardLaneModel, BattleCardInitParam,
                                      ICardViewFactory, PlayerAttackBuffModel, SaveDataService>;
    BattleCardPresenter(Engine::Ref<BattleCardView> view, std::shared_ptr<BattleCardModel> model,
                        std::shared_ptr<CardLaneModel> lane, std::shared_ptr<BattleCardInitParam> initParam,
                        std::shared_ptr<ICardViewFactory> cardViewFactory,
                        std::shared_ptr<PlayerAttackBuffModel> attackBuffs, std::shared_ptr<SaveDataService> saveData);

    const std::shared_ptr<CardViewModel>& CardFace() const { return _cardFace; }
    void Dispose() override;

private:
    static Engine::Task<void> LoadCardFaceAsync(BattleCardPresenter* self, CardData::Ptr card,
                                                Engine::CancellationToken ct);
    static Engine::Task<void> RunLaneAsync(BattleCardPresenter* self, Engine::CancellationToken ct);
    static Engine::Task<void> ReturnToDeckAsync(BattleCardPresenter* self, Engine::CancellationToken ct);
    static Engine::Task<void> MoveToNewCardSlotAsync(BattleCardPresenter* self, Engine::CancellationToken ct);
    void BindCardFace(const std::shared_ptr<CardViewModel>& face);
    void OnWeaponPowerChanged(int bonus);
    void OnStateChanged(BattleCardState state);
    // A pile anchor's world position, shifted by the card's stack offset in the anchor's own units.
    static Engine::Vector3 PilePosition(Engine::Transform* anchor, Engine::Vector3 offset);
    float Timing(float CardLaneTiming::*field) const;

    Engine::Ref<BattleCardView> _view;
    std::shared_ptr<BattleCardModel> _model;
    std::shared_ptr<CardLaneModel> _lane;
    std::shared_ptr<BattleCardInitParam> _initParam;
    Engine::CancellationTokenSource _cancellation;
    std::shared_ptr<ICardViewFactory> _cardViewFactory;
    std::shared_ptr<CardViewModel> _cardFace;
    std::shared_ptr<PlayerAttackBuffModel> _attackBuffs;
    std::shared_ptr<SaveDataService> _saveData;
    bool _disposed = false;
};
