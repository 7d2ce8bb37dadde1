/*
 * Waits for the prefs store and then for the application manager, loads the save document and
 * starts the counter from the stored seconds, or from 0 without a common record. A per-frame
 * subscription then ticks the counter, whose callback puts the seconds into the common record.
 * That changes the document in memory only; writing it out is left to whoever saves next.
 */
#include "game/app/PlayTimeEntryPoint.h"

#include "engine/async/Async.h"
#include "engine/reactive/AddTo.h"
#include "engine/reactive/EveryUpdate.h"
#include "framework/core/PrefsStore.h"
#include "game/app/ApplicationManager.h"
#include "game/app/SaveDataService.h"
#include "game/services/PlayTimeCounter.h"

PlayTimeEntryPoint::PlayTimeEntryPoint(std::shared_ptr<SaveDataService> saveData,
                                       std::shared_ptr<PlayTimeCounter> counter)
    : _saveData(std::move(saveData)), _counter(std::move(counter)) {}

Engine::Task<void> PlayTimeEntryPoint::StartAsync(Engine::CancellationToken cancellation) {
    return RunAsync(this, std::move(cancellation));
}

Engine::Task<void> PlayTimeEntryPoint::RunAsync(PlayTimeEntryPoint* self, Engine::CancellationToken cancellation) {
    co_await Engine::Async::WaitUntil([] { return BrelFramework::Fw::PrefsStore::IsInitialized(); }, cancellation);
    co_await Engine::Async::WaitUntil([] { return ApplicationManager::IsInitialized(); }, cancellation);
    // Needs both waits above: with the store closed or no masters to be had, the load only logs
    // and returns.
    self->_saveData->LoadSaveData();
    auto common = self->_saveData->GetCommonSaveData();
    const int start = common ? common->PlayTimeSecond() : 0;
    SaveDataService* saveData = self->_saveData.get();
    self->_counter->StartCounting(start, [saveData](int seconds) {
        // Fetched anew at each call, as another load replaces the document and its records.
        if (auto record = saveData->GetCommonSaveData()) record->SetPlayTimeSecond(seconds);
    });
    PlayTimeCounter* counter = self->_counter.get();
    Engine::AddTo(Engine::EveryUpdate().Subscribe([counter](const long long&) { counter->Tick(); }),
                  self->_disposables);
}
