/*
 * Pays out boss challenge keys for real time that has passed. StartAsync waits for the masters and
 * the save, restores the count and the key clock, and subscribes; from then on Tick compares the
 * clock with _lastTick every frame and adds the keys earned. That change, like a key spent
 * elsewhere, comes back through the KeyCount subscription to OnKeyCountChanged, which moves
 * _lastTick, writes the save and reschedules the notification. Tick itself does not move
 * _lastTick, so without that subscription it would pay the same interval again in the next frame.
 */
#include "game/app/BossChallengeKeyRegenerator.h"

#include <fmt/format.h>

#include <algorithm>

#include <chrono>
#include <limits>
#include <string>

#include "engine/async/Async.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/reactive/EveryUpdate.h"
#include "game/app/ApplicationManager.h"
#include "game/app/BossChallengeKeyModel.h"
#include "game/app/KeyedNotificationScheduler.h"
#include "game/app/MessageTextTable.h"
#include "game/app/SaveDataService.h"
#include "game/master/MasterLimits.h"
#include "game/master/MasterManager.h"

using Engine::DateTime;

namespace {

int SaturateToInt(int64_t v) {
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

const MasterManager* RegeneratorMasters() {
    return ApplicationManager::IsInitialized() ? ApplicationManager::Instance()->MasterManager() : nullptr;
}

}  // namespace

BossChallengeKeyRegenerator::BossChallengeKeyRegenerator(std::shared_ptr<BossChallengeKeyModel> model,
                                                         std::shared_ptr<SaveDataService> saveDataService)
    : BossChallengeKeyRegenerator(std::move(model), std::move(saveDataService), &RegeneratorMasters) {}

BossChallengeKeyRegenerator::BossChallengeKeyRegenerator(std::shared_ptr<BossChallengeKeyModel> model,
                                                         std::shared_ptr<SaveDataService> saveDataService,
                                                         MastersSource masters)
    : _model(std::move(model)), _saveDataService(std::move(saveDataService)), _masters(std::move(masters)) {}

Engine::Task<void> BossChallengeKeyRegenerator::StartAsync(Engine::CancellationToken ct) {
    const MastersSource* source = &_masters;
    auto initialized = Engine::Async::WaitUntil([source] { return (*source)() != nullptr; }, ct);
    co_await initialized;
    const SaveDataService* saves = _saveDataService.get();
    auto loaded = Engine::Async::WaitUntil([saves] { return saves->IsLoaded(); }, ct);
    co_await loaded;

    const MasterManager* masters = _masters();
    _settings = masters ? masters->BossChallengeSettingsMaster() : nullptr;
    // With no settings, or no row or save data below, nothing is subscribed, so key changes are
    // then neither saved nor announced from here.
    if (!_settings) {
        Engine::Log::Error("Boss challenge keys: BossChallengeSettingsMaster is missing; keys do not regenerate");
        co_return;
    }
    const BossChallengeSettingsMasterRow* row = _settings->GetRowAt(0);  // a missing row is logged there
    const std::shared_ptr<CommonSaveData> common = _saveDataService->GetCommonSaveData();
    if (!row || !common) co_return;

    // This flag guards the divisions by _intervalSeconds: Tick is subscribed only when it is true,
    // and OnKeyCountChanged tests it first.
    _regenerates = row->KeyIntervalMinutes > 0;
    if (_regenerates)
        _intervalSeconds = SaturateToInt(static_cast<int64_t>(row->KeyIntervalMinutes) * 60);
    else
        Engine::Log::Error(fmt::format(
            "Boss challenge keys: KeyIntervalMinutes is {}, not a positive number of minutes; keys do not regenerate",
            row->KeyIntervalMinutes));
    _lastTick = common->BossChallengeKeyLastTicks();
    // A moment still to come (an edited save, a clock set back while the game was closed) would hold the keys
    // back until the clock reached it, for good when it is far off: the count starts now instead.
    if (const int64_t now = DateTime::LocalNowTicks(); _lastTick > now) {
        Engine::Log::Warning("Boss challenge keys: the saved key clock lies in the future; it counts from now");
        _lastTick = now;
        common->SetBossChallengeKeyLastTicks(now);
    }
    _lastKeyCount = common->BossChallengeKey();
    // The maximum goes in before the count, because SetKeyCount clamps to it: with the initial 0
    // still in place, a saved count of 3 would become 0.
    _model->MaxKeyCount.SetValue(MasterLimits::ClampCount(row->KeyMaxCount, MasterLimits::MaxBossChallengeKeys,
                                                          "BossChallengeSettingsMaster", "KeyMaxCount"));
    _model->SetKeyCount(common->BossChallengeKey());

    // Subscribed after the model is filled, and Skip(1) drops the value a subscription delivers at
    // once, so start-up alone neither saves nor reschedules.
    _disposables.Add(_model->KeyCount.Skip(1).Subscribe([this](const int& count) { OnKeyCountChanged(count); }));
    _disposables.Add(_model->SecondsToNextKey.Subscribe([](const int&) {}));
    if (_regenerates) _disposables.Add(Engine::EveryUpdate().Subscribe([this](const long long&) { Tick(); }));
}

void BossChallengeKeyRegenerator::Dispose() {
    _disposables.Dispose();
}

int BossChallengeKeyRegenerator::ElapsedSeconds(int64_t now) const {
    int64_t ticks = 0;
    // When the difference does not fit in 64 bits, the comparison tells which end it passed, and
    // the result sticks to that end.
    if (__builtin_sub_overflow(now, _lastTick, &ticks))
        ticks = now > _lastTick ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return SaturateToInt(ticks / DateTime::TicksPerSecond);
}

int BossChallengeKeyRegenerator::KeyMaxCount() const {
    const BossChallengeSettingsMasterRow* row = _settings ? _settings->GetRowAt(0) : nullptr;
    return row ? std::clamp(row->KeyMaxCount, 0, MasterLimits::MaxBossChallengeKeys) : _model->MaxKeyCount.Value();
}

// With an interval of 300 seconds and 650 elapsed, the countdown shows 300 - 50 = 250 and 650 /
// 300 gives 2 keys. OnKeyCountChanged then sets _lastTick to 50 seconds ago, so the next frame
// earns nothing more and the countdown goes on from 250.
void BossChallengeKeyRegenerator::Tick() {
    const int elapsed = ElapsedSeconds(DateTime::LocalNowTicks());
    // With the clock set back the remainder is negative and the countdown shows more than one interval.
    const int64_t toNext = static_cast<int64_t>(_intervalSeconds) - elapsed % _intervalSeconds;
    _model->SecondsToNextKey.SetValue(_model->IsKeysFull.Value() ? -1 : SaturateToInt(toNext));
    const int gained = elapsed / _intervalSeconds;
    // A clock set back makes the quotient zero or negative, and neither takes keys away.
    if (gained > 0) _model->AddKeyCount(gained);
}

// Runs inside SetKeyCount, before IsKeysFull follows, so it judges a full stock by its own
// _lastKeyCount and the maximum and not by the model's flag.
void BossChallengeKeyRegenerator::OnKeyCountChanged(int count) {
    const int max = KeyMaxCount();
    const int64_t now = DateTime::LocalNowTicks();
    // A key spent from a full stock starts a fresh interval now.
    if (_lastKeyCount == max && static_cast<int64_t>(count) == static_cast<int64_t>(max) - 1) _lastTick = now;
    _lastKeyCount = count;
    if (_regenerates) {
        // Time already counted towards the next key carries over; the whole intervals paid out are dropped.
        const int elapsed = ElapsedSeconds(now);
        _lastTick = now - static_cast<int64_t>(elapsed % _intervalSeconds) * DateTime::TicksPerSecond;
    }
    if (const std::shared_ptr<CommonSaveData> common = _saveDataService->GetCommonSaveData()) {
        common->SetBossChallengeKey(count);
        common->SetBossChallengeKeyLastTicks(_lastTick);
    }
    // Called after _lastTick has moved, so that the delay is measured from the new start of the
    // interval.
    ScheduleKeysFullNotification(static_cast<int64_t>(max) - count, now);
    // The document itself is written, not only the store: the next scene start reads it afresh.
    _saveDataService->SaveSaveData();
}

void BossChallengeKeyRegenerator::ScheduleKeysFullNotification(int64_t missing, int64_t now) {
    // Keys that never regenerate never fill up: nothing to announce.
    if (missing <= 0 || !_regenerates) {
        KeyedNotificationScheduler::CancelStored(NotificationKey);
        return;
    }
    // With 3 keys missing, an interval of 300 seconds and 50 already counted, the stock is full in
    // 3 * 300 - 50 = 850 seconds. OnKeyCountChanged leaves less than one interval elapsed, so the
    // delay stays positive.
    const int64_t delay = missing * _intervalSeconds - ElapsedSeconds(now);
    KeyedNotificationScheduler::Schedule(MessageTextTable::GetText(MessageTextKey::BossKeyMax_Title),
                                         MessageTextTable::GetText(MessageTextKey::BossKeyMax_Message),
                                         std::chrono::seconds(delay), NotificationKey);
}
