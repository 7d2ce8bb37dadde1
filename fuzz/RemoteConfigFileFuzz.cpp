// Feeds arbitrary text to the local remote configuration service as the remote_config.json of the data folder:
// a fetch either fails with an error or serves every member as text.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/core/Application.h"
#include "engine/core/HeadlessHost.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/sdk/LocalRemoteConfigSdk.h"
#include "fuzz/FuzzSupport.h"

using namespace Engine;

VESSIN_FUZZ_INIT(RemoteConfigFileFuzz) {
    Log::SetConsoleEnabled(false);
}

VESSIN_FUZZ_TARGET(RemoteConfigFileFuzz) {
    Runtime runtime;
    HeadlessHost host(runtime);
    Application::SetPersistentDataPath(Fuzz::ScratchFolder().string());
    Fuzz::WriteFile(Fuzz::ScratchFolder() / "remote_config.json",
                    std::string_view(reinterpret_cast<const char*>(data), size));
    Sdk::LocalRemoteConfigSettings settings;
    settings.BuiltInValues = {{"built_in", "1"}};
    settings.FetchDelay = {0, 0.0};
    settings.ActivateDelay = {0, 0.0};
    Sdk::LocalRemoteConfigSdk sdk(settings);
    bool fetched = false;
    std::optional<Sdk::RemoteConfigError> error;
    sdk.Fetch(0.0, [&](const std::optional<Sdk::RemoteConfigError>& e) {
        fetched = true;
        error = e;
    });
    Fuzz::Check(host.RunUntil([&] { return fetched; }, 10));
    if (!error) {
        bool activated = false;
        sdk.Activate([&](bool) { activated = true; });
        Fuzz::Check(host.RunUntil([&] { return activated; }, 10));
        for (const std::string& key : sdk.Keys()) sdk.GetValue(key).StringValue();
    }
    return 0;
}
