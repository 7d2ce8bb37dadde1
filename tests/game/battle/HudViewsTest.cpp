/*
 * Checks two views of the battle screen frame by frame: the HP gauge, whose second bar trails
 * behind the first, and the conveyor belt with its turning gears and scrolling arrows. Both are
 * built on a test canvas, given values through their setters and read back after a set number of
 * frames or from the draw list. The gauge's trailing bar moves by a fixed step per frame whatever
 * the clocks do, whereas the belt follows the card clock and stands while it is paused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <variant>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"
#include "game/battle/BeltConveyorView.h"
#include "game/battle/UIObjectScroll.h"
#include "game/battle_shared/BattleSharedAssets.h"
#include "game/battle_shared/BattleUiColors.h"
#include "game/battle_shared/GameClocks.h"
#include "game/battle_shared/HpGaugeView.h"
#include "game/services/GameTimeScale.h"

namespace {

class HudViewsTest : public Testing::UiFixture {
protected:
    // The clocks are shared by the whole process, so they are reset before and after each test; a
    // pause left behind by one would otherwise reach the next.
    HudViewsTest() { GameClocks::ResetAll(); }
    ~HudViewsTest() override { GameClocks::ResetAll(); }

    // A gauge 200 units wide on a canvas; its parts are found by name.
    HpGaugeView* MakeGauge(bool alwaysVisible) {
        Engine::Canvas* canvas = MakeCanvas();
        HpGaugeView* gauge = BattleSharedAssets::BuildHpGauge(canvas->GetTransform(), 200.0f, 30.0f, alwaysVisible);
        Frames(1);
        return gauge;
    }
    // Gives the left offset of the named bar, which is 0 for a full bar and -(1 - ratio) * width
    // below that, as the bar slides left. A name that is not found gives 1e9, which no expected
    // offset comes near.
    static float BarX(HpGaugeView* gauge, const char* name) {
        for (auto* image : gauge->GetGameObject()->GetComponentsInChildren<Engine::Image>(true))
            if (image->GetGameObject()->Name() == name) return image->GetRectTransform()->OffsetMin().x;
        return 1e9f;
    }
};

TEST_F(HudViewsTest, TheDamageBarTrailsTheCurrentBarByAFixedStepPerFrame) {
    HpGaugeView* gauge = MakeGauge(false);
    EXPECT_FLOAT_EQ(gauge->GaugeWidth(), 0.0f) << "measured at the first SetGauge, not at creation";
    auto* group = gauge->GetComponent<Engine::CanvasGroup>();

    // The last argument says whether the damage bar keeps its place and trails; with false it
    // jumps to the new ratio along with the current bar.
    gauge->SetGauge(100, 1.0f, false);
    const float width = gauge->GaugeWidth();
    EXPECT_GT(width, 0.0f);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f) << "a full gauge hides itself";

    gauge->SetGauge(50, 0.5f, true);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(BarX(gauge, "CurrentGauge"), -0.5f * width) << "the current bar jumps at once";
    EXPECT_FLOAT_EQ(BarX(gauge, "DamageGauge"), 0.0f);
    // At 0.005 a frame, 99 frames bring the damage bar from 1.0 to 0.505, and the hundredth to
    // 0.5.
    Frames(99);
    EXPECT_GT(gauge->DamageRatio(), 0.5f) << "0.005 a frame: 100 frames for half the bar";
    EXPECT_NEAR(gauge->DamageRatio(), 0.505f, 1e-4f);
    Frames(1);
    // Sums of 0.005 land within the engine's approximate equality of the target, where the bar stops.
    EXPECT_NEAR(gauge->DamageRatio(), 0.5f, 1e-5f);
    EXPECT_NEAR(BarX(gauge, "DamageGauge"), -0.5f * width, 1e-3f);
    Frames(5);
    EXPECT_NEAR(gauge->DamageRatio(), 0.5f, 1e-5f);

    // The step ignores every clock: a paused battle still drains the bar.
    GameClocks::CombatClock().SetPaused(true);
    GameClocks::CardClock().SetPaused(true);
    gauge->SetGauge(40, 0.4f, true);
    // From 0.5 to 0.4 takes 0.1 / 0.005 = 20 frames.
    Frames(20);
    EXPECT_NEAR(gauge->DamageRatio(), 0.4f, 1e-5f);
    // A heal moves the damage bar up the same way; without keeping it jumps.
    gauge->SetGauge(60, 0.6f, true);
    // Ten frames raise it by 0.05, from 0.4 to 0.45, not yet the 0.6 asked for.
    Frames(10);
    EXPECT_NEAR(gauge->DamageRatio(), 0.45f, 1e-4f);
    gauge->SetGauge(60, 0.6f, false);
    EXPECT_FLOAT_EQ(gauge->DamageRatio(), 0.6f);
    EXPECT_FLOAT_EQ(BarX(gauge, "DamageGauge"), -0.4f * width);
}

// Each bar shows its share of the track, ended by the fill's rounded end, with no mask: every gauge on the field
// then draws in the batch of the sprites around it.
TEST_F(HudViewsTest, TheBarsDrawTheirShareOfTheTrackWithoutAMask) {
    HpGaugeView* gauge = MakeGauge(true);
    // The first call puts both bars at a half; the second lowers only the current bar, to a
    // quarter. The draw list must be built before another frame runs, or the damage bar would
    // start to shrink.
    gauge->SetGauge(50, 0.5f, false);
    gauge->SetGauge(25, 0.25f, true);
    const Engine::DrawList list = Build();
    float trackLeft = 1e9f, trackRight = -1e9f;
    struct Extent {
        float left = 1e9f, right = -1e9f;
        int quads = 0;
    } current, damage;
    for (const Engine::DrawItem& item : list.Items()) {
        EXPECT_FALSE(std::holds_alternative<Engine::DrawMaskBegin>(item.content));
        const auto* quad = std::get_if<Engine::DrawQuad>(&item.content);
        if (!quad) continue;
        // Bars are told apart by the red and green of their fill colour; a quad of another colour
        // counts towards the track's extent.
        Extent* bar = quad->color.r == BattleUiColors::kHeal.r && quad->color.g == BattleUiColors::kHeal.g ? &current
                      : quad->color.r == BattleUiColors::kDanger.r && quad->color.g == BattleUiColors::kDanger.g
                          ? &damage
                          : nullptr;
        for (const Engine::Vector2& c : quad->corners) {
            if (bar) {
                bar->left = std::min(bar->left, c.x);
                bar->right = std::max(bar->right, c.x);
            } else {
                trackLeft = std::min(trackLeft, c.x);
                trackRight = std::max(trackRight, c.x);
            }
        }
        if (bar) ++bar->quads;
    }
    // The track (the other quads) is 200 units wide; the bars fill its inner 190 units.
    const float unit = (trackRight - trackLeft) / 200.0f;
    const float inner = trackLeft + 5.0f * unit;
    EXPECT_GE(current.quads, 1);
    EXPECT_NEAR(current.left, inner, 0.01f);
    // A quarter of 190 is 47.5 units from the inner edge for the current bar, and a half is 95 for
    // the damage bar.
    EXPECT_NEAR(current.right, inner + 0.25f * 190.0f * unit, 0.01f);
    EXPECT_NEAR(damage.left, inner, 0.01f);
    EXPECT_NEAR(damage.right, inner + 0.5f * 190.0f * unit, 0.01f);
}

TEST_F(HudViewsTest, AnAlwaysVisibleGaugeShowsAtFullHpAndTheShieldHidesAtZero) {
    HpGaugeView* gauge = MakeGauge(true);
    gauge->SetGauge(30, 1.0f, false);
    EXPECT_FLOAT_EQ(gauge->GetComponent<Engine::CanvasGroup>()->Alpha(), 1.0f);
    EXPECT_EQ(gauge->GetGameObject()->GetComponentInChildren<Engine::Text>()->GetText(), "30");
    Engine::GameObject* shield = nullptr;
    for (Engine::Transform* child : gauge->GetGameObject()->GetComponentsInChildren<Engine::Transform>(true))
        if (child->GetGameObject()->Name() == "Shield") shield = child->GetGameObject();
    ASSERT_NE(shield, nullptr);
    Engine::Text* shieldText = shield->GetComponentInChildren<Engine::Text>(true);
    gauge->SetShield(7);
    EXPECT_TRUE(shield->ActiveSelf());
    EXPECT_EQ(shieldText->GetText(), "7");
    gauge->SetShield(0);
    EXPECT_FALSE(shield->ActiveSelf());
    EXPECT_EQ(shieldText->GetText(), "7") << "the text keeps its last value";
}

TEST_F(HudViewsTest, TheBeltTurnsAndScrollsOnTheCardClockOnly) {
    Engine::Canvas* canvas = MakeCanvas();
    Engine::RectTransform* strip = MakeRect("Arrows", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {640, 96});
    auto* row = strip->GetGameObject()->AddComponent<Engine::HorizontalLayoutGroup>();
    row->SetSpacing(8.0f);
    row->SetChildControlWidth(false);
    row->SetChildForceExpandWidth(false);
    for (int i = 0; i < 5; ++i) MakeRect("Cell", strip, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {}, {128, 96});
    auto* scroll = strip->GetGameObject()->AddComponent<UIObjectScroll>();
    scroll->SetLayoutGroup(row);
    scroll->Recalculate();  // as when the group is scene data, present at creation
    Engine::RectTransform* gear = MakeRect("Gear", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {64, 64});
    auto* belt = canvas->GetGameObject()->AddComponent<BeltConveyorView>();
    belt->SetArrowScroll(scroll);
    // The null entry shows that the belt runs on with a gear missing.
    belt->SetGearTransforms({gear, nullptr});
    belt->SetDefaultGearAngleSpeed(120.0f);
    Frames(1);  // created: the scroll has measured its strip

    belt->SetArrowScrollTime(2.0f);
    belt->SetGearSpeedByLaneMoveTime(2.0f);
    // 640 units in 2 seconds is 320 a second, times 0.75 is 240, negative because the arrows move
    // left. The wrap is one cell and two spacings, 128 + 16 = 144, and the gears turn at 120 * 1.5
    // / 2 = 90 degrees a second.
    EXPECT_FLOAT_EQ(scroll->Speed(), 640.0f / 2.0f * -0.75f);
    EXPECT_FLOAT_EQ(scroll->WrapDistance(), 128.0f + 2.0f * 8.0f);
    EXPECT_FLOAT_EQ(belt->GearAngleSpeed(), 90.0f);

    const float startX = strip->LocalPosition().x;
    Frames(60);
    EXPECT_NEAR(belt->GearAngle(), 90.0f, 0.01f);
    EXPECT_NEAR(gear->LocalEulerAngles().z, 90.0f, 0.01f);
    // 240 units a second, wrapped back by one cell and its spacing whenever it has gone that far.
    const float moved = startX - strip->LocalPosition().x;
    EXPECT_GE(moved, 0.0f);
    // One second covers 240 units, and one wrap of 144 leaves about 96; the added 4 units allow
    // for the frame that passes the wrap point.
    EXPECT_LT(moved, scroll->WrapDistance() + 240.0f / 60.0f);

    GameClocks::CardClock().SetPaused(true);
    const float angle = belt->GearAngle();
    const float x = strip->LocalPosition().x;
    Frames(30);
    EXPECT_FLOAT_EQ(belt->GearAngle(), angle);
    EXPECT_FLOAT_EQ(strip->LocalPosition().x, x);
    GameClocks::CardClock().SetPaused(false);

    // A frame's step above 360 degrees is cut once only; below it the angle stays under 360.
    belt->SetDefaultGearAngleSpeed(60.0f * 700.0f / 1.5f);
    belt->SetGearSpeedByLaneMoveTime(1.0f);
    // This speed gives 700 degrees a frame. From about 90 that makes 790, and one cut of 360
    // leaves 430, still above a full turn.
    Frames(1);
    EXPECT_GT(belt->GearAngle(), 360.0f);
    belt->SetDefaultGearAngleSpeed(60.0f * 300.0f / 1.5f);
    belt->SetGearSpeedByLaneMoveTime(1.0f);
    for (int i = 0; i < 5; ++i) {
        Frames(1);
        // Now 300 degrees a frame. The first step starts from the 430 left over, so it ends near
        // 370; the bound is therefore a full turn plus one step.
        EXPECT_LE(belt->GearAngle(), 360.0f + 300.0f);
    }
    belt->SetGearSpeedByLaneMoveTime(0.0f);
    EXPECT_FLOAT_EQ(belt->GearAngleSpeed(), 0.0f) << "no lane time: the gears stand rather than spin forever";
}

}  // namespace
