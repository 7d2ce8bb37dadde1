/*
 * Interface that creates a hit effect and yields its model and view as a pair.
 */
#pragma once

#include <memory>
#include <utility>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "game/combat/HitEffectInitParam.h"
#include "game/combat/HitEffectModel.h"
#include "game/combat/HitEffectView.h"

using HitEffectCreation = std::pair<std::shared_ptr<HitEffectModel>, Engine::Ref<HitEffectView>>;

class IHitEffectFactory {
public:
    virtual ~IHitEffectFactory() = default;
    /* The parameters come by value, so a coroutine behind this call keeps its own copy across
       suspensions. */
    virtual Engine::Task<HitEffectCreation> CreateAsync(HitEffectInitParam initParam, Engine::CancellationToken ct) = 0;
};
