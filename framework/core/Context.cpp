/*
 * Boots the framework and leaves it published, failed with a message in BootError, or waiting for
 * the player. Awake opens the prefs store first, then either goes on to BuildAndPublish or, for
 * unreadable progress, shows a screen whose button callback resumes the boot there. The published
 * reference, the error text and the waiting flag are function-local statics shared by all Context
 * objects, so the static queries work without one.
 */
#include "framework/core/Context.h"

#include <cctype>
#include <exception>
#include <stdexcept>

#include "engine/async/Async.h"
#include "engine/core/Log.h"
#include "framework/core/AudioManagerBase.h"
#include "framework/core/ErrorScreen.h"
#include "framework/core/PlatformService.h"
#include "framework/core/PrefsKeys.h"
#include "framework/core/PrefsStore.h"
#include "framework/core/ProjectSettings.h"

namespace BrelFramework::Fw {

namespace {
Engine::Ref<Context>& Published() {
    static Engine::Ref<Context> instance;
    return instance;
}
std::string& LastBootError() {
    static std::string error;
    return error;
}
bool& AwaitingStartAnew() {
    static bool awaiting = false;
    return awaiting;
}
// The cast to unsigned char matters: toupper is undefined for negative values, which a plain char
// can hold for bytes beyond ASCII.
std::string Capitalised(std::string text) {
    if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}
}  // namespace

Context* Context::Instance() {
    return Published().Get();
}
const std::string& Context::BootError() {
    return LastBootError();
}

void Context::Awake() {
    LastBootError().clear();
    AwaitingStartAnew() = false;
    try {
        PrefsStore::Init();
        // Nothing may read or write the player's data before the store is open.
        if (!PrefsStore::IsInitialized())
            throw std::runtime_error("The player's data cannot be opened: " + PrefsStore::OpenError());
    } catch (const std::exception& e) {
        LastBootError() = e.what();
        Engine::Log::Error(std::string("Boot failed: ") + e.what(), this);
        return;
    }
    // Progress that does not read is never silently replaced by a new game: the boot waits for the player.
    if (!PrefsStore::UnreadableProgress().empty()) {
        AskToStartAnew();
        return;
    }
    BuildAndPublish();
}

// Publication follows the settings and the managers, so an exception in either leaves this context
// unpublished and its reason in BootError.
void Context::BuildAndPublish() {
    try {
        // Without a stored choice the switch keeps the value it already has.
        if (PrefsStore::HasKey(PrefsKeys::HapticsEnabled))
            PlatformService::Haptics().SetEnabled(PrefsStore::GetBool(PrefsKeys::HapticsEnabled));
        auto settings = ProjectSettings::Instance();
        if (!settings) throw std::runtime_error("the project settings are missing");
        _registry->BuildManagers(this, GetTransform(), settings->managerSettings);
        // This has to follow BuildManagers, since GetManager finds only what the registry already
        // holds. With no stored volume, a missing audio manager does not stop the boot.
        if (PrefsStore::HasKey(PrefsKeys::MasterVolume)) {
            AudioManagerBase* audio = GetManager<AudioManagerBase>();
            if (!audio) throw std::runtime_error("a master volume is stored but no audio manager was built");
            audio->SetMasterVolume(PrefsStore::GetFloat(PrefsKeys::MasterVolume));
        }
        Published() = this;
        if (!PrefsStore::SavingProblem().empty()) ShowSavingNotice();
    } catch (const std::exception& e) {
        LastBootError() = e.what();
        Engine::Log::Error(std::string("Boot failed: ") + e.what(), this);
    }
}

void Context::AskToStartAnew() {
    AwaitingStartAnew() = true;
    const std::string folder = PrefsStore::Store().FilePath().parent_path().string();
    LastBootError() = "The saved progress could not be read: " + PrefsStore::UnreadableProgress() + ". It is kept in " +
                      folder + "; the game waits for the player to choose to start anew";
    Engine::Log::Error(LastBootError(), this);
    // The player may answer long after this call returns, so the callback holds a Ref and gives up
    // if the context has been destroyed by then.
    Engine::Ref<Context> self = this;
    ErrorScreen::Show(
        "Your saved progress could not be read",
        Capitalised(PrefsStore::UnreadableProgress()) + ".\n\nIt is kept in " + folder +
            ". Starting anew sets it aside there, under a name ending in \".unreadable\" and the time, and never "
            "removes it.",
        [self] {
            Context* context = self.Get();
            if (!context) return;
            // Cleared before the attempt: if StartAnew fails, the state is a failed boot with its
            // own message, no longer a waiting one.
            AwaitingStartAnew() = false;
            if (!PrefsStore::StartAnew()) {
                LastBootError() = "The saved progress could not be set aside, so nothing is written over it: " +
                                  PrefsStore::UnreadableProgress();
                Engine::Log::Error("Boot failed: " + LastBootError(), context);
                return;
            }
            LastBootError().clear();
            context->BuildAndPublish();
        },
        "Start anew");
}

bool Context::IsAwaitingStartAnew() {
    return AwaitingStartAnew();
}

void Context::ShowSavingNotice() {
    ErrorScreen::ShowNotice(
        "Your progress is not being saved",
        Capitalised(PrefsStore::SavingProblem()) + ".\n\nYou can play on, but nothing you do now is kept.",
        "Play anyway");
}

void Context::OnDestroy() {
    // Only the published context withdraws itself; destroying another one, such as one whose boot
    // failed, leaves the published one in place.
    if (Published().Get() == this) Published().Reset();
}

// A failed boot does not end this wait: it lasts until some context is published, and the reason
// for the failure is found only in BootError.
Engine::Task<Context*> Context::GetContextAsync() {
    if (Context* c = Instance()) co_return c;
    co_await Engine::Async::WaitUntil([] { return Instance() != nullptr; });
    co_return Instance();
}

}  // namespace BrelFramework::Fw
