#pragma once

#include <memory>

#include "engine/di/Deps.h"
#include "game/battle/IBossBanners.h"

class BossDefeatedModel;
class BossWarningModel;

// The boss banners of a battle scene, as a boss wave shows them.
class BossBanners : public IBossBanners {
public:
    using Dependencies = Engine::Deps<BossWarningModel, BossDefeatedModel>;
    BossBanners(std::shared_ptr<BossWarningModel> warning, std::shared_ptr<BossDefeatedModel> defeated);

    void ShowWarning() override;
    void ShowDefeated() override;

private:
    std::shared_ptr<BossWarningModel> _warning;
    std::shared_ptr<BossDefeatedModel> _defeated;
};
