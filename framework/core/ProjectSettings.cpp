/*
 * Reads the settings file once and hands out the same shared object from then on. Instance parses
 * into a fresh object and stores it in Held only when that succeeds, so a missing or broken file
 * is logged and gives null. Callers must therefore check for null, as SceneManager::LoadScene
 * does.
 */
#include "framework/core/ProjectSettings.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace BrelFramework::Fw {

namespace {
// Returned by reference so that Instance can fill the one slot and ResetInstance can empty it.
std::shared_ptr<ProjectSettings>& Held() {
    static std::shared_ptr<ProjectSettings> held;
    return held;
}

std::string ResourcePath() {
    return Engine::Application::AssetsPath() + "/settings/" + "ProjectSettings" + ".json";
}
}  // namespace

std::string ProjectSettings::DefaultAppVersion() {
    return Engine::Application::Version();
}

std::shared_ptr<ProjectSettings> ProjectSettings::Instance() {
    if (Held()) return Held();
    const std::string path = ResourcePath();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Engine::Log::Error("Project settings not found: " + path);
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto settings = std::make_shared<ProjectSettings>();
    if (Engine::JsonStatus status = Engine::FromJsonText(text.str(), *settings); !status) {
        Engine::Log::Error("Project settings unreadable (" + path + "): " + status.Message());
        return nullptr;
    }
    Held() = settings;
    return settings;
}

void ProjectSettings::ResetInstance() {
    // Drops only this reference: callers that still hold the old pointer keep the old object.
    Held().reset();
}

std::shared_ptr<ProjectSettings> ProjectSettings::CreateWithManagers(const std::vector<std::string>& managerAssetIds) {
    auto settings = std::make_shared<ProjectSettings>();
    auto& list = settings->managerSettings.mutableManagers();
    for (const std::string& id : managerAssetIds)
        if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
    return settings;
}

}  // namespace BrelFramework::Fw
