/*
 * Carries the values that place, select and sound one hit effect, set in the constructor and read
 * through getters.
 */
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "game/services/SoundId.h"

// One hit effect: under which anchor, where, which template and which sound.
class HitEffectInitParam {
public:
    HitEffectInitParam(Engine::Transform* parent, Engine::Vector3 position, std::string assetLabel, SoundId hitSoundId)
        : _parent(parent), _position(position), _assetLabel(std::move(assetLabel)), _hitSoundId(hitSoundId) {}

    Engine::Transform* Parent() const { return _parent.Get(); }
    Engine::Vector3 Position() const { return _position; }
    // A reference into this object, valid only while the object lives; copy the string to keep it
    // longer.
    const std::string& AssetLabel() const { return _assetLabel; }
    SoundId HitSoundId() const { return _hitSoundId; }

private:
    Engine::Ref<Engine::Transform> _parent;
    Engine::Vector3 _position;
    std::string _assetLabel;
    SoundId _hitSoundId;
};
