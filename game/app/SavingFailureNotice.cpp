/*
 * Turns the save service's stream of outcomes into at most one notice per run of failures.
 * Initialize subscribes, and each outcome goes to OnFailed or OnSaved, which share the told flag
 * and the reference to the notice. Failed, failed, saved, failed therefore shows a notice at the
 * first and at the last failure.
 */
#include "game/app/SavingFailureNotice.h"

#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/reactive/AddTo.h"
#include "framework/core/ErrorScreen.h"
#include "framework/core/PrefsStore.h"
#include "game/app/SaveDataService.h"

SavingFailureNotice::SavingFailureNotice(std::shared_ptr<SaveDataService> saveData) : _saveData(std::move(saveData)) {}

void SavingFailureNotice::Initialize() {
    // The boot has already told of a data folder that cannot be written.
    _told = !BrelFramework::Fw::PrefsStore::SavingProblem().empty();
    _disposables.Add(_saveData->Saved().Subscribe([this](const SaveDataService::SaveOutcome& outcome) {
        if (outcome.Saved)
            OnSaved();
        else
            OnFailed(outcome.Reason);
    }));
}

void SavingFailureNotice::OnFailed(const std::string& reason) {
    if (_told) return;
    _told = true;
    // The fallback also keeps the text from being empty, so text[0] below is a real character.
    std::string text = reason.empty() ? std::string("the store was not written") : reason;
    // toupper is undefined for negative values other than EOF, hence the unsigned char cast.
    text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    _notice = BrelFramework::Fw::ErrorScreen::ShowNotice(
        "Your progress is not being saved",
        text +
            ".\n\nYou can play on: the game tries again at the next save, but what you do until one succeeds may "
            "be lost.",
        "Play on");
}

void SavingFailureNotice::OnSaved() {
    _told = false;
    // What it said is no longer true.
    if (Engine::GameObject* notice = _notice.Get()) Engine::Object::Destroy(notice);
    _notice.Reset();
}
