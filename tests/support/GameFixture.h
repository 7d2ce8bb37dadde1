#pragma once

#include <filesystem>

#include "engine/assets/AssetSystem.h"
#include "engine/async/Task.h"
#include "game/app/GameAppAssets.h"
#include "game/master/MasterManager.h"
#include "support/FrameworkFixture.h"
#include "tests/game/master/MasterFixtures.h"

namespace Testing {

// A framework fixture whose assets folder holds the small master data set under master/, with the application
// shell's catalogue entries.
class GameFixture : public FrameworkFixture {
protected:
    GameFixture() {
        std::filesystem::create_directories(assets.Path() / "master");
        for (const auto& entry : std::filesystem::directory_iterator(MasterFixtures::Dir()))
            if (entry.path().extension() == ".json")
                std::filesystem::copy_file(entry.path(), assets.Path() / "master" / entry.path().filename());
        GameAppAssets::Register(Engine::AssetSystem::Current().Catalog());
    }

    // Loads every table and builds the catalogues (fails the test when that does not work).
    std::unique_ptr<MasterManager> LoadMasters() {
        auto masters = std::make_unique<MasterManager>();
        Engine::Task<void> load = masters->LoadAllAsync({});
        load.Start();
        host->RunUntil([&] { return load.IsCompleted(); }, 100);
        load.GetResult();
        return masters;
    }
};

}  // namespace Testing
