#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/json/Json.h"
#include "engine/sdk/LocalNotifications.h"
#include "engine/sdk/SdkRegistry.h"
#include "engine/text/Localization.h"
#include "framework/core/PrefsStore.h"
#include "support/GameFixture.h"

namespace Testing {

// A game fixture on a fixed wall clock (local time = UTC + 2 h), with the notification stand-in on that clock, the
// prefs store open and the text tables read from the fixture's assets folder.
class NotificationFixture : public GameFixture {
protected:
    static constexpr int64_t LocalOffset = 2 * Engine::DateTime::TicksPerHour;

    NotificationFixture() {
        Engine::WallClock::Current().Fix(Engine::DateTime::FromParts(2025, 6, 2, 8, 0, 0), LocalOffset);
        Engine::Sdk::LocalNotificationsSettings settings;
        settings.Clock = [] { return Engine::DateTime::ToTimePoint(Engine::DateTime::UtcNowTicks()); };
        auto sdk = std::make_unique<Engine::Sdk::LocalNotifications>(settings);
        notifications = sdk.get();
        Engine::Sdk::SdkRegistry::Get().Install(std::move(sdk));
        BrelFramework::Fw::PrefsStore::Init();
    }

    void WriteTexts(const std::string& locale, const std::string& displayName,
                    const std::map<std::string, std::string>& entries) {
        Engine::Json table;
        table["Entries"] = Engine::Json::object();
        for (const auto& [key, text] : entries) table["Entries"][key] = text;
        WriteAsset("text/" + locale + "/PushNotification.json", Engine::DumpJson(table));
        WriteAsset("text/" + locale + "/Locale.json", R"({"DisplayName": ")" + displayName + R"("})");
        Engine::Localization::Current().SetAssetsRoot(assets.Path());
    }

    static void AdvanceMinutes(double minutes) {
        Engine::WallClock::Current().Advance(static_cast<int64_t>(minutes * Engine::DateTime::TicksPerMinute));
    }

    // The scheduled notification whose id the prefs store holds under the key; null when none is.
    const Engine::Sdk::ScheduledNotification* StoredUnder(const std::string& prefsKey) const {
        const auto id = BrelFramework::Fw::PrefsStore::GetString(prefsKey);
        if (!id) return nullptr;
        for (const auto& s : notifications->Scheduled())
            if (std::to_string(s.Id) == *id) return &s;
        return nullptr;
    }

    // Minutes from the clock's now until the notification fires.
    static double MinutesUntil(const Engine::Sdk::ScheduledNotification& s) {
        const int64_t fire = Engine::DateTime::FromTimePoint(s.Notification.FireTime);
        return static_cast<double>(fire - Engine::DateTime::UtcNowTicks()) / Engine::DateTime::TicksPerMinute;
    }

    bool IsScheduled(int id) const {
        for (const auto& s : notifications->Scheduled())
            if (s.Id == id) return true;
        return false;
    }

    // Reopens the prefs store from its file: what a later start would read.
    static void ReopenPrefs() {
        BrelFramework::Fw::PrefsStore::Reset();
        BrelFramework::Fw::PrefsStore::Init();
    }

    Engine::Sdk::LocalNotifications* notifications = nullptr;
};

}  // namespace Testing
