#pragma once

#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "game/master/EnemyMaster.h"

// One spawn request: the enemy's row and the anchors that place it.
class EnemyInitParam {
public:
    using Anchor = Engine::Ref<Engine::RectTransform>;

    EnemyInitParam(EnemyMasterRow row, Anchor root, Anchor startAnchor, Anchor endAnchor, Anchor laneTop,
                   Anchor laneBottom, float positionYRate, Anchor directPos, bool isSpawn)
        : _row(std::move(row)),
          _root(std::move(root)),
          _startAnchor(std::move(startAnchor)),
          _laneTop(std::move(laneTop)),
          _laneBottom(std::move(laneBottom)),
          _endAnchor(std::move(endAnchor)),
          _positionYRate(positionYRate),
          _directPos(std::move(directPos)),
          _isSpawn(isSpawn) {}

    const EnemyMasterRow& Row() const { return _row; }
    EnemyMoveKind MovementType() const { return _row.MovementType; }
    Engine::RectTransform* Root() const { return _root.Get(); }
    Engine::RectTransform* StartAnchor() const { return _startAnchor.Get(); }
    Engine::RectTransform* LaneTop() const { return _laneTop.Get(); }
    Engine::RectTransform* LaneBottom() const { return _laneBottom.Get(); }
    Engine::RectTransform* EndAnchor() const { return _endAnchor.Get(); }
    // 0 at the lane's top anchor, 1 at its bottom one.
    float PositionYRate() const { return _positionYRate; }
    // The anchor a called-in enemy appears at; null for the enemies of a wave.
    Engine::RectTransform* DirectPos() const { return _directPos.Get(); }
    bool IsSpawn() const { return _isSpawn; }

    // Local height on the lane; a missing anchor counts as height 0.
    float LaneHeight() const {
        const float top = LocalY(_laneTop);
        return top + _positionYRate * (LocalY(_laneBottom) - top);
    }

private:
    static float LocalY(const Anchor& anchor) { return anchor ? anchor->LocalPosition().y : 0.0f; }

    EnemyMasterRow _row;
    Anchor _root;
    Anchor _startAnchor;
    Anchor _laneTop;
    Anchor _laneBottom;
    Anchor _endAnchor;
    float _positionYRate;
    Anchor _directPos;
    bool _isSpawn;
};
