#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/combat/EnemyPresenter.h"
#include "game/combat/EnemyView.h"
#include "tests/game/combat/CombatTestSupport.h"

namespace {

// Enemies under one root, placed by their priority point (here the view's own position: no priority child).
class EnemyDrawOrderTest : public Testing::CombatFixture {
protected:
    EnemyDrawOrderTest() { root = Engine::GameObject::CreateUI("EnemyRoot")->GetTransform(); }

    EnemyView* Enemy(float y) {
        Engine::GameObject* go = Engine::GameObject::CreateUI("Enemy" + std::to_string(static_cast<int>(y)));
        go->GetTransform()->SetParent(root, false);
        go->GetTransform()->SetPosition({0.0f, y, 0.0f});
        return go->AddComponent<EnemyView>();
    }
    // Comes in last, as a spawn does, then takes its place.
    void Spawn(float y) { EnemyPresenter::InsertInDrawOrder(*root, *Enemy(y)); }
    void Other(const char* name) { Engine::GameObject::CreateUI(name)->GetTransform()->SetParent(root, false); }

    // The children's names in sibling order.
    std::string Order() const {
        std::string out;
        for (int i = 0; i < root->ChildCount(); ++i)
            out += (out.empty() ? "" : " ") + root->GetChild(i)->GetGameObject()->Name();
        return out;
    }

    Engine::Transform* root = nullptr;
};

TEST_F(EnemyDrawOrderTest, EachSpawnStandsBelowTheHigherAndAboveTheLower) {
    for (float y : {50.0f, 90.0f, 10.0f, 70.0f, 30.0f, 90.0f, 0.0f, 100.0f, 60.0f}) Spawn(y);
    // A spawn as high as one already there comes after it.
    EXPECT_EQ(Order(), "Enemy100 Enemy90 Enemy90 Enemy70 Enemy60 Enemy50 Enemy30 Enemy10 Enemy0");
}

TEST_F(EnemyDrawOrderTest, ChildrenThatAreNoEnemyKeepTheirPlaceAndAreSteppedOver) {
    Spawn(80.0f);
    Other("EffectA");
    Spawn(40.0f);
    Other("EffectB");
    Other("EffectC");
    Spawn(20.0f);
    Spawn(60.0f);  // between the effect after 80 and 40
    Spawn(30.0f);
    Spawn(90.0f);
    Spawn(10.0f);
    EXPECT_EQ(Order(), "Enemy90 Enemy80 EffectA Enemy60 Enemy40 EffectB EffectC Enemy30 Enemy20 Enemy10");
}

TEST_F(EnemyDrawOrderTest, ACrowdOfHundredsStaysInOrder) {
    // A shuffled spread of heights, some repeated.
    std::vector<float> heights;
    for (int i = 0; i < 300; ++i) heights.push_back(static_cast<float>((i * 97) % 151));
    for (float y : heights) Spawn(y);
    ASSERT_EQ(root->ChildCount(), 300);
    for (int i = 1; i < root->ChildCount(); ++i)
        EXPECT_GE(root->GetChild(i - 1)->Position().y, root->GetChild(i)->Position().y) << "at " << i;
}

}  // namespace
