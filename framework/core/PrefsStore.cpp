#include "framework/core/PrefsStore.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/json/JsonRecord.h"
#include "engine/prefs/PrefsKeyCache.h"

namespace BrelFramework::Fw {

namespace {

struct PrefsSettings {
    std::string passphrase;
    static auto JsonMembers() { return std::tuple{Engine::JsonMember("passphrase", &PrefsSettings::passphrase)}; }
};

struct State {
    std::unique_ptr<Engine::EncryptedPrefs> store = std::make_unique<Engine::EncryptedPrefs>();
    bool initialized = false;
    std::string openError;
    std::string savingProblem;
};

State& S() {
    static State state;
    return state;
}

std::string ReadPassphrase(std::string& error, bool quiet = false) {
    const std::string path = Engine::Application::AssetsPath() + "/settings/Prefs.json";
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    if (in) text << in.rdbuf();
    PrefsSettings settings;
    if (!in || !Engine::FromJsonText(text.str(), settings)) {
        error = "the store's settings (" + path + ") cannot be read";
        if (!quiet) Engine::Log::Error("Prefs settings unreadable: " + path);
    } else if (settings.passphrase.empty()) {
        error = "the store's settings (" + path + ") give no passphrase";
    }
    return settings.passphrase;
}

}  // namespace

void PrefsStore::Prefetch() {
    std::string error;
    const std::string passphrase = ReadPassphrase(error, true);
    const std::string folder = Engine::Application::PersistentDataPath();
    if (passphrase.empty() || folder.empty()) return;  // Init reports it
    Engine::PrefsKeyCache::Get().Prefetch(std::filesystem::path(folder) / FileName, passphrase);
}

void PrefsStore::Init() {
    State& s = S();
    s.store = std::make_unique<Engine::EncryptedPrefs>();
    s.openError.clear();
    s.savingProblem.clear();
    const std::string passphrase = ReadPassphrase(s.openError);
    s.store->Open(FileName, passphrase);
    s.initialized = s.store->IsOpen();
    if (!s.initialized) {
        if (s.openError.empty()) s.openError = s.store->OpenError();
        Engine::Log::Error("The player's data cannot be opened: " + s.openError);
        return;
    }
    std::string problem;
    if (!s.store->CheckWritable(problem)) {
        s.savingProblem = problem;
        Engine::Log::Error("Progress will not be kept: " + problem);
    }
}

bool PrefsStore::IsInitialized() {
    return S().initialized;
}
void PrefsStore::SetIsInitialized(bool value) {
    S().initialized = value;
}
const std::string& PrefsStore::OpenError() {
    return S().openError;
}
const std::string& PrefsStore::SavingProblem() {
    return S().savingProblem;
}

bool PrefsStore::HasKey(std::string_view key) {
    return S().store->HasKey(key);
}
std::vector<std::string> PrefsStore::KeysWithPrefix(std::string_view prefix) {
    return S().store->KeysWithPrefix(prefix);
}
bool PrefsStore::GetBool(std::string_view key) {
    return S().store->GetBool(key);
}
void PrefsStore::SetBool(std::string_view key, bool value) {
    S().store->SetBool(key, value);
}
int PrefsStore::GetInt(std::string_view key) {
    return S().store->GetInt(key);
}
void PrefsStore::SetInt(std::string_view key, int value) {
    S().store->SetInt(key, value);
}
float PrefsStore::GetFloat(std::string_view key) {
    return S().store->GetFloat(key);
}
void PrefsStore::SetFloat(std::string_view key, float value) {
    S().store->SetFloat(key, value);
}
std::optional<std::string> PrefsStore::GetString(std::string_view key) {
    return S().store->GetString(key);
}
void PrefsStore::SetString(std::string_view key, std::string_view value) {
    S().store->SetString(key, value);
}
Engine::BigInteger PrefsStore::GetBigInteger(std::string_view key) {
    return S().store->GetBigInteger(key);
}
void PrefsStore::SetBigInteger(std::string_view key, const Engine::BigInteger& value) {
    S().store->SetBigInteger(key, value);
}
void PrefsStore::DeleteKey(std::string_view key) {
    S().store->DeleteKey(key);
}
bool PrefsStore::Save() {
    if (!S().initialized) {
        Engine::Log::Error("Prefs: nothing is saved while the store is not open");
        return false;
    }
    if (S().store->Save()) return true;
    Engine::Log::Error("Prefs: the player's data was not saved; it is kept in memory and the next save tries again");
    return false;
}

Engine::EncryptedPrefs& PrefsStore::Store() {
    return *S().store;
}

void PrefsStore::Reset() {
    S().store = std::make_unique<Engine::EncryptedPrefs>();
    S().initialized = false;
    S().openError.clear();
    S().savingProblem.clear();
}

}  // namespace BrelFramework::Fw
