/*
 * Checks how a load helper handles the asset reference it takes: given back after success if
 * asked, kept otherwise, and not given back when the task is cancelled. Each test loads from a
 * small catalog rooted in a temporary directory, with one JSON file registered as a Note. Finish
 * drives a task to its end by stepping the host, and the catalog's reference count then shows what
 * the helper did.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/AssetException.h"
#include "engine/assets/AssetSystem.h"
#include "engine/async/CancellationTokenSource.h"
#include "game/services/AddressableLoadUtil.h"
#include "support/EngineFixture.h"

using Engine::TaskStatus;

namespace {

struct Note {
    std::string text;
};

class AddressableLoadUtilTest : public Testing::EngineFixture {
protected:
    AddressableLoadUtilTest() : assets(Engine::AssetSystem::Current()) {
        // The process id keeps test processes running at the same time out of each other's
        // directory.
        root = std::filesystem::temp_directory_path() / ("vessin-load-util-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root);
        std::ofstream(root / "note.json") << R"({"text":"hello"})";
        assets.Catalog().SetRoot(root);
        // The loader uses at(), so a JSON file without "text" throws instead of giving an empty
        // note.
        assets.Catalog().RegisterDataType<Note>("Note", [](const nlohmann::json& j) {
            return std::make_shared<Note>(Note{j.at("text").get<std::string>()});
        });
        assets.Catalog().AddData("Notes/Hello", "Note", "note.json");
    }
    ~AddressableLoadUtilTest() override {
        // The error_code overload keeps a failed clean-up from throwing out of a destructor.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    // Also called on a task that is already started, as in the cancellation test, so Start has to
    // accept a second call. A failed ASSERT here leaves this helper and not the calling test.
    template <class T>
    void Finish(Engine::Task<T>& task) {
        task.Start();
        host->RunUntil([&] { return task.IsCompleted(); }, 10);
        ASSERT_TRUE(task.IsCompleted());
    }

    Engine::AssetSystem& assets;
    std::filesystem::path root;
};

TEST_F(AddressableLoadUtilTest, ReleasesTheHandleOnlyWhenAsked) {
    auto released = AddressableLoadUtil::LoadAsync<Note>("Notes/Hello", {}, true);
    // The load is asked for at the call, before anyone awaits the task.
    EXPECT_EQ(assets.ReferenceCount("Notes/Hello"), 1);
    Finish(released);
    // The shared_ptr keeps the note alive by itself, so its text can be read after the handle is
    // released.
    std::shared_ptr<Note> note = released.GetResult();
    ASSERT_TRUE(note);
    EXPECT_EQ(note->text, "hello");
    EXPECT_EQ(assets.ReferenceCount("Notes/Hello"), 0);

    auto kept = AddressableLoadUtil::LoadAsync<Note>("Notes/Hello", {}, false);
    Finish(kept);
    EXPECT_EQ(kept.GetResult()->text, "hello");
    // The count was back at 0, so this 1 is the second load's own reference, which nobody has
    // released.
    EXPECT_EQ(assets.ReferenceCount("Notes/Hello"), 1);
}

TEST_F(AddressableLoadUtilTest, CancellationAndFailuresEndTheTaskWithoutARelease) {
    Engine::CancellationTokenSource cts;
    auto cancelled = AddressableLoadUtil::LoadAsync<Note>("Notes/Hello", cts.Token(), true);
    cancelled.Start();
    cts.Cancel();
    Finish(cancelled);
    EXPECT_EQ(cancelled.Status(), TaskStatus::Canceled);
    // The reference was taken at the call, and cancelling ends the task before its release, even
    // though a release was asked for.
    EXPECT_EQ(assets.ReferenceCount("Notes/Hello"), 1);

    auto unknown = AddressableLoadUtil::LoadAsync<Note>("Notes/Missing", {}, true);
    Finish(unknown);
    EXPECT_THROW(unknown.GetResult(), Engine::InvalidKeyException);

    // The key exists but holds a Note, so the failure comes from the requested type and not from
    // the lookup.
    auto wrongType = AddressableLoadUtil::LoadAsync<int>("Notes/Hello", {}, true);
    Finish(wrongType);
    EXPECT_THROW(wrongType.GetResult(), Engine::WrongAssetTypeException);
}

}  // namespace
