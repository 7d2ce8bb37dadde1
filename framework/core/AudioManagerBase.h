#pragma once

#include <map>
#include <memory>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Ref.h"
#include "framework/core/AudioChannel.h"
#include "framework/core/ManagerBase.h"

namespace BrelFramework::Fw {

// The manager of the application's audio mixer: maps the channels to mixer groups and keeps the master volume,
// linear 0..1 here and in the prefs store, decibels (20 log10 v, -80..0) on the mixer.
class AudioManagerBase : public ManagerBase {
public:
    // The mixer's groups are found by these names and its master volume under this exposed parameter.
    static constexpr const char* MasterGroupName = "Master";
    static constexpr const char* BgmGroupName = "BGM";
    static constexpr const char* SeGroupName = "SE";
    static constexpr const char* MasterVolumeParameter = "MasterVolume";
    static const char* GroupName(AudioChannel channel);

    std::vector<std::type_index> GetInstanceTypes() override { return TypesOf<AudioManagerBase>(); }
    // Maps the channels to the first matching group of each and reads the master volume off the mixer. Throws
    // when the mixer is missing or lacks a group: the manager cannot work without them.
    void Initialize(Context* context) override;

    float MasterVolume() const { return _masterVolume; }
    // Clamps to 0..1 (NaN gives 0), stores it and writes its decibels to the mixer.
    void SetMasterVolume(float volume);

    // The mixer is part of the manager's template.
    const std::shared_ptr<Engine::AudioMixer>& Mixer() const { return _mixer; }
    void SetMixer(std::shared_ptr<Engine::AudioMixer> mixer) { _mixer = std::move(mixer); }

protected:
    AudioManagerBase() = default;
    AudioManagerBase(const AudioManagerBase& other) : ManagerBase(other), _mixer(other._mixer) {}

    using ChannelGroups = std::map<AudioChannel, Engine::Ref<Engine::AudioMixerGroup>>;
    const ChannelGroups& MixerGroups() const { return _mixerGroups; }

private:
    std::shared_ptr<Engine::AudioMixer> _mixer;
    ChannelGroups _mixerGroups;
    float _masterVolume = 1.0f;
};

}  // namespace BrelFramework::Fw
