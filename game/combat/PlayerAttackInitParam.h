/*
 * Carries the settings of one attack from the caller through PlayerAttackFactory to
 * PlayerAttackPresenter. The factory uses the label, hit record and action; the presenter reads
 * the rest while it sets up the view. Nothing is checked here, and the presenter dereferences the
 * hit record, so it must not be null.
 */
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/combat/AttackData.h"
#include "game/master/CardPalette.h"
#include "game/services/SoundId.h"

// What one player attack is made from: the card's attack template, spin, hit record, action, path and sound.
class PlayerAttackInitParam {
public:
    PlayerAttackInitParam(Engine::Transform* parent, std::string assetLabel, float rotateSpeed,
                          ::AttackData::Ptr attackData, CardActionKind attackType, ProjectilePath moveType,
                          SoundId activateSoundId)
        : _parent(parent),
          _assetLabel(std::move(assetLabel)),
          _rotateSpeed(rotateSpeed),
          _attackData(std::move(attackData)),
          _attackType(attackType),
          _moveType(moveType),
          _activateSoundId(activateSoundId) {}

    Engine::Transform* Parent() const { return _parent.Get(); }
    // Also the key under which PlayerAttackFactory shares loaded templates.
    const std::string& AssetLabel() const { return _assetLabel; }
    float RotateSpeed() const { return _rotateSpeed; }
    // The accessor hides the class of the same name inside this class, so the type needs its
    // leading colons.
    const ::AttackData::Ptr& AttackData() const { return _attackData; }
    CardActionKind AttackType() const { return _attackType; }
    ProjectilePath MoveType() const { return _moveType; }
    SoundId ActivateSoundId() const { return _activateSoundId; }

private:
    Engine::Ref<Engine::Transform> _parent;
    std::string _assetLabel;
    float _rotateSpeed;
    ::AttackData::Ptr _attackData;
    CardActionKind _attackType;
    ProjectilePath _moveType;
    SoundId _activateSoundId;
};
