/*
 * Builds small object trees and checks where transforms, rects and quaternions place things after
 * moves, turns, scalings and reparenting. World values depend on the whole chain of parents, so
 * many tests read a value, change an ancestor and read again, which exposes a kept value that was
 * not renewed. Tables cover parenting and anchor layouts, with expected numbers that can be worked
 * out by hand. Further tests cover sibling order, refused cycles, enable callbacks and swapping a
 * plain transform for a rect one.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Scene.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

// Compares axis by axis with a tolerance, since a turn by 90 degrees in floats leaves tiny
// remainders where the exact answer is 0.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class TransformTest : public Testing::EngineFixture {};

// The child starts at local (10, 0, 0) in every row; the row describes the parent, the mode of
// attaching, and where the child must end up in both spaces.
struct ParentCase {
    const char* name;
    Vector3 parentPosition;
    float parentRotationZ;
    Vector3 parentScale;
    bool worldPositionStays;
    Vector3 expectedLocal;
    Vector3 expectedWorld;
    friend void PrintTo(const ParentCase& c, std::ostream* os) { *os << c.name; }
};

class SetParentCases : public TransformTest, public ::testing::WithParamInterface<ParentCase> {};

TEST_P(SetParentCases, KeepsWorldOrLocalPlacement) {
    const ParentCase& c = GetParam();
    GameObject* parent = GameObject::Create("Parent");
    parent->GetTransform()->SetLocalPosition(c.parentPosition);
    parent->GetTransform()->SetLocalEulerAngles({0, 0, c.parentRotationZ});
    parent->GetTransform()->SetLocalScale(c.parentScale);
    GameObject* child = GameObject::Create("Child");
    child->GetTransform()->SetLocalPosition({10, 0, 0});

    // With the flag true the world position is kept and the local one is solved from the parent's
    // inverse; with false the local one is kept and the world position moves.
    child->GetTransform()->SetParent(parent->GetTransform(), c.worldPositionStays);
    ExpectNear(child->GetTransform()->LocalPosition(), c.expectedLocal);
    ExpectNear(child->GetTransform()->Position(), c.expectedWorld);

    // And back out to the root with world placement kept.
    const Vector3 world = child->GetTransform()->Position();
    child->GetTransform()->SetParent(nullptr, true);
    ExpectNear(child->GetTransform()->Position(), world);
    // Parent and child are both roots again, so the detached child must have been put back in the
    // scene's root list.
    EXPECT_EQ(runtime->ActiveScene()->RootCount(), 2);
}

// Worked rows: translated_world gives 10 - 5 = 5 and 0 - 5 = -5; rotated_world turns (10, 0, 0)
// back by 90 degrees to (0, -10, 0); flat_z_scale_world gives (10 - 1) / 2 = 4.5. That last parent
// has a z scale of 0, which has no inverse, yet x and y must still be solved and z must come out
// as 0.
INSTANTIATE_TEST_SUITE_P(
    Table, SetParentCases,
    ::testing::Values(ParentCase{"translated_world", {5, 5, 0}, 0, {1, 1, 1}, true, {5, -5, 0}, {10, 0, 0}},
                      ParentCase{"translated_local", {5, 5, 0}, 0, {1, 1, 1}, false, {10, 0, 0}, {15, 5, 0}},
                      ParentCase{"rotated_world", {0, 0, 0}, 90, {1, 1, 1}, true, {0, -10, 0}, {10, 0, 0}},
                      ParentCase{"rotated_local", {0, 0, 0}, 90, {1, 1, 1}, false, {10, 0, 0}, {0, 10, 0}},
                      ParentCase{"scaled_world", {0, 0, 0}, 0, {2, 2, 1}, true, {5, 0, 0}, {10, 0, 0}},
                      ParentCase{"flat_z_scale_world", {1, 0, 0}, 0, {2, 2, 0}, true, {4.5f, 0, 0}, {10, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransformTest, WorldPositionFollowsAncestorsAfterChanges) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B", a->GetTransform());
    GameObject* c = GameObject::Create("C", b->GetTransform());
    c->GetTransform()->SetLocalPosition({1, 0, 0});
    ExpectNear(c->GetTransform()->Position(), {1, 0, 0});
    a->GetTransform()->SetLocalPosition({0, 3, 0});
    ExpectNear(c->GetTransform()->Position(), {1, 3, 0});
    b->GetTransform()->SetLocalScale({2, 2, 2});
    // B's scale doubles C's offset of 1 on x, while A's move of 3 lies above that scale and stays
    // 3.
    ExpectNear(c->GetTransform()->Position(), {2, 3, 0});
    c->GetTransform()->SetPosition({0, 0, 0});
    // World y is 3 + 2 * local y, so reaching 0 takes a local y of -1.5.
    ExpectNear(c->GetTransform()->LocalPosition(), {0, -1.5f, 0});
    ExpectNear(c->GetTransform()->InverseTransformPoint(c->GetTransform()->TransformPoint({4, 5, 0})), {4, 5, 0});
    // The inverses read above are kept; a move above must still reach them.
    a->GetTransform()->SetLocalPosition({0, 7, 0});
    // C's origin is now (0, 7 - 2 * 1.5) = (0, 4) at scale 2, so (2, 7) maps to (2 / 2, 3 / 2) =
    // (1, 1.5). From B's origin (0, 7) the same point is (1, 0).
    ExpectNear(c->GetTransform()->InverseTransformPoint({2, 7, 0}), {1, 1.5f, 0});
    ExpectNear(b->GetTransform()->InverseTransformPoint({2, 7, 0}), {1, 0, 0});
}

// The world rotation and lossy scale are kept with the world matrix: each read after a change anywhere above
// (moved, turned, scaled, reparented, a rect resized) gives what the chain of local values gives.
TEST_F(TransformTest, CachedWorldRotationAndScaleFollowEveryChangeAbove) {
    Transform* a = GameObject::Create("A")->GetTransform();
    Transform* b = GameObject::Create("B", a)->GetTransform();
    Transform* c = GameObject::Create("C", b)->GetTransform();
    Transform* other = GameObject::Create("Other")->GetTransform();
    c->SetLocalPosition({1, 0, 0});
    // The chain worked out from the local values, as a fresh walk up the parents would.
    auto expectFresh = [](const Transform* t) {
        Quaternion rotation = t->LocalRotation();
        Vector3 scale = t->LocalScale();
        // Going upwards, the parent's rotation must be multiplied on the left, as it acts after
        // the child's. Scales are multiplied per axis with rotations ignored, which is what the
        // lossy scale is here.
        for (const Transform* up = t->Parent(); up; up = up->Parent()) {
            rotation = up->LocalRotation() * rotation;
            scale = Vector3::Scale(up->LocalScale(), scale);
        }
        // Turning a probe vector compares the rotations themselves; a quaternion and its negation
        // are the same rotation but differ in every component. The probe has three different
        // lengths, so swapped axes show up.
        ExpectNear(t->Rotation() * Vector3{1, 2, 3}, rotation * Vector3{1, 2, 3}, 1e-4f);
        ExpectNear(t->LossyScale(), scale, 1e-5f);
        ExpectNear(t->TransformDirection({0, 1, 0}), rotation * Vector3{0, 1, 0}, 1e-4f);
    };
    expectFresh(c);  // every cache filled
    a->SetLocalEulerAngles({0, 0, 90});
    expectFresh(c);
    ExpectNear(c->Position(), {0, 1, 0});
    b->SetLocalScale({2, -3, 1});
    expectFresh(c);
    EXPECT_TRUE(c->LossyScale().y < 0) << "a mirroring parent mirrors the child";
    // Only the middle read, then the top changed: the bottom must not keep what it had.
    b->SetLocalEulerAngles({0, 0, 45});
    expectFresh(b);
    a->SetLocalEulerAngles({0, 0, -30});
    // C was last read two changes ago and B one change ago, so the two hold kept values of
    // different ages when A's turn has to reach both.
    expectFresh(c);
    expectFresh(b);
    // Reparented, keeping its local values, then keeping its world placement.
    other->SetLocalScale({0.5f, 0.5f, 0.5f});
    other->SetLocalEulerAngles({0, 30, 0});
    c->SetParent(other, false);
    expectFresh(c);
    const Vector3 before = c->Position();
    const Vector3 scale = c->LossyScale();
    // C's world scale of 0.5 must survive under B's (2, -3, 1), so its local scale becomes about
    // (0.25, -0.167, 0.5).
    c->SetParent(b, true);
    expectFresh(c);
    ExpectNear(c->Position(), before);
    ExpectNear(c->LossyScale(), scale, 1e-4f);
    c->SetLocalScale({4, 4, 4});
    expectFresh(c);
    c->SetParent(nullptr, false);
    expectFresh(c);
    // A root has no parents to multiply in, so its lossy scale equals the local one.
    ExpectNear(c->LossyScale(), {4, 4, 4});
}

TEST_F(TransformTest, ARectsWorldValuesFollowTheParentsRectAndTurn) {
    RectTransform* parent = GameObject::CreateUI("Panel")->GetRectTransform();
    parent->SetSizeDelta({200, 100});
    RectTransform* child = GameObject::CreateUI("Corner", parent)->GetRectTransform();
    child->SetAnchorMin({1, 1});
    child->SetAnchorMax({1, 1});
    child->SetLocalScale({2, 2, 1});
    // The child is anchored to the top right corner, half of 200 x 100 away from the parent's
    // centre.
    ExpectNear(child->Position(), {100, 50, 0});
    ExpectNear(child->LossyScale(), {2, 2, 1});
    parent->SetSizeDelta({400, 100});
    parent->SetLocalEulerAngles({0, 0, 90});
    parent->SetLocalScale({0.5f, 0.5f, 1});
    // The wider parent puts the corner at (200, 50); the scale of 0.5 makes that (100, 25) and the
    // turn by 90 degrees (-25, 100). The child's own scale of 2 cancels against the 0.5 in the
    // next check.
    ExpectNear(child->Position(), {-25, 100, 0});
    ExpectNear(child->LossyScale(), {1, 1, 1});
    // A direction takes only the turn, so neither size nor scale changes its length.
    ExpectNear(child->TransformDirection({1, 0, 0}), {0, 1, 0}, 1e-4f);
}

TEST_F(TransformTest, SiblingIndexMinusOneIsLastAndLargeIndexesClamp) {
    GameObject* p = GameObject::Create("P");
    GameObject* kids[3];
    for (int i = 0; i < 3; ++i) kids[i] = GameObject::Create("k" + std::to_string(i), p->GetTransform());
    // The order becomes k1, k2, k0, then k0, k1, k2 after the move to the front, and k1, k2, k0
    // again once index 100 is clamped to 2.
    kids[0]->GetTransform()->SetSiblingIndex(-1);
    EXPECT_EQ(p->GetTransform()->GetChild(2), kids[0]->GetTransform());
    kids[0]->GetTransform()->SetAsFirstSibling();
    EXPECT_EQ(kids[0]->GetTransform()->GetSiblingIndex(), 0);
    kids[0]->GetTransform()->SetSiblingIndex(100);
    EXPECT_EQ(kids[0]->GetTransform()->GetSiblingIndex(), 2);
    // One past the last child gives null, with an error in the log, instead of a clamped child as
    // when setting an index.
    EXPECT_EQ(p->GetTransform()->GetChild(3), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "out of bounds"));
    EXPECT_EQ(p->GetTransform()->Find("k1"), kids[1]->GetTransform());
}

// Accepting this would close a loop, and any walk up the parents until null would not end. The
// refused call leaves A a root and logs an error.
TEST_F(TransformTest, ParentingUnderOwnDescendantIsRefused) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B", a->GetTransform());
    a->GetTransform()->SetParent(b->GetTransform());
    EXPECT_EQ(a->GetTransform()->Parent(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "under itself"));
}

// No frame is run here, so the callbacks have to come from within AddComponent and SetParent. The
// first enable comes when the component joins an active object, the second when it leaves the
// inactive parent.
TEST_F(TransformTest, MovingUnderAnInactiveParentDisables) {
    struct Counter : Component {
        int enables = 0, disables = 0;
        void OnEnable() override { ++enables; }
        void OnDisable() override { ++disables; }
    };
    GameObject* off = GameObject::Create("Off");
    off->SetActive(false);
    auto* c = GameObject::Create("C")->AddComponent<Counter>();
    c->GetTransform()->SetParent(off->GetTransform());
    EXPECT_EQ(c->disables, 1);
    c->GetTransform()->SetParent(nullptr);
    EXPECT_EQ(c->enables, 2);
}

struct RectCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expectedRect;      // local rect
    Vector2 expectedLocal;  // local position in the parent
    friend void PrintTo(const RectCase& c, std::ostream* os) { *os << c.name; }
};

class RectLayoutCases : public TransformTest, public ::testing::WithParamInterface<RectCase> {};

// Parent: 1000 x 500 with a centred pivot, so its rect runs from (-500, -250) to (500, 250).
TEST_P(RectLayoutCases, AnchorsPivotAndSize) {
    const RectCase& c = GetParam();
    GameObject* parent = GameObject::CreateUI("Parent");
    parent->GetRectTransform()->SetSizeDelta({1000, 500});
    RectTransform* rt = GameObject::CreateUI("Child", parent->GetTransform())->GetRectTransform();
    rt->SetAnchorMin(c.anchorMin);
    rt->SetAnchorMax(c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetAnchoredPosition(c.anchoredPosition);
    rt->SetSizeDelta(c.sizeDelta);
    // The local rect is measured from the pivot: its corner is minus pivot times size, so a pivot
    // of (0, 1) on 100 x 50 gives (0, -50).
    EXPECT_EQ(rt->GetRect(), c.expectedRect);
    EXPECT_EQ(rt->LocalPosition().XY(), c.expectedLocal);

    // The same child under a resized parent follows its anchors.
    parent->GetRectTransform()->SetSizeDelta({2000, 1000});
    const Rect r = rt->GetRect();
    const float stretchX = c.anchorMax.x - c.anchorMin.x;
    // The width is the size delta plus the share of the parent between the anchors: stretch_inset
    // gives -20 + 2000 = 1980, while centred, whose anchors coincide, stays at 100.
    EXPECT_FLOAT_EQ(r.width, c.sizeDelta.x + 2000 * stretchX);
}

// In top_left the anchor is the parent's corner (-500, 250), and adding (10, -10) gives (-490,
// 240). In stretch_inset the size is 1000 - 20 by 500 - 40. In bottom_band the anchors meet
// vertically, so the height is the plain 150, and y is -250 + 5 = -245.
INSTANTIATE_TEST_SUITE_P(
    Table, RectLayoutCases,
    ::testing::Values(
        RectCase{"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {-50, -25, 100, 50}, {0, 0}},
        RectCase{"top_left", {0, 1}, {0, 1}, {0, 1}, {10, -10}, {100, 50}, {0, -50, 100, 50}, {-490, 240}},
        RectCase{"stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-500, -250, 1000, 500}, {0, 0}},
        RectCase{"stretch_inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {-490, -230, 980, 460}, {0, 0}},
        RectCase{"bottom_band", {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 150}, {-500, 0, 1000, 150}, {0, -245}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransformTest, OffsetsMoveEdgesIndependently) {
    GameObject* parent = GameObject::CreateUI("Parent");
    parent->GetRectTransform()->SetSizeDelta({400, 100});
    RectTransform* bar = GameObject::CreateUI("Bar", parent->GetTransform())->GetRectTransform();
    bar->SetAnchorMin({0, 0});
    bar->SetAnchorMax({1, 1});
    // Between stretched anchors the size delta is added to the parent's size, so zero makes the
    // bar fill the parent before its edges are moved.
    bar->SetSizeDelta({0, 0});
    // A gauge at 25%: the right edge moves in by three quarters of the width.
    bar->SetOffsetMax({-300, 0});
    // Setting the left edge afterwards must not disturb the right one: the width stays 400 - 300 =
    // 100.
    bar->SetOffsetMin({0, 0});
    EXPECT_EQ(bar->GetRect().width, 100);
    EXPECT_EQ(bar->OffsetMax(), (Vector2{-300, 0}));
    const auto corners = bar->GetWorldCorners();
    // The parent spans -200 to 200, so the bar runs from its left edge at -200 to -100.
    EXPECT_FLOAT_EQ(corners[0].x, -200);
    EXPECT_FLOAT_EQ(corners[2].x, -100);
}

TEST_F(TransformTest, AddingARectTransformReplacesThePlainOne) {
    GameObject* go = GameObject::Create("G");
    GameObject* child = GameObject::Create("C", go->GetTransform());
    go->GetTransform()->SetLocalPosition({3, 4, 0});
    // The swap happens on an object that already has a child and a position; the child must point
    // to the new transform and the local position must carry over.
    RectTransform* rt = go->AddComponent<RectTransform>();
    EXPECT_EQ(go->GetRectTransform(), rt);
    EXPECT_EQ(child->GetTransform()->Parent(), rt);
    EXPECT_EQ(rt->LocalPosition(), (Vector3{3, 4, 0}));
}

TEST(QuaternionTest, EulerRoundTripsAndRotatesLikeTheOriginalEngine) {
    const Vector3 samples[] = {{0, 0, 0}, {10, 20, 30}, {0, 180, 0}, {45, 0, 270}, {300, 10, 5}};
    for (Vector3 e : samples) {
        Quaternion q = Quaternion::Euler(e);
        Quaternion back = Quaternion::Euler(q.EulerAngles());
        // Compares rotations, not angle triples, because different triples can describe the same
        // rotation.
        EXPECT_LT(Quaternion::Angle(q, back), 0.05f) << e.x << "," << e.y << "," << e.z;
    }
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3{1, 0, 0}, {0, 1, 0});
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3{0, 0, 1}, {1, 0, 0});
    ExpectNear(Quaternion::Euler(0, 180, 0).EulerAngles(), {0, 180, 0});
    // Angles are read back as positive values, so a turn of -90 comes out as 270.
    ExpectNear(Quaternion::AngleAxis(-90, {0, 0, 1}).EulerAngles(), {0, 0, 270});
}

}  // namespace
