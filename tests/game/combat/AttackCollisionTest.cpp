/*
 * Checks how an attack's collision reports what it touches, using real box colliders and physics
 * steps. The fixture puts the attack at the origin and lets its two callbacks write into one
 * shared log, while the tests place other objects within reach, add or destroy their components,
 * run frames and read the log. The last test leaves physics aside and calls the receiving
 * components directly.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/physics2d/BoxCollider2D.h"
#include "game/combat/AttackCollision.h"
#include "game/combat/DamageableCollision.h"
#include "game/combat/ErasableCollision.h"
#include "game/combat/PlayerBodyCollision.h"
#include "tests/game/combat/CombatTestSupport.h"

namespace {

using Engine::GameObject;

class AttackCollisionTest : public Testing::CombatFixture {
protected:
    AttackCollisionTest() {
        GameObject* go = GameObject::Create("Attack");
        go->GetTransform()->SetPosition({0, 0, 0});
        collider = go->AddComponent<Engine::BoxCollider2D>();
        attack = go->AddComponent<AttackCollision>();
        attack->Reset();
        // Both callbacks write to the same log, so it keeps their order. hits and targets grow
        // with damageable reports alone, so their indexes do not match those of calls.
        attack->Setup(
            [this](IDamageable& d, Engine::Vector3 hit, Engine::Vector3 target) {
                calls.push_back("damageable " + std::to_string(d.DamageableId()));
                hits.push_back(hit);
                targets.push_back(target);
            },
            [this](IErasable&) { calls.push_back("erasable"); });
    }
    GameObject* Other(Engine::Vector3 at) {
        GameObject* go = GameObject::Create("Other");
        go->GetTransform()->SetPosition(at);
        go->AddComponent<Engine::BoxCollider2D>();
        return go;
    }

    Engine::BoxCollider2D* collider = nullptr;
    AttackCollision* attack = nullptr;
    std::vector<std::string> calls;
    std::vector<Engine::Vector3> hits;
    std::vector<Engine::Vector3> targets;
};

TEST_F(AttackCollisionTest, ALastingContactIsReportedEveryStepDamageableFirst) {
    GameObject* both = Other({0.5f, 0.25f, 0});
    both->AddComponent<DamageableCollision>()->Setup(7, nullptr);
    both->AddComponent<ErasableCollision>();
    Frames(6);
    // Each step adds a pair here, so four entries mean that the same contact was reported in at
    // least two steps.
    ASSERT_GE(calls.size(), 4u);
    for (size_t i = 0; i + 1 < calls.size(); i += 2) {
        EXPECT_EQ(calls[i], "damageable 7");
        EXPECT_EQ(calls[i + 1], "erasable");
    }
    EXPECT_EQ(targets[0], (Engine::Vector3{0.5f, 0.25f, 0}));
    // With the attack at the origin, x is (0 + 0.5) / 2 = 0.25 and y is (0 + 0.25) / 2 = 0.125.
    EXPECT_EQ(hits[0], (Engine::Vector3{0.25f, 0.125f, 0})) << "halfway between the two";
}

TEST_F(AttackCollisionTest, ADisabledColliderAndAPlainObjectReportNothing) {
    Other({0.2f, 0, 0});  // neither damageable nor erasable
    Frames(6);
    EXPECT_TRUE(calls.empty());
    Other({0.3f, 0, 0})->AddComponent<PlayerBodyCollision>();
    attack->SetColliderEnable(false);
    Frames(6);
    EXPECT_TRUE(calls.empty());
    attack->SetColliderEnable(true);
    Frames(6);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0], "damageable 1") << "the player's body is always 1";
}

// The other side is looked up once for a lasting contact, yet what it offers is followed while it lasts: a
// damageable added, destroyed (gone from the next step on), an erasable and another damageable added.
TEST_F(AttackCollisionTest, WhatALastingContactOffersIsFollowedAsItsComponentsChange) {
    GameObject* other = Other({0.5f, 0, 0});
    Frames(6);
    EXPECT_TRUE(calls.empty());
    auto* body = other->AddComponent<DamageableCollision>();
    body->Setup(3, nullptr);
    Frames(6);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), "damageable 3");
    Engine::Object::Destroy(body);
    calls.clear();
    Frames(6);
    // The message is built only when the check fails, and then the log has an entry, so front() is
    // not called on an empty one.
    EXPECT_TRUE(calls.empty()) << calls.front();
    other->AddComponent<ErasableCollision>();
    Frames(6);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), "erasable");
    other->AddComponent<PlayerBodyCollision>();
    calls.clear();
    Frames(6);
    ASSERT_GE(calls.size(), 2u);
    // The erasable was added first, yet the damageable leads: the order goes by kind, not by age.
    EXPECT_EQ(calls[0], "damageable 1");
    EXPECT_EQ(calls[1], "erasable");
}

// An attack through a crowd: each contact reports its own side, while some leave (destroyed, their addresses
// free for the newcomers) and others arrive, past the size at which gone entries are dropped.
TEST_F(AttackCollisionTest, ACrowdOfContactsEachReportsItsOwnSideAsItChanges) {
    std::vector<GameObject*> crowd;
    const auto add = [&](int id) {
        // Ids 10 to 49 stand at x 0.10 to 0.49 and ids 100 to 124 at 0 to 0.24, near enough to the
        // origin to touch the attack.
        GameObject* go = Other({0.01f * static_cast<float>(id % 50), 0, 0});
        go->AddComponent<DamageableCollision>()->Setup(id, nullptr);
        crowd.push_back(go);
    };
    // A frame runs zero or more physics steps: over a few, each live one and none other is reported.
    const auto expectReported = [&](const std::vector<int>& ids) {
        calls.clear();
        Frames(4);
        std::set<std::string> expected;
        for (int id : ids) expected.insert("damageable " + std::to_string(id));
        // Sets drop the repeats of several steps, and comparing for equality catches a missing id
        // as well as one that should be gone.
        EXPECT_EQ(std::set<std::string>(calls.begin(), calls.end()), expected);
    };
    std::vector<int> live;
    for (int id = 10; id < 50; ++id) {
        add(id);
        live.push_back(id);
    }
    Frames(2);
    expectReported(live);
    for (int round = 0; round < 3; ++round) {
        // Every second object goes: of 40 the first round keeps 20 and adds 25, of those 45 the
        // next keeps 22, and of 47 the last keeps 23.
        for (size_t i = 0; i < crowd.size(); i += 2) Engine::Object::Destroy(crowd[i]);
        std::vector<GameObject*> kept;
        live.clear();
        for (size_t i = 1; i < crowd.size(); i += 2) {
            kept.push_back(crowd[i]);
            live.push_back(crowd[i]->GetComponent<DamageableCollision>()->DamageableId());
        }
        // The destroyed objects leave the list here, before a later round could touch their
        // pointers again.
        crowd = kept;
        Frames(2);
        for (int k = 0; k < 25; ++k) {
            // The rounds use 100 to 124, 200 to 224 and 300 to 324, so a newcomer cannot pass for
            // one that left.
            const int id = 100 * (round + 1) + k;
            add(id);
            live.push_back(id);
        }
        Frames(2);
        expectReported(live);
    }
}

TEST(DamageableCollisionTest, HitsReachTheInstalledCallbackOnlyAndErasesTheirs) {
    DamageableCollision body;
    PlayerBodyCollision player;
    ErasableCollision shot;
    auto data = std::make_shared<const AttackData>(3.0f, SoundId::SE_WeaponHit);
    body.TakeDamage(data);  // nothing installed: nothing happens
    player.TakeDamage(data);
    shot.Erase();
    float taken = 0;
    int erased = 0;
    body.Setup(42, [&](const AttackData::Ptr& d) { taken += d->Power(); });
    player.Setup([&](const AttackData::Ptr& d) { taken += 10 * d->Power(); });
    shot.Setup([&] { ++erased; });
    body.TakeDamage(data);
    player.TakeDamage(data);
    shot.Erase();
    EXPECT_EQ(body.DamageableId(), 42);
    // 3 from the body and 10 times 3 from the player make 33; a lost or doubled call gives another
    // sum.
    EXPECT_FLOAT_EQ(taken, 33.0f);
    EXPECT_EQ(erased, 1);
}

}  // namespace
