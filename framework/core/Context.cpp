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
}  // namespace

Context* Context::Instance() {
    return Published().Get();
}
const std::string& Context::BootError() {
    return LastBootError();
}

void Context::Awake() {
    LastBootError().clear();
    try {
        PrefsStore::Init();
        // Nothing may read or write the player's data before the store is open.
        if (!PrefsStore::IsInitialized())
            throw std::runtime_error("The player's data cannot be opened: " + PrefsStore::OpenError());
        if (PrefsStore::HasKey(PrefsKeys::HapticsEnabled))
            PlatformService::Haptics().SetEnabled(PrefsStore::GetBool(PrefsKeys::HapticsEnabled));
        auto settings = ProjectSettings::Instance();
        if (!settings) throw std::runtime_error("the project settings are missing");
        _registry->BuildManagers(this, GetTransform(), settings->managerSettings);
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

void Context::ShowSavingNotice() {
    std::string problem = PrefsStore::SavingProblem();
    problem[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(problem[0])));
    ErrorScreen::Show(
        "Your progress is not being saved", problem + ".\n\nYou can play on, but nothing you do now is kept.", [] {},
        "Play anyway");
}

void Context::OnDestroy() {
    if (Published().Get() == this) Published().Reset();
}

Engine::Task<Context*> Context::GetContextAsync() {
    if (Context* c = Instance()) co_return c;
    co_await Engine::Async::WaitUntil([] { return Instance() != nullptr; });
    co_return Instance();
}

}  // namespace BrelFramework::Fw
