/*
 * Drives the analytics service through its dependency check and the player's consent, using a
 * local SDK with a scripted status, delay and installation id. With the check passed and consent
 * given, an event goes out at once; before that it is held and later sent in call order, and an
 * unavailable service drops it. Make installs the SDK before the service is created and
 * initialised, and the tests then step frames to let the check finish. Destroying the service's
 * object ends the waits early.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/GameObject.h"
#include "engine/sdk/LocalAnalyticsSdk.h"
#include "engine/sdk/SdkRegistry.h"
#include "framework/core/PlayerConsent.h"
#include "framework/services/FirebaseApp.h"
#include "support/EngineFixture.h"

using namespace BrelFramework::Fw;
using namespace Engine;

namespace {

using Parameters = std::vector<std::pair<std::string, std::string>>;

// Flattens an event's parameters to name and text pairs in their order, so that one comparison
// covers the whole list.
Parameters TextParameters(const Sdk::RecordedAnalyticsEvent& event) {
    Parameters out;
    for (const Sdk::AnalyticsParameter& p : event.Parameters) {
        EXPECT_FALSE(p.IsNumber()) << p.Name;
        // EXPECT_FALSE lets the function go on, so the value is tested again: std::get for a
        // string would throw on a number.
        if (!p.IsNumber()) out.emplace_back(p.Name, std::get<std::string>(p.Value));
    }
    return out;
}

class FirebaseAppTest : public Testing::EngineFixture {
protected:
    void Make(Sdk::DependencyStatus status, int checkFrames, bool agreed = true) {
        // Consent is set before the service exists, so Initialize already runs under the state the
        // test asked for.
        PlayerConsent::Current().SetGranted(agreed);
        Sdk::LocalAnalyticsSettings settings;
        settings.Status = status;
        settings.CheckDelay = {checkFrames, 0.0};
        settings.InstallationId = "install-1234567890";
        auto sdk = std::make_unique<Sdk::LocalAnalyticsSdk>(settings);
        // Install takes the ownership, so the raw pointer is taken first; it is good for as long
        // as the registry keeps the SDK.
        analytics = sdk.get();
        Sdk::SdkRegistry::Get().Install(std::move(sdk));
        app = GameObject::Create("FirebaseApp")->AddComponent<FirebaseApp>();
        app->Initialize(nullptr);
    }

    Sdk::LocalAnalyticsSdk* analytics = nullptr;
    FirebaseApp* app = nullptr;
};

// Before the player's agreement nothing goes to analytics, the installation id included; held events go out in
// order once the player agrees.
TEST_F(FirebaseAppTest, NothingGoesOutBeforeThePlayerAgrees) {
    Make(Sdk::DependencyStatus::Available, 1, false);
    app->LogEvent("first", "k", "v");
    Task<std::optional<std::string>> id = app->GetInstallationIdAsync();
    id.Start();
    Frames(30);
    // The check is finished at this point, so it is the missing consent alone that still holds the
    // event and the id.
    EXPECT_TRUE(app->DependencyCheckDone());
    EXPECT_TRUE(analytics->Events().empty());
    EXPECT_FALSE(id.IsCompleted());
    EXPECT_EQ(analytics->CallLog().Count("GetInstallationId"), 0) << "the device's id is not even asked for";
    app->LogEvent("second", "k", "w");
    // Consent releases both the event logged before the check ended and the one logged after it,
    // with no further call on the service.
    PlayerConsent::Current().SetGranted(true);
    Frames(2);
    ASSERT_EQ(analytics->Events().size(), 2u);
    EXPECT_EQ(analytics->Events()[0].Name, "first");
    EXPECT_EQ(analytics->Events()[1].Name, "second");
    ASSERT_TRUE(id.IsCompleted());
    EXPECT_EQ(id.GetResult(), std::optional<std::string>("install-1234567890"));
}

TEST_F(FirebaseAppTest, EventsWaitForTheCheckAndThenGoOutInOrder) {
    Make(Sdk::DependencyStatus::Available, 5);
    // The service keeps this same dictionary while the event waits, not a copy, so the key added
    // after LogEvent is sent as well.
    auto late = std::make_shared<StringDictionary>();
    (*late)["a"] = "1";
    app->LogEvent("first", "k", "v");
    app->LogEvent("second", late);
    // An empty dictionary is a valid event without parameters; a null pointer is an error.
    app->LogEvent("third", std::make_shared<StringDictionary>());
    (*late)["b"] = "2";  // read when the availability is known, so this goes out too
    Frames(3);
    EXPECT_FALSE(app->DependencyCheckDone());
    EXPECT_TRUE(analytics->Events().empty()) << "held while unchecked";

    host->RunUntil([&] { return app->DependencyCheckDone(); }, 20);
    // This refers to the SDK's own list, so the event logged further down appears in it without
    // asking again.
    const auto& events = analytics->Events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].Name, "first");
    EXPECT_EQ(TextParameters(events[0]), (Parameters{{"k", "v"}}));
    EXPECT_EQ(events[1].Name, "second");
    EXPECT_EQ(TextParameters(events[1]), (Parameters{{"a", "1"}, {"b", "2"}}));
    EXPECT_EQ(events[2].Name, "third");
    EXPECT_TRUE(events[2].Parameters.empty());

    app->LogEvent("after", "x", "y");
    ASSERT_EQ(events.size(), 4u) << "once available, an event goes out at once";
    EXPECT_EQ(events[3].Name, "after");
}

TEST_F(FirebaseAppTest, AnUnavailableServiceDropsEveryEventAndHasNoInstallationId) {
    Make(Sdk::DependencyStatus::UnavailableUpdateRequired, 2);
    // Logged before the verdict is known, so it is held first and discarded once the check fails.
    app->LogEvent("early", "k", "v");
    Frames(5);
    EXPECT_TRUE(app->DependencyCheckDone());
    EXPECT_FALSE(app->IsAvailable());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "UnavailableUpdateRequired"));

    Task<bool> availability = app->IsAvailableAsync();
    availability.Start();
    ASSERT_TRUE(availability.IsCompleted()) << "known now: no wait";
    EXPECT_FALSE(availability.GetResult());
    app->LogEvent("late", std::make_shared<StringDictionary>());
    Frames(2);
    EXPECT_TRUE(analytics->Events().empty());

    Task<std::optional<std::string>> id = app->GetInstallationIdAsync();
    id.Start();
    // No frame has run since Start, so being complete here means that the answer came without a
    // wait.
    ASSERT_TRUE(id.IsCompleted());
    EXPECT_EQ(id.GetResult(), std::nullopt);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "installation id: none"));
}

TEST_F(FirebaseAppTest, TheInstallationIdIsHandedOutButNeverLogged) {
    Make(Sdk::DependencyStatus::Available, 1);
    Task<std::optional<std::string>> id = app->GetInstallationIdAsync();
    id.Start();
    host->RunUntil([&] { return id.IsCompleted(); }, 20);
    Frames(3);
    EXPECT_EQ(id.GetResult(), std::optional<std::string>("install-1234567890"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "installation id: received"));
    // Looking for the beginning of the id also catches a shortened form of it in a message.
    for (const LogEntry& e : log.Entries()) EXPECT_EQ(e.message.find("install-1234"), std::string::npos) << e.message;
}

TEST_F(FirebaseAppTest, DestroyingTheManagerEndsTheWaitAndDropsTheEvent) {
    Make(Sdk::DependencyStatus::Available, 10);
    app->LogEvent("pending", "k", "v");
    Task<bool> availability = app->IsAvailableAsync();
    availability.Start();
    // One frame leaves the 10-frame check still running, and the 15 frames after the destruction
    // go past the moment at which it would have ended.
    Frames(1);
    Object::Destroy(app->GetGameObject());
    Frames(15);
    ASSERT_TRUE(availability.IsCompleted());
    EXPECT_FALSE(availability.GetResult()) << "a cancelled wait answers false";
    EXPECT_TRUE(analytics->Events().empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(FirebaseAppTest, AMissingDictionaryFailsOnlyItsOwnEvent) {
    Make(Sdk::DependencyStatus::Available, 1);
    // The failure is logged with the event's name and must not stop the event queued behind it.
    app->LogEvent("broken", std::shared_ptr<const StringDictionary>());
    app->LogEvent("fine", "k", "v");
    Frames(4);
    ASSERT_EQ(analytics->Events().size(), 1u);
    EXPECT_EQ(analytics->Events()[0].Name, "fine");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "broken"));
}

}  // namespace
