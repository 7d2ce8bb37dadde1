#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Quaternion.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "framework/core/TransformExtensions.h"
#include "framework/core/TransformUtility.h"
#include "support/EngineFixture.h"

using namespace Engine;
using BrelFramework::Fw::TransformExtensions;
using BrelFramework::Fw::TransformUtility;

namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float eps = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

void ExpectSameRotation(Quaternion actual, Quaternion expected) {
    EXPECT_LT(Quaternion::Angle(actual, expected), 0.01f);
}

class TransformHelpersTest : public Testing::EngineFixture {
protected:
    // A parent placed away from the origin, turned and scaled, and a root child at a world placement of its own.
    TransformHelpersTest() {
        parent = GameObject::Create("Parent");
        parent->GetTransform()->SetLocalPosition({10.0f, 0.0f, 0.0f});
        parent->GetTransform()->SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
        parent->GetTransform()->SetLocalScale({2.0f, 2.0f, 1.0f});
        child = GameObject::Create("Child");
        child->GetTransform()->SetLocalPosition({1.0f, 2.0f, 3.0f});
        child->GetTransform()->SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
    }

    GameObject* parent = nullptr;
    GameObject* child = nullptr;
};

struct ParentCase {
    const char* name;
    std::function<void(GameObject* child, GameObject* parent)> reparent;
    bool keepsWorld;
    friend void PrintTo(const ParentCase& c, std::ostream* os) { *os << c.name; }
};

class ReparentCases : public TransformHelpersTest, public ::testing::WithParamInterface<ParentCase> {};

TEST_P(ReparentCases, KeepsTheWorldOrTheLocalPlacement) {
    const Vector3 world = child->GetTransform()->Position();
    const Quaternion worldRotation = child->GetTransform()->Rotation();
    GetParam().reparent(child, parent);

    Transform* t = child->GetTransform();
    ASSERT_EQ(t->Parent(), parent->GetTransform());
    EXPECT_EQ(TransformUtility::GetParentObject(child), parent);
    if (GetParam().keepsWorld) {
        ExpectNear(t->Position(), world);
        ExpectSameRotation(t->Rotation(), worldRotation);
        ExpectNear(t->LossyScale(), Vector3::One());
    } else {
        ExpectNear(t->LocalPosition(), {1.0f, 2.0f, 3.0f});
        ExpectNear(t->LocalScale(), Vector3::One());
        // Local (1, 2) turned a quarter and doubled, from the parent's (10, 0).
        ExpectNear(t->Position(), {6.0f, 2.0f, 3.0f});
        ExpectSameRotation(t->Rotation(), Quaternion::Euler(0.0f, 0.0f, 120.0f));
    }
}

Transform* T(GameObject* go) {
    return go->GetTransform();
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReparentCases,
    ::testing::Values(
        ParentCase{"ObjectUnderComponent_Default",
                   [](GameObject* c, GameObject* p) { TransformUtility::SetParentObjectUnderComponent(c, T(p)); },
                   true},
        ParentCase{
            "ObjectUnderComponent_Local",
            [](GameObject* c, GameObject* p) { TransformUtility::SetParentObjectUnderComponent(c, T(p), false); },
            false},
        ParentCase{"ObjectUnderObject_World",
                   [](GameObject* c, GameObject* p) { TransformUtility::SetParentObjectUnderObject(c, p, true); },
                   true},
        ParentCase{"ObjectUnderObject_Local",
                   [](GameObject* c, GameObject* p) { TransformUtility::SetParentObjectUnderObject(c, p, false); },
                   false},
        ParentCase{"ComponentUnderComponent_Default",
                   [](GameObject* c, GameObject* p) { TransformUtility::SetParentComponentUnderComponent(T(c), T(p)); },
                   true},
        ParentCase{
            "ComponentUnderComponent_Local",
            [](GameObject* c, GameObject* p) { TransformUtility::SetParentComponentUnderComponent(T(c), T(p), false); },
            false},
        ParentCase{"ComponentUnderObject_Default",
                   [](GameObject* c, GameObject* p) { TransformUtility::SetParentComponentUnderObject(T(c), p); },
                   true},
        ParentCase{
            "ComponentUnderObject_Local",
            [](GameObject* c, GameObject* p) { TransformUtility::SetParentComponentUnderObject(T(c), p, false); },
            false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransformHelpersTest, AMissingChildOrParentIsLoggedAndChangesNothing) {
    TransformUtility::SetParentObjectUnderObject(child, nullptr);
    TransformUtility::SetParentComponentUnderObject(nullptr, parent, false);
    EXPECT_EQ(child->GetTransform()->Parent(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(TransformHelpersTest, ChildLookupsAndLayers) {
    GameObject* a = GameObject::Create("A", T(parent));
    GameObject* a1 = GameObject::Create("A1", T(a));
    GameObject* b = GameObject::Create("B", T(parent));
    EXPECT_TRUE(TransformUtility::HasChildren(parent));
    EXPECT_FALSE(TransformUtility::HasChildren(T(b)));
    EXPECT_EQ(TransformUtility::GetChildObject(parent, 1), b);
    EXPECT_EQ(TransformUtility::GetParentObject(parent), nullptr) << "a root has no parent";

    EXPECT_EQ(TransformUtility::GetChildObject(T(parent), 2), nullptr) << "index equal to the child count";
    EXPECT_EQ(log.Count(LogLevel::Error), 1);

    LayerMask::SetLayerName(8, "Cards");
    TransformUtility::SetLayerRecursively(a, "Cards");
    EXPECT_EQ(a->Layer(), 8);
    EXPECT_EQ(a1->Layer(), 8) << "the whole subtree";
    EXPECT_EQ(b->Layer(), 0) << "siblings are not touched";
    EXPECT_EQ(parent->Layer(), 0);

    TransformUtility::SetLayerByName(T(parent), "UI");
    EXPECT_EQ(parent->Layer(), 5);
    EXPECT_EQ(b->Layer(), 0) << "by name sets the object's own layer only";
    TransformUtility::SetLayerByName(b, "No Such Layer");
    EXPECT_EQ(b->Layer(), LayerMask::kNoLayer) << "the engine's number for an unknown name is passed on";
    LayerMask::SetLayerName(8, "");
}

struct LookCase {
    const char* name;
    Vector2 target;
    bool targetIsTransform;
    bool withAxis;
    bool withOffset;
    Vector3 axis;
    float offset;
    float expectedDegrees;
    friend void PrintTo(const LookCase& c, std::ostream* os) { *os << c.name; }
};

class LookAtCases : public TransformHelpersTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(LookAtCases, TurnsByThePlaneAngleToTheTarget) {
    const LookCase& c = GetParam();
    Transform& self = *T(child);
    self.SetPosition({1.0f, 1.0f, 5.0f});
    GameObject* target = GameObject::Create("Target");
    target->GetTransform()->SetPosition({c.target.x, c.target.y, -40.0f});  // z plays no part

    if (c.targetIsTransform) {
        const Transform& to = *T(target);
        if (c.withAxis && c.withOffset)
            TransformExtensions::LookAt2D(self, to, c.axis, c.offset);
        else if (c.withAxis)
            TransformExtensions::LookAt2D(self, to, c.axis);
        else if (c.withOffset)
            TransformExtensions::LookAt2D(self, to, c.offset);
        else
            TransformExtensions::LookAt2D(self, to);
    } else {
        if (c.withAxis && c.withOffset)
            TransformExtensions::LookAt2D(self, c.target, c.axis, c.offset);
        else if (c.withAxis)
            TransformExtensions::LookAt2D(self, c.target, c.axis);
        else if (c.withOffset)
            TransformExtensions::LookAt2D(self, c.target, c.offset);
        else
            TransformExtensions::LookAt2D(self, c.target);
    }
    ExpectSameRotation(self.Rotation(), Quaternion::AngleAxis(c.expectedDegrees, c.axis));
    ExpectNear(self.Position(), {1.0f, 1.0f, 5.0f});
}

constexpr Vector3 kForward = Vector3::Forward();
constexpr Vector3 kUp = Vector3::Up();

INSTANTIATE_TEST_SUITE_P(
    Table, LookAtCases,
    ::testing::Values(LookCase{"PointAbove", {1, 4}, false, false, false, kForward, 0, 90},
                      LookCase{"PointRight", {3, 1}, false, false, false, kForward, 0, 0},
                      LookCase{"PointLeft", {-2, 1}, false, false, false, kForward, 0, 180},
                      LookCase{"PointBelowLeft", {0, 0}, false, false, false, kForward, 0, -135},
                      LookCase{"PointAboveWithOffset", {1, 4}, false, false, true, kForward, -90, 0},
                      LookCase{"PointRightAboutUp", {3, 1}, false, true, false, kUp, 0, 0},
                      LookCase{"PointAboveAboutUpWithOffset", {1, 4}, false, true, true, kUp, 10, 100},
                      LookCase{"TransformAbove", {1, 9}, true, false, false, kForward, 0, 90},
                      LookCase{"TransformRightWithOffset", {2, 1}, true, false, true, kForward, 45, 45},
                      LookCase{"TransformAboveAboutUp", {1, 9}, true, true, false, kUp, 0, 90},
                      LookCase{"TransformLeftAboutUpWithOffset", {0, 1}, true, true, true, kUp, -180, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransformHelpersTest, HierarchyPathReadsFromTheRootDown) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B", T(a));
    GameObject* c = GameObject::Create("C", T(b));
    struct Case {
        GameObject* object;
        const char* path;
    };
    for (const Case& k : {Case{c, "A/B/C"}, Case{b, "A/B"}, Case{a, "A"}})
        EXPECT_EQ(TransformExtensions::GetHierarchyPath(*T(k.object)), k.path);
    EXPECT_EQ(T(a)->Find("B/C"), T(c)) << "the path reads back through Find below the root";
}

TEST_F(TransformHelpersTest, SingleAxisSettersKeepTheOtherAxes) {
    Transform& t = *T(child);
    TransformExtensions::SetPositionX(t, 5.0f);
    ExpectNear(t.Position(), {5.0f, 2.0f, 3.0f});
    TransformExtensions::SetPosition(t, 7.0f, 8.0f);
    ExpectNear(t.Position(), {7.0f, 8.0f, 3.0f});
    TransformExtensions::SetLocalScaleY(t, 4.0f);
    ExpectNear(t.LocalScale(), {1.0f, 4.0f, 1.0f});

    // Under a parent the world setters read and write world values.
    TransformUtility::SetParentObjectUnderObject(child, parent, true);
    TransformExtensions::SetPositionZ(t, -1.0f);
    ExpectNear(t.Position(), {7.0f, 8.0f, -1.0f});
    TransformExtensions::SetLocalPositionX(t, 0.5f);
    EXPECT_NEAR(t.LocalPosition().x, 0.5f, 1e-4f);
}

TEST_F(TransformHelpersTest, EulerAxisSetterUnderATurnedParentKeepsTheWorldAngles) {
    // Parent turned about z, child turned about x: the child's world x and y angles differ from its local ones.
    TransformUtility::SetParentObjectUnderObject(child, parent, false);
    Transform& t = *T(child);
    t.SetLocalEulerAngles({30.0f, 0.0f, 0.0f});
    const Vector3 before = t.EulerAngles();

    TransformExtensions::SetEulerAngleZ(t, 90.0f);
    ExpectSameRotation(t.Rotation(), Quaternion::Euler(before.x, before.y, 90.0f));
}

TEST_F(TransformHelpersTest, LerpSmoothAndClampFractionsAndBounds) {
    Transform& t = *T(child);
    t.SetPosition({0.0f, 0.0f, 0.0f});
    TransformExtensions::LerpPosition(t, Vector3{4.0f, -8.0f, 2.0f}, 2.0f);
    EXPECT_EQ(t.Position(), (Vector3{4.0f, -8.0f, 2.0f})) << "a fraction above 1 lands exactly on the point";
    TransformExtensions::LerpPosition(t, Vector3{100.0f, 100.0f, 100.0f}, -1.0f);
    EXPECT_EQ(t.Position(), (Vector3{4.0f, -8.0f, 2.0f})) << "a negative fraction moves nothing";
    TransformExtensions::LerpPosition(t, Vector2{0.0f, 0.0f}, 0.25f);
    ExpectNear(t.Position(), {3.0f, -6.0f, 2.0f});

    t.SetPosition({0.0f, 0.0f, 0.0f});
    TransformExtensions::SmoothPosition(t, Vector3{10.0f, 20.0f, 0.0f}, 0.5f);
    ExpectNear(t.Position(), {5.0f, 10.0f, 0.0f});
    TransformExtensions::SmoothLocalScale(t, Vector3{3.0f, 3.0f, 3.0f}, 0.25f);
    const float s = 3.0f * 0.0625f - 2.0f * 0.015625f;
    ExpectNear(t.LocalScale(), Vector3::One() + Vector3{2.0f, 2.0f, 2.0f} * s);

    // A minimum above the maximum: below it gives the minimum, above it the maximum.
    t.SetPosition({-5.0f, 50.0f, 1.0f});
    TransformExtensions::ClampPosition(t, Vector3{10.0f, 10.0f, 10.0f}, Vector3{0.0f, 0.0f, 0.0f});
    EXPECT_EQ(t.Position(), (Vector3{10.0f, 0.0f, 10.0f}));
    TransformExtensions::ClampPosition(t, Vector2{11.0f, -1.0f}, Vector2{20.0f, 1.0f});
    EXPECT_EQ(t.Position(), (Vector3{11.0f, 0.0f, 10.0f})) << "the plane form leaves z";
}

TEST_F(TransformHelpersTest, ResetFillAndDestroyChildren) {
    Transform& t = *T(child);
    TransformExtensions::ResetLocal(t);
    EXPECT_EQ(t.LocalPosition(), Vector3::Zero());
    EXPECT_EQ(t.LocalRotation(), Quaternion::Identity());
    EXPECT_EQ(t.LocalScale(), Vector3::One());

    GameObject* canvas = GameObject::CreateUI("Canvas");
    GameObject* panel = GameObject::CreateUI("Panel", T(canvas));
    RectTransform& rect = *panel->GetRectTransform();
    rect.SetAnchoredPosition3D({3.0f, 4.0f, 5.0f});
    rect.SetSizeDelta({30.0f, 40.0f});
    TransformExtensions::FillParent(rect);
    EXPECT_EQ(rect.AnchoredPosition3D(), Vector3::Zero());
    EXPECT_EQ(rect.AnchorMin(), Vector2::Zero());
    EXPECT_EQ(rect.AnchorMax(), Vector2::One());
    EXPECT_EQ(rect.SizeDelta(), Vector2::Zero());

    TransformExtensions::DestroyChildren(t);
    EXPECT_TRUE(TransformExtensions::GetChildren(t).empty());
    Ref<GameObject> first = GameObject::Create("First", &t);
    Ref<GameObject> second = GameObject::Create("Second", &t);
    EXPECT_EQ(TransformExtensions::GetChildren(t), (std::vector<Transform*>{T(first.Get()), T(second.Get())}));
    TransformExtensions::DestroyChildren(t);
    Frames(1);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_EQ(t.ChildCount(), 0);
    EXPECT_FALSE(t.GetGameObject()->IsDestroyPending());
}

}  // namespace
