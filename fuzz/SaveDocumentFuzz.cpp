// Feeds arbitrary text to the save document reader with the shipped master tables: a text either is refused as no
// save document or reads and repairs into a document that writes and reads back to the same text.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>

#include "engine/async/Task.h"
#include "engine/core/HeadlessHost.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "fuzz/FuzzSupport.h"
#include "game/app/SaveData.h"
#include "game/master/MasterManager.h"

namespace {

Engine::Task<std::shared_ptr<Engine::Object>> Give(std::shared_ptr<Engine::Object> table) {
    co_return table;
}

template <class Table>
std::shared_ptr<Engine::Object> ReadShipped() {
    auto table = std::make_shared<Table>();
    const std::string name(Table::TableName);
    const auto status =
        table->LoadFromJson(Fuzz::ReadFile(std::string(VESSIN_ASSETS_DIR) + "/master/" + name + ".json"));
    Fuzz::Check(status.IsOk());
    return table;
}

// The tables and catalogues stay; the runtime that loaded them goes, so that other targets can have one.
struct Masters {
    std::vector<std::shared_ptr<Engine::Object>> tables;
    std::unique_ptr<MasterManager> manager;

    Masters() {
        Engine::Runtime runtime;
        Engine::HeadlessHost host(runtime);
        std::apply([&](auto... table) { (tables.push_back(ReadShipped<decltype(table)>()), ...); }, MasterTables{});
        manager =
            std::make_unique<MasterManager>([this](MasterKind kind, const std::string&, Engine::CancellationToken) {
                return Give(tables[static_cast<size_t>(kind)]);
            });
        Engine::Task<void> load = manager->LoadAllAsync({});
        load.Start();
        Fuzz::Check(host.RunUntil([&] { return load.IsCompleted(); }, 100));
        load.GetResult();
    }
};

}  // namespace

VESSIN_FUZZ_INIT(SaveDocumentFuzz) {
    Engine::Log::SetConsoleEnabled(false);
}

VESSIN_FUZZ_TARGET(SaveDocumentFuzz) {
    static Masters masters;
    // The repair draws random numbers: a runtime of its own, seeded the same for every input.
    Engine::Runtime runtime;
    Engine::Random::InitState(1);
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::shared_ptr<SaveData> save;
    try {
        save = SaveData::FromText(text, *masters.manager);
    } catch (const SaveDataFormatError&) {
        return 0;
    }
    Fuzz::Check(save != nullptr);
    const std::string written = save->ToText();
    const std::shared_ptr<SaveData> again = SaveData::FromText(written, *masters.manager);
    Fuzz::Check(again->ToText() == written);
    return 0;
}
