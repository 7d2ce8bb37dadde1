#pragma once

#include <string>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/core/Context.h"
#include "framework/services/CIPlayer.h"

namespace BrelFramework::Fw {

// The logo splash: sets the logo player up with the master volume and, when it ends, moves on to the start-up
// scene. Until the player has agreed to the privacy policy, the agreement scene (when one is set) comes first,
// over the logo's cover, and the start-up scene follows once it has closed.
class CorporateIdentityController : public Engine::Component {
public:
    CorporateIdentityController() = default;
    CorporateIdentityController(const CorporateIdentityController& other)
        : Component(other), _ciPlayer(other._ciPlayer), _userAgreementScene(other._userAgreementScene) {}

    void Start() override;

    Engine::Ref<Tamsk::CorporateIdentity::CIPlayer> _ciPlayer;
    // Empty: straight to the start-up scene.
    std::string _userAgreementScene;

    Context* GetContext() const { return _context.Get(); }

private:
    static Engine::Task<void> StartAsync(Engine::Ref<CorporateIdentityController> self,
                                         Engine::CancellationToken destroyed);
    static Engine::Task<void> MoveOnAsync(Engine::Ref<Context> context, std::string agreementScene,
                                          Engine::CancellationToken destroyed);

    Engine::Ref<Context> _context;
};

}  // namespace BrelFramework::Fw
