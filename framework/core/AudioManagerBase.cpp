#include "framework/core/AudioManagerBase.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"

namespace BrelFramework::Fw {

namespace {
constexpr float kMinDecibels = -80.0f;
constexpr float kMaxDecibels = 0.0f;
}  // namespace

const char* AudioManagerBase::GroupName(AudioChannel channel) {
    switch (channel) {
        case AudioChannel::Master:
            return MasterGroupName;
        case AudioChannel::Bgm:
            return BgmGroupName;
        case AudioChannel::Se:
            return SeGroupName;
    }
    return "";
}

void AudioManagerBase::Initialize(Context*) {
    if (!_mixer) throw std::runtime_error("The audio manager has no mixer");
    _mixerGroups.clear();
    for (AudioChannel channel : {AudioChannel::Master, AudioChannel::Bgm, AudioChannel::Se}) {
        const std::vector<Engine::AudioMixerGroup*> groups = _mixer->FindMatchingGroups(GroupName(channel));
        // A channel without a group plays straight to the mixer's output; the boot goes on.
        if (groups.empty()) Engine::Log::Warning(std::string("The audio mixer has no group ") + GroupName(channel));
        _mixerGroups[channel] = groups.empty() ? nullptr : groups.front();
    }
    float decibels = 0.0f;
    _mixer->GetFloat(MasterVolumeParameter, decibels);
    _masterVolume = std::pow(10.0f, decibels / 20.0f);
}

void AudioManagerBase::SetMasterVolume(float volume) {
    // NaN compares false both ways: test it first so it lands on 0.
    _masterVolume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    // log10(0) is minus infinity, which the clamp turns into the floor.
    const float decibels = std::clamp(20.0f * std::log10(_masterVolume), kMinDecibels, kMaxDecibels);
    if (!_mixer) throw std::runtime_error("The audio manager has no mixer");
    _mixer->SetFloat(MasterVolumeParameter, decibels);
}

}  // namespace BrelFramework::Fw
