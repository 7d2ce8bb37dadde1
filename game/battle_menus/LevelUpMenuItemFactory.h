#pragma once

#include <memory>
#include <optional>

#include "engine/assets/AssetHandle.h"
#include "engine/di/Deps.h"
#include "engine/di/IObjectResolver.h"
#include "engine/reactive/Disposable.h"
#include "game/battle_menus/ILevelUpMenuItemFactory.h"

namespace Engine {
class GameObject;
}

// Makes the level-up rows from their template, loaded once and kept; each row gets its own small scope.
class LevelUpMenuItemFactory : public ILevelUpMenuItemFactory, public Engine::IDisposable {
public:
    static constexpr const char* kTemplateKey = "UI/LevelUpMenuItem";

    using Dependencies = Engine::Deps<Engine::IObjectResolver>;
    explicit LevelUpMenuItemFactory(std::shared_ptr<Engine::IObjectResolver> resolver)
        : _resolver(std::move(resolver)) {}

    Engine::Task<LevelUpMenuItem> CreateAsync(const LevelUpMenuItemInitParam& param,
                                              Engine::CancellationToken ct) override;
    void Dispose() override {}

    // How many times the template was loaded.
    int TemplateLoadCount() const { return _templateLoads; }

private:
    std::shared_ptr<Engine::IObjectResolver> _resolver;
    // Started by the first row; every row waits on the same load.
    std::optional<Engine::AssetHandle<Engine::GameObject>> _template;
    int _templateLoads = 0;
};
