/*
 * Creates hit effects from templates it keeps by label, using a resolver it doesn't own.
 */
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/di/Deps.h"
#include "engine/di/IObjectResolver.h"
#include "engine/reactive/Disposable.h"
#include "game/combat/IHitEffectFactory.h"

// Makes hit effects; each template is loaded once per label for the scene's life.
class HitEffectFactory : public IHitEffectFactory, public Engine::IDisposable {
public:
    using Dependencies = Engine::Deps<Engine::IObjectResolver>;
    explicit HitEffectFactory(std::shared_ptr<Engine::IObjectResolver> resolver);

    Engine::Task<HitEffectCreation> CreateAsync(HitEffectInitParam initParam, Engine::CancellationToken ct) override;
    // Templates loaded so far.
    int TemplateCount() const { return static_cast<int>(templates.size()); }
    void Dispose() override {}

private:
    HitEffectCreation Create(const HitEffectInitParam& initParam);

    // Keyed by asset label. Entries are added on first use and none is removed, so a template
    // stays held as long as the factory exists.
    std::unordered_map<std::string, std::shared_ptr<Engine::GameObject>> templates;
    // Weak, so the factory doesn't keep its scope alive; Create locks it for each effect and
    // throws once it has expired.
    std::weak_ptr<Engine::IObjectResolver> resolver;
};
