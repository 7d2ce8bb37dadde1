#pragma once

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/di/Deps.h"
#include "engine/di/IObjectResolver.h"
#include "engine/reactive/Disposable.h"
#include "game/combat/IDamageTextFactory.h"

// Makes damage numbers. The template is loaded once, at the first hit, and kept for the scene's life.
class DamageTextFactory : public IDamageTextFactory, public Engine::IDisposable {
public:
    static constexpr const char* kTemplateKey = "Combat/DamageText";

    using Dependencies = Engine::Deps<Engine::IObjectResolver>;
    explicit DamageTextFactory(std::shared_ptr<Engine::IObjectResolver> resolver);

    Engine::Task<void> CreateAsync(DamageTextInitParam initParam, Engine::CancellationToken ct) override;
    bool HasTemplate() const { return _template != nullptr; }
    void Dispose() override {}

private:
    void Create(const DamageTextInitParam& initParam);

    std::weak_ptr<Engine::IObjectResolver> resolver;
    std::shared_ptr<Engine::GameObject> _template;
};
