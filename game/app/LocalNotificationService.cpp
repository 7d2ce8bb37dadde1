/*
 * Turns the game's title, text and relative delay into a platform notification with an absolute
 * fire time. Send fills in the icons last given to SetIcons, converts the delay to ticks, adds it
 * to the local clock and passes the UTC result to the platform. The integer id that comes back
 * leaves as text, and Cancel parses that text again. SetIcons therefore has to run before the
 * first Send that should carry icons.
 */
#include "game/app/LocalNotificationService.h"

#include <fmt/format.h>

#include <cstdint>
#include <limits>
#include <memory>

#include "engine/async/Async.h"
#include "engine/core/DateTime.h"
#include "engine/core/Runtime.h"
#include "engine/sdk/SdkRegistry.h"
#include "game/services/StringParseUtility.h"

namespace {

using Engine::Sdk::NotificationPermissionRequest;
using Engine::Sdk::NotificationPermissionStatus;

// The icon names stay set for the rest of the run, which for us is the runtime's life.
struct NotificationIcons : Engine::RuntimeService {
    std::string Small;
    std::string Large;
};

NotificationIcons& Icons() {
    return Engine::Runtime::Current().GetService<NotificationIcons>();
}

Engine::Sdk::ILocalNotifications& Platform() {
    return Engine::Sdk::SdkRegistry::Get().Notifications();
}

// Absurd delays from data saturate instead of overflowing.
int64_t SaturatingAdd(int64_t a, int64_t b) {
    // An addition overflows only when both operands have the same sign, so the sign of b tells
    // which end was passed: the maximum plus 1 stays the maximum, the minimum plus -1 stays the
    // minimum.
    int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

int64_t SecondsToTicks(int64_t seconds) {
    int64_t ticks = 0;
    // A product of zero never overflows, so the sign of the seconds is enough to choose the limit.
    if (!__builtin_mul_overflow(seconds, Engine::DateTime::TicksPerSecond, &ticks)) return ticks;
    return seconds > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

}  // namespace

void LocalNotificationService::RegisterChannel(const std::string& id, const std::string& name,
                                               const std::string& description, NotificationImportance importance) {
    Engine::Sdk::NotificationChannel channel;
    channel.Id = id;
    channel.Name = name;
    channel.Description = description;
    channel.Importance = importance;
    Platform().RegisterChannel(channel);
}

void LocalNotificationService::SetIcons(const std::string& smallIcon, const std::string& largeIcon) {
    NotificationIcons& icons = Icons();
    icons.Small = smallIcon;
    icons.Large = largeIcon;
}

std::string LocalNotificationService::Send(const std::string& title, const std::string& text,
                                           std::chrono::seconds delay, const std::string& channelId) {
    const NotificationIcons& icons = Icons();
    Engine::Sdk::LocalNotification notification;
    notification.Title = title;
    notification.Text = text;
    notification.SmallIcon = icons.Small;
    notification.LargeIcon = icons.Large;
    // Local now plus the delay, so that "3 days" keeps the time of day across a daylight-saving change.
    const int64_t fireLocal = SaturatingAdd(Engine::DateTime::LocalNowTicks(), SecondsToTicks(delay.count()));
    // The platform gets a UTC instant, so the sum made in local ticks is converted back only after
    // the delay has been added.
    notification.FireTime = Engine::DateTime::ToTimePoint(Engine::DateTime::LocalToUtcTicks(fireLocal));
    const int id = Platform().Schedule(notification, channelId);
    return fmt::format("{}", id);
}

void LocalNotificationService::Cancel(const std::string& idText) {
    // Text that does not parse never reaches the platform, so an empty prefs entry is harmless
    // here.
    if (const std::optional<int> id = StringParseUtility::TryParseInt(idText)) Platform().Cancel(*id);
}

Engine::Task<void> LocalNotificationService::RequestPermissionAsync(Engine::CancellationToken ct) {
    // Checked before the request is made, so a token that is already cancelled raises no
    // permission prompt.
    ct.ThrowIfCancellationRequested();
    // Held in the coroutine for the whole wait, because the polling lambda below keeps only the
    // raw pointer.
    const std::shared_ptr<NotificationPermissionRequest> request = Platform().RequestPermission();
    const NotificationPermissionRequest* raw = request.get();
    if (raw->Status() != NotificationPermissionStatus::RequestPending) co_return;
    auto answered =
        Engine::Async::WaitWhile([raw] { return raw->Status() == NotificationPermissionStatus::RequestPending; }, ct);
    co_await answered;
}
