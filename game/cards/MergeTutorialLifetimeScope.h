#pragma once

#include "engine/core/Ref.h"
#include "game/cards/MergeTutorialView.h"
#include "game/services/ChildLifetimeScopeBase.h"

// The merge tutorial's scope; the model and the save come from the scene.
class MergeTutorialLifetimeScope : public ChildLifetimeScopeBase {
public:
    MergeTutorialLifetimeScope() = default;
    MergeTutorialLifetimeScope(const MergeTutorialLifetimeScope& other) = default;

    void SetMergeTutorialView(MergeTutorialView* view) { _mergeTutorialView = view; }

protected:
    void Configure(Engine::ContainerBuilder& builder) override;

private:
    Engine::Ref<MergeTutorialView> _mergeTutorialView;
};
