/*
 * Checks four small helpers: setting one local axis, destroying objects through references,
 * stretching a rect over its parent and blending colours. The object tests use the engine fixture
 * because destruction shows only after a frame; the colour test needs no engine. Starting values
 * are chosen so that a step left out shows in the result.
 */
#include <gtest/gtest.h>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "game/services/ColorLerpUtility.h"
#include "game/services/LocalPositionUtility.h"
#include "game/services/RectStretchUtility.h"
#include "game/services/SafeDestroyUtility.h"
#include "support/EngineFixture.h"

using Engine::Color;
using Engine::GameObject;
using Engine::Vector3;

namespace {

class SmallUtilitiesTest : public Testing::EngineFixture {};

TEST_F(SmallUtilitiesTest, SetLocalXAndZKeepTheOtherAxes) {
    GameObject* parent = GameObject::Create("Parent");
    // The parent is moved away from the origin so that local and world positions differ: 100 - 7.5
    // gives the world x of 92.5.
    parent->GetTransform()->SetPosition({100, 200, 300});
    GameObject* go = GameObject::Create("Child", parent->GetTransform());
    go->GetTransform()->SetLocalPosition({1, 2, 3});
    LocalPositionUtility::SetLocalX(*go->GetTransform(), -7.5f);
    EXPECT_EQ(go->GetTransform()->LocalPosition(), (Vector3{-7.5f, 2, 3}));
    LocalPositionUtility::SetLocalZ(*go->GetTransform(), 9.0f);
    EXPECT_EQ(go->GetTransform()->LocalPosition(), (Vector3{-7.5f, 2, 9}));
    EXPECT_FLOAT_EQ(go->GetTransform()->Position().x, 92.5f) << "local, not world";
}

// A live object is destroyed; a destroyed or missing one is skipped; the by-reference form clears the variable in
// every case.
TEST_F(SmallUtilitiesTest, SafeDestroySkipsWhatIsGoneAndClearsTheVariable) {
    Engine::Ref<GameObject> live = GameObject::Create("Live");
    SafeDestroyUtility::SafeDestroy(live);
    // Destruction is checked after a frame has run, when the reference reads as null.
    Frames(1);
    EXPECT_EQ(live.Get(), nullptr);
    SafeDestroyUtility::SafeDestroy(live);  // already destroyed: nothing happens

    Engine::Ref<GameObject> variable = GameObject::Create("Variable");
    // The call clears its own variable, so only this second reference can show that the object
    // itself was destroyed.
    Engine::Ref<GameObject> seen = variable;
    SafeDestroyUtility::SafeDestroy(&variable);
    EXPECT_FALSE(static_cast<bool>(variable));
    Frames(1);
    EXPECT_EQ(seen.Get(), nullptr) << "destroyed, not only forgotten";

    Engine::Ref<GameObject> gone = GameObject::Create("Gone");
    Engine::Object::Destroy(gone.Get());
    Frames(1);
    // This copy refers to an object that is already gone, which is a different case from the
    // reference below that was never set.
    Engine::Ref<GameObject> stale = gone;
    SafeDestroyUtility::SafeDestroy(&stale);
    EXPECT_FALSE(static_cast<bool>(stale));
    Engine::Ref<GameObject> never;
    SafeDestroyUtility::SafeDestroy(&never);
    // The cast picks the pointer form, since a bare nullptr would not say which one is meant. A
    // null address must simply be ignored.
    SafeDestroyUtility::SafeDestroy(static_cast<Engine::Ref<GameObject>*>(nullptr));
    EXPECT_FALSE(static_cast<bool>(never));
}

TEST_F(SmallUtilitiesTest, StretchToParentSetsAnchorsPivotAndOffsets) {
    GameObject* parent = GameObject::CreateUI("Parent");
    GameObject* go = GameObject::CreateUI("Child", parent->GetTransform());
    Engine::RectTransform* rt = go->GetRectTransform();
    // Anchors, pivot and offsets all start away from their expected values, so each one has to be
    // written by the call.
    rt->SetAnchorMin({0.2f, 0.3f});
    rt->SetAnchorMax({0.4f, 0.5f});
    rt->SetPivot({0.0f, 1.0f});
    rt->SetOffsetMin({5, 6});
    rt->SetOffsetMax({-7, -8});
    RectStretchUtility::StretchToParent(*rt);
    EXPECT_EQ(rt->AnchorMin(), (Engine::Vector2{0, 0}));
    EXPECT_EQ(rt->AnchorMax(), (Engine::Vector2{1, 1}));
    EXPECT_EQ(rt->Pivot(), (Engine::Vector2{0.5f, 0.5f}));
    EXPECT_EQ(rt->OffsetMin(), (Engine::Vector2{0, 0}));
    EXPECT_EQ(rt->OffsetMax(), (Engine::Vector2{0, 0}));
}

struct LerpCase {
    float t;
    Color expected;
};

// Channel by channel, alpha included, with t clamped to 0..1.
TEST(ColorLerpUtilityTest, LerpsEveryChannelAndClampsT) {
    const Color a{0.0f, 1.0f, 0.2f, 0.0f};
    const Color b{1.0f, 0.0f, 0.6f, 1.0f};
    // At t = 0.25 green falls from 1 to 0.75 while blue rises to 0.2 + 0.25 * 0.4 = 0.3. The
    // values -2 and 3 must give the end colours exactly, not run past them.
    const LerpCase cases[] = {{0.0f, a}, {1.0f, b}, {0.25f, {0.25f, 0.75f, 0.3f, 0.25f}}, {-2.0f, a}, {3.0f, b}};
    for (const LerpCase& c : cases) {
        const Color got = ColorLerpUtility::Lerp(a, b, c.t);
        EXPECT_NEAR(got.r, c.expected.r, 1e-6f) << c.t;
        EXPECT_NEAR(got.g, c.expected.g, 1e-6f) << c.t;
        EXPECT_NEAR(got.b, c.expected.b, 1e-6f) << c.t;
        EXPECT_NEAR(got.a, c.expected.a, 1e-6f) << c.t;
    }
}

}  // namespace
