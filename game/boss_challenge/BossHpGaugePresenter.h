/*
 * Declares the object that ties the boss gauge's view to its model. The constructor does all the
 * wiring, so Initialize is empty.
 */
#pragma once

#include <memory>

#include "engine/async/CancellationTokenSource.h"
#include "engine/core/Ref.h"
#include "engine/di/Deps.h"
#include "engine/di/EntryPoints.h"
#include "engine/reactive/Disposable.h"

class BossHpGaugeModel;
class BossHpGaugeView;

// Shows the gauge once the boss spawns and passes every HP change on to it.
class BossHpGaugePresenter : public Engine::IInitializable, public Engine::IDisposable {
public:
    using Dependencies = Engine::Deps<Engine::Ref<BossHpGaugeView>, BossHpGaugeModel>;
    BossHpGaugePresenter(Engine::Ref<BossHpGaugeView> view, std::shared_ptr<BossHpGaugeModel> model);
    ~BossHpGaugePresenter() override;
    // The subscriptions capture this, so a copy would leave them pointing at the first object.
    BossHpGaugePresenter(const BossHpGaugePresenter&) = delete;
    BossHpGaugePresenter& operator=(const BossHpGaugePresenter&) = delete;

    void Initialize() override {}
    void Dispose() override;

private:
    Engine::Ref<BossHpGaugeView> _view;
    // Shared, yet Dispose also disposes the model, which ends it for other holders.
    std::shared_ptr<BossHpGaugeModel> _model;
    Engine::CancellationTokenSource _cts;
    bool _disposed = false;
};
