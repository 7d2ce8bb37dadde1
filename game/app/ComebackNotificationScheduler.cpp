/*
 * Replaces the comeback notifications at each start, once everything they depend on is ready.
 * StartAsync waits in turn for the prefs store, the masters, the player's consent and the
 * permission request, then registers the channel and the icons, and only then schedules. Each
 * comeback row gets a randomly drawn text and a key built from its position, and the prefs are
 * saved once at the end.
 */
#include "game/app/ComebackNotificationScheduler.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdint>

#include "engine/async/Async.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "framework/core/PlayerConsent.h"
#include "framework/core/PrefsStore.h"
#include "game/app/ApplicationManager.h"
#include "game/app/KeyedNotificationScheduler.h"
#include "game/app/LocalNotificationService.h"
#include "game/app/MessageTextTable.h"
#include "game/master/MasterManager.h"

using BrelFramework::Fw::PrefsStore;

namespace {

const MasterManager* SchedulerMasters() {
    return ApplicationManager::IsInitialized() ? ApplicationManager::Instance()->MasterManager() : nullptr;
}

}  // namespace

// The key follows the row's place in the table, not its content: position 2 gives
// Game.ComebackNotification.2.
std::string ComebackNotificationScheduler::KeyOf(int position) {
    return fmt::format("Game.ComebackNotification.{}", position);
}

ComebackNotificationScheduler::ComebackNotificationScheduler() : _masters(&SchedulerMasters) {}

ComebackNotificationScheduler::ComebackNotificationScheduler(MastersSource masters) : _masters(std::move(masters)) {}

Engine::Task<void> ComebackNotificationScheduler::StartAsync(Engine::CancellationToken ct) {
    // First of the waits, because the keys the notifications are stored under belong to this
    // store.
    auto prefsOpen = Engine::Async::WaitUntil([] { return PrefsStore::IsInitialized(); }, ct);
    co_await prefsOpen;
    const MastersSource* source = &_masters;
    auto mastersLoaded = Engine::Async::WaitUntil([source] { return (*source)() != nullptr; }, ct);
    co_await mastersLoaded;

    // The notification service hears of the player only once they have agreed to the privacy policy.
    Engine::Task<void> agreed = BrelFramework::Fw::PlayerConsent::WaitGrantedAsync(ct);
    co_await agreed;
    Engine::Task<void> permission = LocalNotificationService::RequestPermissionAsync(ct);
    co_await permission;
    LocalNotificationService::RegisterChannel(ChannelId, ChannelName, ChannelDescription,
                                              NotificationImportance::Default);
    LocalNotificationService::SetIcons(SmallIcon, LargeIcon);
    // Asked for again after the waits; if the source gives null now, nothing is scheduled.
    if (const MasterManager* masters = _masters()) ScheduleComebackNotifications(*masters);
}

void ComebackNotificationScheduler::ScheduleComebackNotifications(const MasterManager& masters) {
    const auto& comebacks = masters.PushComebackMaster();
    const auto& texts = masters.PushComebackTextMaster();
    // Returning here leaves the notifications of the previous start in place, while an empty text
    // table below cancels them row by row.
    if (!comebacks || !texts) {
        Engine::Log::Error("Comeback notifications: their master tables are missing; nothing is scheduled");
        return;
    }
    const int textCount = texts->Count();
    for (int i = 0; i < comebacks->Count(); ++i) {
        const PushComebackMasterRow& row = comebacks->Rows[static_cast<size_t>(i)];
        const std::string key = KeyOf(i);
        if (textCount == 0) {
            // Nothing to say: the previous start's notification is stale, so it goes too.
            Engine::Log::Error(fmt::format(
                "Comeback notification {} ({} days) skipped: PushComebackTextMaster has no rows", i, row.ElapsedDays));
            KeyedNotificationScheduler::CancelStored(key);
            continue;
        }
        // Drawn anew for each row, so two rows may get the same text.
        const PushComebackTextMasterRow& text = texts->Rows[static_cast<size_t>(Engine::Random::Range(0, textCount))];
        // Widened before multiplying, so a large day count cannot overflow an int; 3 days give
        // 259200 seconds.
        const std::chrono::seconds delay{static_cast<int64_t>(row.ElapsedDays) * 24 * 60 * 60};
        KeyedNotificationScheduler::Schedule(MessageTextTable::GetTextById(text.TitleTextId),
                                             MessageTextTable::GetTextById(text.MessageTextId), delay, key);
    }
    PrefsStore::Save();
}
