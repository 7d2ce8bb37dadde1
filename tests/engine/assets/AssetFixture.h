#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/AssetSystem.h"
#include "support/EngineFixture.h"

namespace Testing {

// A master-table-like data asset.
struct Table {
    std::string name;
    std::vector<int> rows;
};
inline void from_json(const nlohmann::json& j, Table& t) {
    t.name = j.value("name", std::string());
    t.rows = j.value("rows", std::vector<int>());
}

// A file asset read by a loader of its own (as a sprite or a clip would be).
struct Blob {
    std::string bytes;
};

// An asset system whose root is a fresh temporary folder, with Table and Blob registered.
class AssetFixture : public EngineFixture {
protected:
    AssetFixture() : assets(Engine::AssetSystem::Current()) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "vessin-assets-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
                           std::to_string(::getpid());
        for (char& c : name)
            if (c == '/') c = '_';
        root = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        assets.Catalog().SetRoot(root);
        assets.Catalog().RegisterDataType<Table>("Table");
        assets.Catalog().RegisterFileType<Blob>("Blob", [](const std::filesystem::path& p) {
            std::ifstream in(p, std::ios::binary);
            auto blob = std::make_shared<Blob>();
            blob->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            return blob;
        });
    }
    ~AssetFixture() override {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    void Write(const std::string& relative, const std::string& text) {
        const std::filesystem::path file = root / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    // Runs the task's body and frames until it ends.
    template <class T>
    void Finish(Engine::Task<T>& task, int maxFrames = 10) {
        task.Start();
        host->RunUntil([&] { return task.IsCompleted(); }, maxFrames);
        ASSERT_TRUE(task.IsCompleted());
    }

    Engine::AssetSystem& assets;
    std::filesystem::path root;
};

}  // namespace Testing
