#include "framework/core/PrefsStore.h"

#include <fstream>
#include <memory>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/json/JsonRecord.h"

namespace BrelFramework::Fw {

namespace {

struct PrefsSettings {
    std::string passphrase;
    static auto JsonMembers() { return std::tuple{Engine::JsonMember("passphrase", &PrefsSettings::passphrase)}; }
};

struct State {
    std::unique_ptr<Engine::EncryptedPrefs> store = std::make_unique<Engine::EncryptedPrefs>();
    bool initialized = false;
};

State& S() {
    static State state;
    return state;
}

std::string ReadPassphrase() {
    const std::string path = Engine::Application::AssetsPath() + "/settings/Prefs.json";
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    if (in) text << in.rdbuf();
    PrefsSettings settings;
    if (!in || !Engine::FromJsonText(text.str(), settings)) Engine::Log::Error("Prefs settings unreadable: " + path);
    return settings.passphrase;
}

}  // namespace

void PrefsStore::Init() {
    S().store = std::make_unique<Engine::EncryptedPrefs>();
    S().store->Open(FileName, ReadPassphrase());
    S().initialized = true;
}

bool PrefsStore::IsInitialized() {
    return S().initialized;
}
void PrefsStore::SetIsInitialized(bool value) {
    S().initialized = value;
}

bool PrefsStore::HasKey(std::string_view key) {
    return S().store->HasKey(key);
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
    return S().store->Save();
}

Engine::EncryptedPrefs& PrefsStore::Store() {
    return *S().store;
}

void PrefsStore::Reset() {
    S().store = std::make_unique<Engine::EncryptedPrefs>();
    S().initialized = false;
}

}  // namespace BrelFramework::Fw
