/*
 * Drives asynchronous asset loading end to end. Keys are registered in a catalogue against files
 * under a root directory; a load returns a handle that stays pending until a later frame or a
 * blocking wait settles it, and the outcome is read from the handle or from a task made of it.
 * Requests for one key share an asset and are counted, so the order of loads and releases decides
 * when it is dropped. The closing tests cover which paths the catalogue takes and how
 * initialisation fills it from catalog.json.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/AssetException.h"
#include "engine/async/CancellationTokenSource.h"
#include "engine/core/Time.h"
#include "tests/engine/assets/AssetFixture.h"

using namespace Engine;
using Testing::Blob;
using Testing::Table;

namespace {

class AssetLoadTest : public Testing::AssetFixture {
protected:
    // The test framework builds a new fixture for each test, so every test starts with these two
    // good keys: a document read as a Table and a plain file loaded as a Blob.
    AssetLoadTest() {
        Write("master/Cards.json", R"({"name": "cards", "rows": [3, 1, 4]})");
        Write("sprites/knight.svg", "<svg/>");
        assets.Catalog().AddData("Masters/Cards", "Table", "master/Cards.json");
        assets.Catalog().AddFile("Sprites/Knight", "Blob", "sprites/knight.svg");
    }
};

TEST_F(AssetLoadTest, LoadCompletesInALaterFrameAndSharesOneAssetPerKey) {
    AssetHandle<Table> first = assets.LoadAssetAsync<Table>("Masters/Cards");
    AssetHandle<Table> second = assets.LoadAssetAsync<Table>("Masters/Cards");
    EXPECT_FALSE(first.IsDone()) << "a load never completes inside the call that asks for it";
    EXPECT_EQ(first.Status(), OperationStatus::Pending);
    EXPECT_EQ(assets.ReferenceCount("Masters/Cards"), 2);

    Task<std::shared_ptr<Table>> awaited = first.ToTask();
    // Has to start before the frame runs: a task is lazy, and only one already waiting can show
    // that completion resumes it in that same frame.
    awaited.Start();
    Frames(1);
    ASSERT_TRUE(awaited.IsCompleted()) << "a waiting task resumes in the frame the load completes";
    std::shared_ptr<Table> table = awaited.GetResult();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->name, "cards");
    EXPECT_EQ(table->rows, (std::vector<int>{3, 1, 4}));
    EXPECT_EQ(second.Result(), table) << "two loads of one key share the loaded asset";

    // Releasing never frees what code holds; the last release drops the system's hold.
    assets.Release(first);
    // The count goes from 2 to 1. Release also empties the handle passed in, so first gives null
    // although the asset is still loaded for second.
    EXPECT_EQ(assets.ReferenceCount("Masters/Cards"), 1);
    EXPECT_FALSE(first.IsValid());
    EXPECT_EQ(first.Result(), nullptr);
    assets.Release(second);
    EXPECT_EQ(assets.ReferenceCount("Masters/Cards"), 0);
    EXPECT_EQ(table->rows.size(), 3u);

    AssetHandle<Table> again = assets.LoadAssetAsync<Table>("Masters/Cards");
    std::shared_ptr<Table> reloaded = again.WaitForCompletion();
    // Because table is still held, a new object cannot get its address, so differing pointers
    // prove a second load.
    EXPECT_NE(reloaded, table) << "after the last release the key loads afresh";
    EXPECT_EQ(reloaded->rows, table->rows);
    assets.Release(again);
}

TEST_F(AssetLoadTest, ReleasingTwiceIsRefusedAndCountsOnce) {
    AssetHandle<Table> kept = assets.LoadAssetAsync<Table>("Masters/Cards");
    AssetHandle<Table> handle = assets.LoadAssetAsync<Table>("Masters/Cards");
    // Copying a handle adds no reference: three handle variables stand for two requests. Releasing
    // handle takes the count from 2 to 1, and releasing copy must leave it there for kept.
    AssetHandle<Table> copy = handle;
    assets.Release(handle);
    assets.Release(copy);  // the same request
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Masters/Cards"));
    EXPECT_EQ(assets.ReferenceCount("Masters/Cards"), 1) << "a double release must not take another's reference";
    EXPECT_TRUE(kept.WaitForCompletion());
    // An empty handle is refused with an error as well, which makes two: one from the second
    // release above, one from this.
    assets.Release(AssetHandle<Table>());
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(AssetLoadTest, FileAssetsGoThroughTheirTypesLoaderAndSynchronousCompletionNeedsNoFrame) {
    AssetHandle<Blob> handle = assets.LoadAssetAsync<Blob>("Sprites/Knight");
    std::shared_ptr<Blob> blob = handle.WaitForCompletion();
    ASSERT_TRUE(blob);
    EXPECT_EQ(blob->bytes, "<svg/>");
    EXPECT_EQ(handle.Status(), OperationStatus::Succeeded);
    EXPECT_EQ(Time::FrameCount(), 0);
    Frames(1);  // the queued work is not run twice
    EXPECT_EQ(handle.Result(), blob);
}

TEST_F(AssetLoadTest, UntypedHandleConvertsToItsTypeOnly) {
    OperationHandle any = assets.LoadAssetAsync("Masters/Cards");
    Frames(1);
    EXPECT_EQ(any.Status(), OperationStatus::Succeeded);
    EXPECT_EQ(any.Convert<Table>().Result()->name, "cards");

    // A wrong conversion does not throw here. It gives a failed handle with a null result, and the
    // exception comes out only when the task's result is taken.
    AssetHandle<Blob> wrong = any.Convert<Blob>();
    EXPECT_EQ(wrong.Status(), OperationStatus::Failed);
    EXPECT_EQ(wrong.Result(), nullptr);
    Task<std::shared_ptr<Blob>> task = wrong.ToTask();
    Finish(task);
    EXPECT_THROW(task.GetResult(), WrongAssetTypeException);
    EXPECT_EQ(assets.ReferenceCount("Masters/Cards"), 1) << "a conversion is no new reference";
    // The failed handle still stands for the original request, so releasing it takes the one
    // reference from 1 to 0.
    assets.Release(wrong);
    EXPECT_EQ(assets.ReferenceCount("Masters/Cards"), 0);
}

// One row of the failure table. The name becomes part of the test's name, so it has to be unique.
struct FailureCase {
    const char* name;
    const char* key;
    bool asBlob;                  // ask for a Blob instead of a Table
    const char* expectedMessage;  // besides the key
};

class AssetFailureTest : public AssetLoadTest, public ::testing::WithParamInterface<FailureCase> {};

// All bad entries are set up in every run, but a run loads only its own key. They break at
// different steps: Broken is cut-off JSON, NotATable parses but has a number for its name, Missing
// has no file, Unregistered names an unknown type, AsFile asks for a Table by way of a file
// loader. The last two point at the good Cards.json, so that only the type can be at fault.
TEST_P(AssetFailureTest, FailsTheTaskWithAnErrorNamingTheKey) {
    Write("master/Broken.json", R"({"name": )");
    Write("master/NotATable.json", R"({"name": 5})");
    assets.Catalog().AddData("Masters/Broken", "Table", "master/Broken.json");
    assets.Catalog().AddData("Masters/NotATable", "Table", "master/NotATable.json");
    assets.Catalog().AddData("Masters/Missing", "Table", "master/Missing.json");
    assets.Catalog().AddData("Masters/Unregistered", "Mystery", "master/Cards.json");
    assets.Catalog().AddFile("Masters/AsFile", "Table", "master/Cards.json");

    const FailureCase& c = GetParam();
    OperationHandle handle;
    std::string error;
    if (c.asBlob) {
        auto typed = assets.LoadAssetAsync<Blob>(c.key);
        Task<std::shared_ptr<Blob>> task = typed.ToTask();
        Finish(task);
        EXPECT_EQ(task.Status(), TaskStatus::Faulted);
        EXPECT_THROW(task.GetResult(), AssetException);
        handle = typed;
    } else {
        auto typed = assets.LoadAssetAsync<Table>(c.key);
        Task<std::shared_ptr<Table>> task = typed.ToTask();
        Finish(task);
        EXPECT_EQ(task.Status(), TaskStatus::Faulted);
        EXPECT_THROW(task.GetResult(), AssetException);
        EXPECT_EQ(typed.Result(), nullptr);
        handle = typed;
    }
    EXPECT_EQ(handle.Status(), OperationStatus::Failed);
    EXPECT_NE(handle.ErrorMessage().find(c.key), std::string::npos) << handle.ErrorMessage();
    EXPECT_NE(handle.ErrorMessage().find(c.expectedMessage), std::string::npos) << handle.ErrorMessage();
    EXPECT_THROW(handle.WaitForCompletion(), AssetException);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AssetFailureTest,
    ::testing::Values(FailureCase{"UnknownKey", "Masters/Nothing", false, "No asset is registered"},
                      FailureCase{"WrongType", "Masters/Cards", true, "is a Table, not a Blob"},
                      FailureCase{"MalformedJson", "Masters/Broken", false, "not valid JSON"},
                      FailureCase{"ReaderRejects", "Masters/NotATable", false, "could not be read as Table"},
                      FailureCase{"MissingFile", "Masters/Missing", false, "cannot be opened"},
                      FailureCase{"UnregisteredType", "Masters/Unregistered", false, "Mystery"},
                      FailureCase{"TypeWithoutFileLoader", "Masters/AsFile", false, "cannot be read from a file"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AssetLoadTest, AFailedLoadIsNotKeptSoTheKeyCanLoadLater) {
    assets.Catalog().AddData("Masters/Late", "Table", "master/Late.json");
    AssetHandle<Table> failed = assets.LoadAssetAsync<Table>("Masters/Late");
    Frames(1);
    ASSERT_EQ(failed.Status(), OperationStatus::Failed);
    // A failed request gives up its reference by itself, without a Release.
    EXPECT_EQ(assets.ReferenceCount("Masters/Late"), 0);

    Write("master/Late.json", R"({"name": "late"})");
    AssetHandle<Table> retry = assets.LoadAssetAsync<Table>("Masters/Late");
    EXPECT_EQ(retry.WaitForCompletion()->name, "late");
    assets.Release(failed);  // harmless: the failed request holds nothing
    EXPECT_EQ(assets.ReferenceCount("Masters/Late"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(AssetLoadTest, CancellingTheWaitLeavesTheHandleHeld) {
    AssetHandle<Table> handle = assets.LoadAssetAsync<Table>("Masters/Cards");
    CancellationTokenSource cts;
    Task<std::shared_ptr<Table>> task = handle.ToTask(cts.Token());
    task.Start();
    // Cancels while both the wait and the load are pending. The token reaches only the task: the
    // single frame that follows ends the task as cancelled and still completes the load.
    cts.Cancel();
    Frames(1);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Status(), TaskStatus::Canceled);
    EXPECT_THROW(task.GetResult(), OperationCanceledException);
    EXPECT_TRUE(handle.IsValid());
    EXPECT_EQ(assets.ReferenceCount("Masters/Cards"), 1);
    EXPECT_EQ(handle.Result()->name, "cards") << "the load itself goes on";

    // The result is there by now, but a token cancelled beforehand wins over it.
    Task<std::shared_ptr<Table>> already = handle.ToTask(cts.Token());
    Finish(already);
    EXPECT_EQ(already.Status(), TaskStatus::Canceled);
}

TEST_F(AssetLoadTest, ReleasingWhileLoadingDropsTheLoad) {
    AssetHandle<Table> handle = assets.LoadAssetAsync<Table>("Masters/Cards");
    Task<std::shared_ptr<Table>> task = handle.ToTask();
    task.Start();
    // Released after the task began waiting and before the load completes, so no asset can arrive
    // for it; the task must end as faulted instead of waiting on.
    assets.Release(handle);
    EXPECT_EQ(assets.ReferenceCount("Masters/Cards"), 0);
    Frames(1);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Status(), TaskStatus::Faulted) << "a released request must not report success with no asset";
    EXPECT_THROW(task.GetResult(), AssetException);
}

// ---- the catalogue

TEST_F(AssetLoadTest, CatalogueRefusesPathsOutsideTheRoot) {
    const std::vector<std::string> escaping = {
        "../outside.json", "master/../../outside.json", "/etc/passwd", "", ".", "master/..", "//host/share"};
    for (const std::string& path : escaping) {
        log.Clear();
        EXPECT_FALSE(assets.Catalog().AddData("Bad", "Table", path)) << path;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "'Bad'")) << path;
        EXPECT_FALSE(assets.Catalog().Contains("Bad"));
    }
    // Dots that stay inside are allowed: the path folds to master/Cards.json. The test makes no
    // sub directory, so the folding has to happen before the file is opened.
    EXPECT_TRUE(assets.Catalog().AddData("Good", "Table", "master/./sub/../Cards.json"));
    EXPECT_EQ(assets.LoadAssetAsync<Table>("Good").WaitForCompletion()->name, "cards");
}

TEST_F(AssetLoadTest, ALinkOutOfTheRootIsRefusedWhenLoading) {
    // Sits next to the root, and its path begins with the root's whole path: for a root /tmp/a it
    // is /tmp/a-outside.json. Comparing leading characters alone would take it for a file inside.
    const std::filesystem::path outside = root.string() + "-outside.json";
    { std::ofstream(outside) << R"({"name": "secret"})"; }
    std::filesystem::create_symlink(outside, root / "master" / "Link.json");
    // The path text stays within the root, so the catalogue accepts it; where the link leads is
    // found out only when loading.
    assets.Catalog().AddData("Masters/Link", "Table", "master/Link.json");
    AssetHandle<Table> handle = assets.LoadAssetAsync<Table>("Masters/Link");
    EXPECT_THROW(handle.WaitForCompletion(), AssetException);
    EXPECT_NE(handle.ErrorMessage().find("outside the assets root"), std::string::npos) << handle.ErrorMessage();
    std::filesystem::remove(outside);
}

TEST_F(AssetLoadTest, InitialisationReadsTheCatalogueDocumentAFrameLater) {
    // Two good entries and three bad ones: a path that escapes, a key the fixture has already
    // registered, and an entry without a kind. Bad entries are skipped singly, and initialisation
    // still succeeds.
    Write("catalog.json", R"({"entries": [
        {"key": "Masters/FromFile", "kind": "data", "type": "Table", "path": "master/Cards.json"},
        {"key": "Sprites/FromFile", "kind": "file", "type": "Blob", "path": "sprites/knight.svg"},
        {"key": "Escape", "kind": "data", "type": "Table", "path": "../../etc/passwd"},
        {"key": "Masters/Cards", "kind": "data", "type": "Table", "path": "master/Other.json"},
        {"key": "NoKind", "type": "Table", "path": "master/Cards.json"}
    ]})");
    OperationHandle init = assets.InitializeAsync();
    EXPECT_FALSE(init.IsDone());
    EXPECT_FALSE(assets.IsInitialized());
    Task<void> task = init.ToTask();
    Finish(task);
    EXPECT_EQ(task.Status(), TaskStatus::Succeeded);
    EXPECT_TRUE(assets.IsInitialized());
    EXPECT_TRUE(assets.Catalog().Contains("Masters/FromFile"));
    EXPECT_TRUE(assets.Catalog().Contains("Sprites/FromFile"));
    EXPECT_FALSE(assets.Catalog().Contains("Escape"));
    EXPECT_FALSE(assets.Catalog().Contains("NoKind"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Escape'"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Masters/Cards' is taken"));
    // Other.json is never written, so this load could not succeed if the document's entry had
    // replaced the earlier one.
    EXPECT_EQ(assets.LoadAssetAsync<Table>("Masters/Cards").WaitForCompletion()->name, "cards")
        << "the first entry of a key stays";
    EXPECT_EQ(assets.LoadAssetAsync<Blob>("Sprites/FromFile").WaitForCompletion()->bytes, "<svg/>");
}

TEST_F(AssetLoadTest, AMalformedCatalogueFailsInitialisationAndEveryLoad) {
    Write("catalog.json", R"({"entries": {}})");
    OperationHandle init = assets.InitializeAsync();
    // Asked for while initialisation is pending. The constructor registered the key and its file
    // is good, so the failure comes from initialisation alone; both settle in the same frame.
    AssetHandle<Table> load = assets.LoadAssetAsync<Table>("Masters/Cards");
    Frames(1);
    EXPECT_EQ(init.Status(), OperationStatus::Failed);
    EXPECT_FALSE(assets.IsInitialized());
    EXPECT_EQ(load.Status(), OperationStatus::Failed);
    EXPECT_NE(load.ErrorMessage().find("did not initialise"), std::string::npos) << load.ErrorMessage();
}

}  // namespace
