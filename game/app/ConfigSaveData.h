/*
 * Keeps the volumes with a version that doubles as the mark of a filled record: version 0 means
 * nothing was set yet, and Repair then puts both volumes to full.
 */
#pragma once

#include <tuple>

#include "engine/json/JsonRecord.h"

// The settings version and the volumes.
class ConfigSaveData {
public:
    static constexpr int CurrentVersion = 1;

    float BgmVolume() const { return _bgmVolume; }
    void SetBgmVolume(float v) { _bgmVolume = v; }
    float SeVolume() const { return _seVolume; }
    void SetSeVolume(float v) { _seVolume = v; }
    bool IsInitialized() const { return _configVersion > 0; }
    int ConfigVersion() const { return _configVersion; }

    void Repair() {
        // The test is on the version and not on the volumes, so a volume turned down to 0 is kept.
        if (_configVersion > 0) return;
        _bgmVolume = 1.0f;
        _seVolume = 1.0f;
        _configVersion = CurrentVersion;
    }

    static auto JsonMembers() {
        using C = ConfigSaveData;
        using Engine::JsonMember;
        return std::tuple{JsonMember("_configVersion", &C::_configVersion), JsonMember("_bgmVolume", &C::_bgmVolume),
                          JsonMember("_seVolume", &C::_seVolume)};
    }

private:
    int _configVersion = 0;
    float _bgmVolume = 0.0f;
    float _seVolume = 0.0f;
};
