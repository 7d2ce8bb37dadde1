/*
 * Keeps channels, groups, the notification schedule and the permission in memory and mirrors them
 * to a JSON file. The constructor loads that file and then runs Refresh, which settles whatever
 * came due since the last run. Notifications wait in one list until their fire time, then move to
 * the shown list or are dropped; no timer does this, only a call that reaches Refresh. Methods
 * that change the lists save the whole state again, unless there is no data folder or the file had
 * to be left untouched.
 */
#include "engine/sdk/LocalNotifications.h"

#include <algorithm>
#include <climits>
#include <ctime>
#include <filesystem>
#include <limits>
#include <optional>
#include <stdexcept>

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/core/DurableFile.h"
#include "engine/core/Log.h"
#include "engine/json/JsonRecord.h"
#include "engine/sdk/SdkFiles.h"

namespace Engine::Sdk {

using nlohmann::json;
using Clock = std::chrono::system_clock;

const char* NotificationPermissionStatusName(NotificationPermissionStatus status) {
    switch (status) {
        case NotificationPermissionStatus::NotRequested:
            return "NotRequested";
        case NotificationPermissionStatus::RequestPending:
            return "RequestPending";
        case NotificationPermissionStatus::Allowed:
            return "Allowed";
        case NotificationPermissionStatus::Denied:
            return "Denied";
        case NotificationPermissionStatus::DeniedForGood:
            return "DeniedForGood";
        case NotificationPermissionStatus::BlockedForApp:
            return "BlockedForApp";
    }
    return "NotRequested";
}

namespace {

// Only answered states are restored; "RequestPending", an empty string or an unknown name all
// become NotRequested, so the player can be asked again.
NotificationPermissionStatus PermissionFromName(const std::string& name) {
    for (auto s : {NotificationPermissionStatus::Allowed, NotificationPermissionStatus::Denied,
                   NotificationPermissionStatus::DeniedForGood, NotificationPermissionStatus::BlockedForApp})
        if (name == NotificationPermissionStatusName(s)) return s;
    // A request that was pending when the game ended was never answered.
    return NotificationPermissionStatus::NotRequested;
}

// A whole number of the file, range-checked into its type and into [min, max]; anything else is a read error.
template <class T>
T Whole(const json& j, const char* key, T fallback, T min = std::numeric_limits<T>::min(),
        T max = std::numeric_limits<T>::max()) {
    // A missing key gives the fallback without a range check, so older or partial files still
    // load. A present value that isn't an integer fitting T, or lies outside the limits, throws
    // std::out_of_range, the type ReadEntries catches to drop just one entry.
    const auto it = j.find(key);
    if (it == j.end()) return fallback;
    T value{};
    if (const JsonStatus status = ReadJsonInteger(*it, value); !status)
        throw std::out_of_range(fmt::format("\"{}\": {}", key, status.Message()));
    if (value < min || value > max)
        throw std::out_of_range(fmt::format("\"{}\": {} is outside [{}, {}]", key, value, min, max));
    return value;
}

// The seconds a time point of the clock can hold either side of 1970.
constexpr long long kMaxClockSeconds = std::chrono::duration_cast<std::chrono::seconds>(Clock::duration::max()).count();

// The cast cuts off fractions of a second, so a fire time of 10.9 s is stored as 10 and is due
// slightly earlier after a reload.
long long UnixSeconds(Clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

// Gives an empty string when the time can't be converted or formatted. It is used only for the log
// and for "fireTimeLocal", which is never read back: the Unix seconds are what restores the fire
// time.
std::string LocalTimeText(Clock::time_point t) {
    const std::time_t seconds = Clock::to_time_t(t);
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return {};
    char text[32];
    if (std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local) == 0) return {};
    return text;
}

json ToJson(const ScheduledNotification& s) {
    const LocalNotification& n = s.Notification;
    return json{{"id", s.Id},
                {"channel", s.ChannelId},
                {"title", n.Title},
                {"text", n.Text},
                {"smallIcon", n.SmallIcon},
                {"largeIcon", n.LargeIcon},
                {"fireTimeUnix", UnixSeconds(n.FireTime)},
                {"fireTimeLocal", LocalTimeText(n.FireTime)},
                {"group", n.Group},
                {"number", n.Number},
                {"repeatIntervalSeconds", n.RepeatIntervalSeconds}};
}

// Absent fields take defaults, but a string field holding another type throws a json type error.
// That is not a std::out_of_range, so it passes through ReadEntries and makes Load set the whole
// file aside.
ScheduledNotification NotificationFromJson(const json& j) {
    ScheduledNotification s;
    s.Id = Whole(j, "id", 0);
    s.ChannelId = j.value("channel", "");
    LocalNotification& n = s.Notification;
    n.Title = j.value("title", "");
    n.Text = j.value("text", "");
    n.SmallIcon = j.value("smallIcon", "");
    n.LargeIcon = j.value("largeIcon", "");
    n.FireTime =
        Clock::time_point(std::chrono::seconds(Whole(j, "fireTimeUnix", 0LL, -kMaxClockSeconds, kMaxClockSeconds)));
    n.Group = j.value("group", "");
    n.Number = Whole(j, "number", 0);
    n.RepeatIntervalSeconds = Whole(j, "repeatIntervalSeconds", 0LL, 0LL, kMaxClockSeconds);
    return s;
}

json ToJson(const NotificationChannel& c) {
    return json{{"id", c.Id},
                {"name", c.Name},
                {"description", c.Description},
                {"group", c.Group},
                {"importance", static_cast<int>(c.Importance)},
                {"canBypassDnd", c.CanBypassDnd},
                {"canShowBadge", c.CanShowBadge},
                {"enableLights", c.EnableLights},
                {"enableVibration", c.EnableVibration},
                {"vibrationPattern", c.VibrationPattern},
                {"lockScreenVisibility", c.LockScreenVisibility}};
}

NotificationChannel ChannelFromJson(const json& j) {
    NotificationChannel c;
    c.Id = j.value("id", "");
    c.Name = j.value("name", "");
    c.Description = j.value("description", "");
    c.Group = j.value("group", "");
    const int importance = Whole(j, "importance", 3);
    // The stored number is mapped by hand so that a value without a case, such as 1 or 7, becomes
    // Default instead of an invalid enum value.
    c.Importance = importance == 0   ? NotificationImportance::None
                   : importance == 2 ? NotificationImportance::Low
                   : importance == 4 ? NotificationImportance::High
                                     : NotificationImportance::Default;
    c.CanBypassDnd = j.value("canBypassDnd", false);
    c.CanShowBadge = j.value("canShowBadge", false);
    c.EnableLights = j.value("enableLights", false);
    c.EnableVibration = j.value("enableVibration", false);
    for (const auto& step : j.value("vibrationPattern", json::array())) {
        long long millis = 0;
        // One bad step rejects the whole channel, since a pattern with a step missing would shift
        // the durations after it.
        if (const JsonStatus status = ReadJsonInteger(step, millis); !status || millis < 0)
            throw std::out_of_range("\"vibrationPattern\": " + (status ? "a negative duration" : status.Message()));
        c.VibrationPattern.push_back(millis);
    }
    c.LockScreenVisibility = Whole(j, "lockScreenVisibility", 0);
    return c;
}

// An entry with a number out of range is left out with an error; the rest of the file still reads.
template <class T>
void ReadEntries(const json& doc, const char* list, const std::string& path, std::vector<T>& out,
                 T (*read)(const json&)) {
    size_t index = 0;
    for (const auto& item : doc.value(list, json::array())) {
        try {
            out.push_back(read(item));
        } catch (const std::out_of_range& e) {
            Log::Error(fmt::format("Notifications: '{}' {}[{}] is left out: {}", path, list, index, e.what()));
        }
        // Counts skipped entries too, so the logged index is the position in the file's list, not
        // in the output.
        ++index;
    }
}

}  // namespace

// Load must come first, as Refresh needs the restored permission and channels to decide whether an
// overdue notification is shown or dropped.
LocalNotifications::LocalNotifications(LocalNotificationsSettings settings) : _settings(std::move(settings)) {
    Load();
    Refresh();
}

Clock::time_point LocalNotifications::Now() const {
    return _settings.Clock ? _settings.Clock() : Clock::now();
}

std::string LocalNotifications::FilePath() const {
    return SdkFiles::DataFilePath(_settings.FileName);
}

// The pointer goes into _channels and is valid only until that vector changes; null means no
// channel has this id.
const NotificationChannel* LocalNotifications::FindChannel(const std::string& id) const {
    for (const auto& c : _channels)
        if (c.Id == id) return &c;
    return nullptr;
}

void LocalNotifications::Load() {
    const std::string path = FilePath();
    if (path.empty()) return;
    DurableFile::ReadResult read = DurableFile::Read(path);
    // No file yet is the normal first run: the defaults stay and nothing is logged.
    if (read.outcome == DurableFile::ReadOutcome::Missing) return;
    if (read.outcome != DurableFile::ReadOutcome::Read) {
        KeepAside(path, "unreadable", read.error);
        return;
    }
    try {
        json doc;
        if (const JsonStatus parsed = ParseJson(read.text, doc); !parsed) throw std::runtime_error(parsed.Message());
        // Left empty only when the stored counter is invalid, for instance 0 or a string. A
        // missing counter gives 1. The replacement has to wait until the lists below are read.
        std::optional<int> nextId;
        try {
            nextId = Whole(doc, "nextId", 1, 1);
        } catch (const std::out_of_range& e) {
            Log::Error(fmt::format("Notifications: '{}' {}; ids go on after the highest one kept", path, e.what()));
        }
        _permission = PermissionFromName(doc.value("permission", ""));
        for (const auto& g : doc.value("groups", json::array()))
            _groups.push_back({g.value("id", ""), g.value("name", ""), g.value("description", "")});
        ReadEntries(doc, "channels", path, _channels, ChannelFromJson);
        ReadEntries(doc, "scheduled", path, _scheduled, NotificationFromJson);
        ReadEntries(doc, "shown", path, _shown, NotificationFromJson);
        if (!nextId) {
            // The counter resumes above every id still in use: with 4 and 7 scheduled and 9 shown
            // it becomes 10. With both lists empty it becomes 1, and after INT_MAX it wraps to 1
            // because adding one would overflow.
            int highest = 0;
            for (const auto* list : {&_scheduled, &_shown})
                for (const auto& n : *list) highest = std::max(highest, n.Id);
            nextId = highest == INT_MAX ? 1 : highest + 1;
        }
        _nextId = *nextId;
    } catch (const std::exception& e) {
        // The failure may come after some lists were filled, so everything is reset to avoid
        // mixing half of an old schedule with new entries.
        KeepAside(path, "broken", e.what());
        _groups.clear();
        _channels.clear();
        _scheduled.clear();
        _shown.clear();
        _nextId = 1;
        _permission = NotificationPermissionStatus::NotRequested;
        return;
    }
    Log::Info(fmt::format("Notifications: {} scheduled, {} shown, from '{}'", _scheduled.size(), _shown.size(), path));
}

bool LocalNotifications::KeepAside(const std::string& path, const char* label, const std::string& why) {
    // Kept for a person to look at, never replaced by a later one; the schedule starts empty.
    std::string error;
    const auto aside = DurableFile::KeepAside(path, label, error);
    if (aside) {
        Log::Error(
            fmt::format("Notifications: '{}' could not be read ({}); kept as '{}', starting with an empty "
                        "schedule",
                        path, why, aside->string()));
        return true;
    }
    // A non-empty reason makes each later Save return early, which keeps the unreadable file from
    // being overwritten for the life of this object.
    _fileBlocked = fmt::format("'{}' could not be read ({}) nor kept aside ({})", path, why, error);
    Log::Error("Notifications: " + _fileBlocked + "; the schedule lives in memory and the file is left alone");
    return false;
}

void LocalNotifications::Save() const {
    const std::string path = FilePath();
    if (path.empty() || !_fileBlocked.empty()) return;
    json doc{{"nextId", _nextId}, {"permission", NotificationPermissionStatusName(_permission)}};
    json groups = json::array();
    for (const auto& g : _groups) groups.push_back({{"id", g.Id}, {"name", g.Name}, {"description", g.Description}});
    json channels = json::array();
    for (const auto& c : _channels) channels.push_back(ToJson(c));
    json scheduled = json::array();
    for (const auto& s : _scheduled) scheduled.push_back(ToJson(s));
    json shown = json::array();
    for (const auto& s : _shown) shown.push_back(ToJson(s));
    doc["groups"] = std::move(groups);
    doc["channels"] = std::move(channels);
    doc["scheduled"] = std::move(scheduled);
    doc["shown"] = std::move(shown);
    // Text that isn't valid UTF-8 would make dump throw by default; the replace handler writes a
    // replacement character instead, so one odd title can't stop the schedule from being saved.
    SdkFiles::WriteAtomic(path, doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n");
}

// Due means the fire time is at or before now, so a notification set for exactly this moment
// counts. Permission and channel are looked up here, not when it was scheduled, and a pending
// request isn't Allowed yet, so what comes due meanwhile is dropped. A dropped notification is
// gone for good and isn't retried once permission arrives.
void LocalNotifications::Refresh() {
    const auto now = Now();
    bool changed = false;
    for (auto it = _scheduled.begin(); it != _scheduled.end();) {
        if (it->Notification.FireTime > now) {
            ++it;
            continue;
        }
        const NotificationChannel* channel = FindChannel(it->ChannelId);
        const bool allowed = _permission == NotificationPermissionStatus::Allowed;
        if (allowed && channel && channel->Importance != NotificationImportance::None) {
            Log::Info(fmt::format("Notification #{} shown: {}", it->Id, it->Notification.Title));
            _shown.push_back(*it);
        } else {
            Log::Info(fmt::format("Notification #{} not shown: {}", it->Id,
                                  channel ? "no permission" : "its channel is not registered"));
        }
        // The entry was copied to the shown list above, since erase destroys it; erase returns the
        // next element, which is why the loop header doesn't advance.
        it = _scheduled.erase(it);
        changed = true;
    }
    // One write covers all moves of this pass, and nothing is written when nothing came due.
    if (changed) Save();
}

void LocalNotifications::RegisterChannelGroup(const NotificationChannelGroup& group) {
    _calls.Record("RegisterChannelGroup", {group.Id});
    // Registering a known id again replaces that group in place, so ids stay unique and the order
    // is kept.
    auto it = std::find_if(_groups.begin(), _groups.end(), [&](const auto& g) { return g.Id == group.Id; });
    if (it != _groups.end())
        *it = group;
    else
        _groups.push_back(group);
    Save();
}

void LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
    _calls.Record("RegisterChannel", {channel.Id, std::to_string(static_cast<int>(channel.Importance))});
    if (channel.Id.empty()) {
        Log::Error("Notifications: a channel needs an id");
        return;
    }
    // An unknown group only warns: the channel is still registered, and the group may follow
    // later.
    if (!channel.Group.empty() &&
        std::none_of(_groups.begin(), _groups.end(), [&](const auto& g) { return g.Id == channel.Group; }))
        Log::Warning(
            fmt::format("Notifications: channel '{}' names the unknown group '{}'", channel.Id, channel.Group));
    auto it = std::find_if(_channels.begin(), _channels.end(), [&](const auto& c) { return c.Id == channel.Id; });
    if (it != _channels.end())
        *it = channel;
    else
        _channels.push_back(channel);
    Save();
}

// Settles older notifications first, then takes the next id, stores the entry and settles again.
// The second Refresh handles a fire time that has already passed, so the returned id may already
// be in the shown list, or dropped, when the caller gets it.
int LocalNotifications::Schedule(const LocalNotification& notification, const std::string& channelId) {
    Refresh();
    const int id = _nextId;
    // With a counter of 5 this call returns 5 and leaves 6. At INT_MAX it goes back to 1, since
    // signed overflow is undefined.
    _nextId = _nextId == INT_MAX ? 1 : _nextId + 1;
    _calls.Record("Schedule", {std::to_string(id), channelId, notification.Title});
    // Only a warning, because the channel is looked up again when the notification comes due;
    // registering it before then is enough.
    if (!FindChannel(channelId))
        Log::Warning(fmt::format("Notifications: #{} is on the unregistered channel '{}'", id, channelId));
    _scheduled.push_back(ScheduledNotification{id, channelId, notification});
    Log::Info(fmt::format("Notification #{} scheduled for {} on '{}': {}", id, LocalTimeText(notification.FireTime),
                          channelId, notification.Title));
    Save();
    Refresh();
    return id;
}

void LocalNotifications::Cancel(int id) {
    _calls.Record("Cancel", {std::to_string(id)});
    // Due entries are settled before counting, so the size comparison below sees only what this
    // cancel removes. The id is searched in both lists, and an unknown id changes nothing and
    // writes nothing.
    Refresh();
    auto match = [id](const ScheduledNotification& s) { return s.Id == id; };
    const auto before = _scheduled.size() + _shown.size();
    _scheduled.erase(std::remove_if(_scheduled.begin(), _scheduled.end(), match), _scheduled.end());
    _shown.erase(std::remove_if(_shown.begin(), _shown.end(), match), _shown.end());
    if (_scheduled.size() + _shown.size() == before) return;
    Log::Info(fmt::format("Notification #{} cancelled", id));
    Save();
}

std::shared_ptr<NotificationPermissionRequest> LocalNotifications::RequestPermission(
    std::function<void(NotificationPermissionStatus)> answered) {
    _calls.Record("RequestPermission");
    auto request = std::make_shared<NotificationPermissionRequest>(std::move(answered));
    // A settled answer is given again without asking the player; otherwise the scripted answer.
    NotificationPermissionStatus answer = _settings.PermissionAnswer;
    if (_permission == NotificationPermissionStatus::Allowed ||
        _permission == NotificationPermissionStatus::DeniedForGood ||
        _permission == NotificationPermissionStatus::BlockedForApp)
        answer = _permission;
    else
        _permission = NotificationPermissionStatus::RequestPending;
    SdkDispatcher::Get().Post(
        _life,
        [this, request, answer] {
            // The status is stored and saved before the request is answered, so a callback that
            // reads PermissionStatus or schedules something already sees the new answer. The
            // captured shared pointer keeps the request alive until then, even if the caller drops
            // it.
            _permission = answer;
            Log::Info(std::string("Notifications: permission ") + NotificationPermissionStatusName(answer));
            Save();
            request->Answer(answer);
        },
        _settings.PermissionDelay);
    return request;
}

void LocalNotifications::ScriptPermission(NotificationPermissionStatus answer, SdkDelay delay) {
    _settings.PermissionAnswer = answer;
    _settings.PermissionDelay = delay;
}

}  // namespace Engine::Sdk
