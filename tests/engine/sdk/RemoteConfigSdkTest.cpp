/*
 * Follows remote config values from a JSON file in the data folder, through a fetch, to the
 * activation that makes them visible to GetValue and Keys. The fixture builds an SDK whose fetch
 * takes two frames and whose activation takes one, and its helper steps exactly that many. Tests
 * change the file, the offline switch or a scripted failure between rounds and check which values,
 * error codes and update events come out. A separate table checks how a value's text converts to
 * each type, without an SDK.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/sdk/LocalRemoteConfigSdk.h"
#include "engine/sdk/SdkFiles.h"
#include "engine/sdk/SdkFixture.h"
#include "support/FifoGuard.h"

using namespace Engine;
using namespace Engine::Sdk;

namespace {

class RemoteConfigSdkTest : public Testing::SdkFixture {
protected:
    // The base fixture is constructed first, so the data path already points at the temporary
    // folder when the SDK is built. The built-in values are texts, whatever type they are read as
    // later.
    RemoteConfigSdkTest() {
        LocalRemoteConfigSettings s;
        s.BuiltInValues = {{"retry_limit", "5"}, {"title", "built-in"}, {"ads_enabled", "false"}};
        s.FetchDelay = {2, 0.0};
        s.ActivateDelay = {1, 0.0};
        sdk = std::make_unique<LocalRemoteConfigSdk>(s);
    }

    // Fetch then activate; the fetch's error, if any.
    std::optional<RemoteConfigError> FetchAndActivate(double expiry = 0.0) {
        std::optional<RemoteConfigError> error;
        bool fetched = false;
        // The callback writes to locals by reference, so the answer has to arrive within the two
        // frames below, before this function returns.
        sdk->Fetch(expiry, [&](const std::optional<RemoteConfigError>& e) {
            fetched = true;
            error = e;
        });
        Frames(2);
        EXPECT_TRUE(fetched);
        // A failed fetch ends the round before Activate, so `activated` keeps whatever an earlier
        // round left in it.
        if (error) return error;
        sdk->Activate([&](bool a) { activated = a; });
        Frames(1);
        return std::nullopt;
    }

    std::unique_ptr<LocalRemoteConfigSdk> sdk;
    // Empty until an activation has answered, which tells "no answer yet" apart from an answer of
    // false.
    std::optional<bool> activated;
};

TEST_F(RemoteConfigSdkTest, LocalFileOverlaysBuiltInValuesOnceFetchedAndActivated) {
    WriteData("remote_config.json", R"({"title": "from file", "ads_enabled": true, "interval": 90, "scale": 1.5,
                                        "nothing": null, "list": [1, 2]})");
    // Even the built-in values stay out of sight before the first activation: there are no keys,
    // and "title" reports the Static source.
    EXPECT_TRUE(sdk->Keys().empty());
    EXPECT_EQ(sdk->GetValue("title").Source(), RemoteValueSource::Static);

    ASSERT_FALSE(FetchAndActivate());
    EXPECT_EQ(activated, true);
    // The keys are the sorted union of the file and the built-in values. "retry_limit" comes from
    // the built-in set alone, and "nothing" is left out because its value in the file is null.
    EXPECT_EQ(sdk->Keys(),
              (std::vector<std::string>{"ads_enabled", "interval", "list", "retry_limit", "scale", "title"}));
    EXPECT_EQ(sdk->GetValue("title").StringValue(), "from file");
    EXPECT_EQ(sdk->GetValue("title").Source(), RemoteValueSource::Remote);
    EXPECT_TRUE(sdk->GetValue("ads_enabled").BooleanValue());
    EXPECT_EQ(sdk->GetValue("retry_limit").LongValue(), 5);
    EXPECT_EQ(sdk->GetValue("interval").LongValue(), 90);
    EXPECT_DOUBLE_EQ(sdk->GetValue("scale").DoubleValue(), 1.5);
    // A list is kept as compact JSON text, so the space after the comma in the file is gone.
    EXPECT_EQ(sdk->GetValue("list").StringValue(), "[1,2]");
    EXPECT_EQ(sdk->GetValue("missing").StringValue(), "");

    bool again = true;
    // No fetch came between the two activations, so this one answers false. `again` starts as true
    // so that a missing answer would fail the check.
    sdk->Activate([&](bool a) { again = a; });
    Frames(1);
    EXPECT_FALSE(again) << "nothing new to activate";
}

TEST_F(RemoteConfigSdkTest, ValuesAreFetchedButNotVisibleUntilActivated) {
    bool done = false;
    sdk->Fetch(0.0, [&](const auto& e) { done = !e; });
    Frames(2);
    ASSERT_TRUE(done);
    // The fetch has succeeded, but without an activation nothing can be read yet.
    EXPECT_TRUE(sdk->Keys().empty());
    ASSERT_FALSE(FetchAndActivate());
    EXPECT_EQ(sdk->GetValue("title").StringValue(), "built-in");
}

TEST_F(RemoteConfigSdkTest, FailedFetchesCarryTheirCodeAndMessage) {
    // The scripted failure does not carry over: the two later fetches fail for their own reasons
    // and with their own codes.
    sdk->ScriptFetchFailure(RemoteConfigErrorCode::Throttled, "too many fetches");
    auto error = FetchAndActivate();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Code, RemoteConfigErrorCode::Throttled);
    EXPECT_EQ(error->Message, "too many fetches");

    sdk->SetOffline(true);
    error = FetchAndActivate();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Code, RemoteConfigErrorCode::FetchFailed);

    // Back online, so that the malformed file is what makes this fetch fail.
    sdk->SetOffline(false);
    WriteData("remote_config.json", "{ not json");
    error = FetchAndActivate();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Code, RemoteConfigErrorCode::Internal);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "remote_config.json"));
    // None of the three rounds reached activation, so not even the built-in values are visible.
    EXPECT_TRUE(sdk->Keys().empty());
}

TEST_F(RemoteConfigSdkTest, AFifoInPlaceOfTheFileFailsTheFetchNamingItWithoutBlocking) {
    // On POSIX, opening a FIFO for reading normally blocks until a writer appears. The direct read
    // therefore runs under the guard first, where a hang shows up as a failed check.
    Testing::FifoGuard fifo(dataDir / "remote_config.json");
    ASSERT_TRUE(fifo.Made());
    std::optional<std::string> text;
    std::string error;
    ASSERT_TRUE(
        fifo.ReturnsPromptly([&] { text = SdkFiles::ReadText((dataDir / "remote_config.json").string(), &error); }));
    EXPECT_FALSE(text);
    EXPECT_NE(error.find("remote_config.json"), std::string::npos) << error;
    EXPECT_NE(error.find("FIFO"), std::string::npos) << error;

    // The fetch reads the same way, so it cannot block once the read above did not.
    const std::optional<RemoteConfigError> failed = FetchAndActivate();
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->Code, RemoteConfigErrorCode::Internal);
    EXPECT_NE(failed->Message.find("remote_config.json"), std::string::npos) << failed->Message;
}

TEST_F(RemoteConfigSdkTest, CacheExpiryDecidesWhetherTheServerIsAskedAgain) {
    ASSERT_FALSE(FetchAndActivate());
    // The file changes after the first fetch, so "edited" can appear only if a later fetch reads
    // it again.
    WriteData("remote_config.json", R"({"title": "edited"})");
    sdk->SetOffline(true);
    // With an expiry of 3600 the fetch just made is still fresh enough. Being offline proves the
    // cache answered, since a real fetch would have failed with FetchFailed.
    ASSERT_FALSE(FetchAndActivate(3600.0)) << "served from the cache, offline or not";
    EXPECT_EQ(sdk->GetValue("title").StringValue(), "built-in");
    sdk->SetOffline(false);
    // An expiry of 0.0 accepts no cached result, so the file is read again and the edit comes
    // through.
    ASSERT_FALSE(FetchAndActivate(0.0));
    EXPECT_EQ(sdk->GetValue("title").StringValue(), "edited");
}

TEST_F(RemoteConfigSdkTest, RealTimeUpdatesNameChangedKeysAndWaitForActivation) {
    ASSERT_FALSE(FetchAndActivate());
    std::vector<RemoteConfigUpdate> updates;
    sdk->ConfigUpdated.Add([&](const RemoteConfigUpdate& u) { updates.push_back(u); });
    // "retry_limit" is pushed with the value it already has, so it is not reported. "new_key" and
    // "title" differ from the active values and are listed in sorted order.
    sdk->PushUpdate({{"title", "pushed"}, {"retry_limit", "5"}, {"new_key", "1"}});
    Frames(1);
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_FALSE(updates[0].Error);
    EXPECT_EQ(updates[0].UpdatedKeys, (std::vector<std::string>{"new_key", "title"}));
    // The pushed value waits like a fetched one: the old title is served until Activate has
    // answered.
    EXPECT_EQ(sdk->GetValue("title").StringValue(), "built-in");
    sdk->Activate([&](bool a) { activated = a; });
    Frames(1);
    EXPECT_EQ(activated, true);
    EXPECT_EQ(sdk->GetValue("title").StringValue(), "pushed");

    // Stream errors arrive through the same event as updates, told apart by Error being set.
    sdk->PushUpdateError(RemoteConfigErrorCode::Unknown, "stream closed");
    Frames(1);
    ASSERT_EQ(updates.size(), 2u);
    ASSERT_TRUE(updates[1].Error);
    EXPECT_EQ(updates[1].Error->Message, "stream closed");
}

// One row of the conversion table: a text and what it must yield as each type. Text that does not
// convert yields false or zero, not an error.
struct ValueCase {
    const char* text;
    bool asBool;
    std::int64_t asLong;
    double asDouble;
};

class RemoteValueCases : public ::testing::TestWithParam<ValueCase> {};

TEST_P(RemoteValueCases, TextsConvertAsTheServiceConvertsThem) {
    const RemoteConfigValue v(GetParam().text, RemoteValueSource::Remote);
    EXPECT_EQ(v.BooleanValue(), GetParam().asBool);
    EXPECT_EQ(v.LongValue(), GetParam().asLong);
    EXPECT_DOUBLE_EQ(v.DoubleValue(), GetParam().asDouble);
    // The bytes are the text alone, with no terminator: "-42" gives 3 and the empty text gives 0.
    EXPECT_EQ(v.ByteArrayValue().size(), std::string(GetParam().text).size());
}

// A number must use the whole text, so "12abc" is 0 and not 12, and "2.5" is 0 as an integer but
// 2.5 as a double. The largest 64-bit value still fits; the 20-digit one overflows to 0 as an
// integer yet reads as 1e20. "on" and "TRUE" are true as booleans although they are 0 as numbers,
// and "nan" is turned into 0.0.
INSTANTIATE_TEST_SUITE_P(Table, RemoteValueCases,
                         ::testing::Values(ValueCase{"1", true, 1, 1.0}, ValueCase{"TRUE", true, 0, 0.0},
                                           ValueCase{"on", true, 0, 0.0}, ValueCase{"0", false, 0, 0.0},
                                           ValueCase{"-42", false, -42, -42.0}, ValueCase{"2.5", false, 0, 2.5},
                                           ValueCase{"9223372036854775807", false, INT64_MAX, 9223372036854775807.0},
                                           ValueCase{"99999999999999999999", false, 0, 1e20},
                                           ValueCase{"12abc", false, 0, 0.0}, ValueCase{"", false, 0, 0.0},
                                           ValueCase{"nan", false, 0, 0.0}));

}  // namespace
