/*
 * Keeps a tree of volume groups in one flat list, linked upwards by parent pointers, with the
 * master group first. AddGroup grows the tree from paths, Gain walks from a group up to the root,
 * and exposed parameters are names that lead to a group's volume. Groups are not removed while the
 * mixer lives, so the plain pointers handed out last as long as it does.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace Engine {

AudioMixerGroup::AudioMixerGroup(AudioMixer* mixer, AudioMixerGroup* parent, std::string name, std::string path)
    : _mixer(mixer), _parent(parent), _path(std::move(path)) {
    SetName(std::move(name));
}

void AudioMixerGroup::SetVolumeDecibels(float decibels) {
    // std::clamp would let NaN through, and it would then spoil the gain of every group below.
    if (std::isnan(decibels)) return;
    _decibels = std::clamp(decibels, AudioMixer::kMinDecibels, AudioMixer::kMaxDecibels);
}

// Adding decibels multiplies gains: -6 under a parent at -14 makes -20, a gain of 0.1. A group at
// the floor gives exact silence, where the formula alone would leave 0.0001 for -80.
float AudioMixerGroup::Gain() const {
    float total = 0.0f;
    for (const AudioMixerGroup* g = this; g; g = g->_parent) {
        if (g->_decibels <= AudioMixer::kMinDecibels) return 0.0f;
        total += g->_decibels;
    }
    return std::pow(10.0f, total / 20.0f);
}

AudioMixer::AudioMixer(std::string name, std::string masterName) {
    SetName(std::move(name));
    // Must stay the first entry, because MasterGroup returns the front of the list.
    _groups.push_back(std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(this, nullptr, masterName, masterName)));
}

AudioMixer::~AudioMixer() = default;

// Walks down one segment at a time, so an empty path returns the master group. "A//B" returns
// null, but A has been created by then; a trailing slash is accepted.
AudioMixerGroup* AudioMixer::AddGroup(std::string_view path) {
    AudioMixerGroup* current = MasterGroup();
    std::string_view rest = path;
    bool first = true;
    while (!rest.empty()) {
        const size_t slash = rest.find('/');
        const std::string_view segment = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (segment.empty()) return nullptr;
        // Only the first segment can mean the master group: "Master/Master" makes a child of that
        // name.
        if (first && segment == MasterGroup()->Name()) {
            first = false;
            continue;
        }
        first = false;
        AudioMixerGroup* child = nullptr;
        for (const auto& g : _groups)
            if (g->_parent == current && g->Name() == segment) child = g.get();
        if (!child) {
            std::string childPath = current->_path + "/" + std::string(segment);
            // Each group has its own allocation, so current and child stay valid when the vector
            // grows.
            _groups.push_back(std::unique_ptr<AudioMixerGroup>(
                new AudioMixerGroup(this, current, std::string(segment), std::move(childPath))));
            child = _groups.back().get();
        }
        current = child;
    }
    return current;
}

// A plain substring test: "BGM" also finds "Master/BGM2" and "Master/BGM/Battle", and an empty
// string finds every group.
std::vector<AudioMixerGroup*> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
    std::vector<AudioMixerGroup*> out;
    for (const auto& g : _groups)
        if (g->_path.find(subPath) != std::string::npos) out.push_back(g.get());
    return out;
}

AudioMixerGroup* AudioMixer::FindFirstMatchingGroup(std::string_view subPath) const {
    for (const auto& g : _groups)
        if (g->_path.find(subPath) != std::string::npos) return g.get();
    return nullptr;
}

bool AudioMixer::ExposeVolume(std::string parameter, AudioMixerGroup* group) {
    if (!group || group->_mixer != this || parameter.empty() || FindParameter(parameter)) return false;
    _parameters.push_back(Parameter{std::move(parameter), group});
    return true;
}

// The pointer leads into the vector, so use it before another parameter is exposed.
const AudioMixer::Parameter* AudioMixer::FindParameter(std::string_view name) const {
    for (const auto& p : _parameters)
        if (p.name == name) return &p;
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view parameter, float value) {
    const Parameter* p = FindParameter(parameter);
    if (!p || std::isnan(value)) return false;
    // The group clamps the value, so after setting 30 GetFloat reports 20.
    p->group->SetVolumeDecibels(value);
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& value) const {
    const Parameter* p = FindParameter(parameter);
    if (!p) return false;
    value = p->group->VolumeDecibels();
    return true;
}

}  // namespace Engine
