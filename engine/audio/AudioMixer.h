#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

class AudioMixer;

// One bus of a mixer. Its volume is an attenuation in decibels that adds up along the path to the master group.
class AudioMixerGroup : public Object {
public:
    // "Master/BGM" for the group BGM below the master group.
    const std::string& Path() const { return _path; }
    AudioMixerGroup* Parent() const { return _parent; }
    AudioMixer* Mixer() const { return _mixer; }

    float VolumeDecibels() const { return _decibels; }
    // Clamped to AudioMixer::kMinDecibels..kMaxDecibels; NaN is ignored.
    void SetVolumeDecibels(float decibels);
    // Linear gain of this group and every group above it; a group at kMinDecibels silences everything below.
    float Gain() const;

private:
    friend class AudioMixer;
    AudioMixerGroup(AudioMixer* mixer, AudioMixerGroup* parent, std::string name, std::string path);

    AudioMixer* _mixer;
    AudioMixerGroup* _parent;
    std::string _path;
    float _decibels = 0.0f;
};

// A tree of groups with a master group at its root, and float parameters exposed by name. The game builds its
// mixer in code; sources route to one of its groups.
class AudioMixer : public Object {
public:
    static constexpr float kMinDecibels = -80.0f;
    static constexpr float kMaxDecibels = 20.0f;

    explicit AudioMixer(std::string name = "Mixer", std::string masterName = "Master");
    ~AudioMixer() override;
    AudioMixer(const AudioMixer&) = delete;

    AudioMixerGroup* MasterGroup() const { return _groups.front().get(); }
    // Adds the group at `path` ("Master/BGM", or "BGM" for the same), creating missing groups on the way, and
    // returns it (the existing group when the path is taken). None for an empty segment in the path.
    AudioMixerGroup* AddGroup(std::string_view path);
    // Every group whose path contains `subPath`, in the order the groups were added (the master group first).
    std::vector<AudioMixerGroup*> FindMatchingGroups(std::string_view subPath) const;
    // The first of them, or null, without building the list.
    AudioMixerGroup* FindFirstMatchingGroup(std::string_view subPath) const;

    // Exposes the volume of `group` (a group of this mixer) under `parameter`. False when the name is taken or
    // the group is not this mixer's.
    bool ExposeVolume(std::string parameter, AudioMixerGroup* group);
    // Sets an exposed parameter (decibels for a volume). False for an unknown name or NaN.
    bool SetFloat(std::string_view parameter, float value);
    // False, leaving `value` untouched, for an unknown name.
    bool GetFloat(std::string_view parameter, float& value) const;

private:
    struct Parameter {
        std::string name;
        AudioMixerGroup* group;
    };
    const Parameter* FindParameter(std::string_view name) const;

    std::vector<std::unique_ptr<AudioMixerGroup>> _groups;
    std::vector<Parameter> _parameters;
};

}  // namespace Engine
