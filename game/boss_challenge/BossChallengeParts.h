#pragma once

namespace Engine {
class ContainerBuilder;
}

// What the boss challenge adds to a battle scene's scope: its banners, the boss HP gauge and its menu, the last
// two behind the battle's contracts.
class BossChallengeParts {
public:
    static void Register(Engine::ContainerBuilder& builder);
    // Into every battle scene's scope from now on.
    static void InstallIntoBattle();
};
