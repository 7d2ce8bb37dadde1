#pragma once

namespace Engine {
class Transform;
}  // namespace Engine

class HpGaugeView;

// What the battle screen's parts build to the same measure: the portrait canvas they are laid out on, the lane
// card's size, and the HP gauge that the player's, the enemies' and the boss's templates carry.
struct BattleSharedAssets {
    static constexpr float kCanvasWidth = 1080.0f;
    static constexpr float kCanvasHeight = 1920.0f;
    // A lane card's size in canvas units; its face fits this width: three quarters, the smallest a screen shows a
    // face (its labels are laid out to read there).
    static constexpr float kBattleCardWidth = 180.0f;
    static constexpr float kBattleCardHeight = 240.0f;

    // An HP gauge of `width` x `height` canvas units under `parent`: track, trailing damage bar, current bar,
    // HP number and a shield badge.
    static HpGaugeView* BuildHpGauge(Engine::Transform* parent, float width, float height, bool isPlayer);
};
